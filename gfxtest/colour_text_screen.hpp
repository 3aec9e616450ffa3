// The colour text screen of the video test: every text colour on every background colour.
#pragma once

#include "shared/screen.hpp"

namespace gfxtest {

// Shows the screen and waits for Enter; leaves the screen cleared.
void ShowColourTextScreen(shared::Screen& s);

}  // namespace gfxtest
