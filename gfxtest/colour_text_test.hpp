// The colour text test screen: every text colour on every background colour.
#pragma once

#include "shared/screen.hpp"

namespace gfxtest {

// Shows the screen and waits for Enter; leaves the screen cleared.
void ColourTextTest(shared::Screen& s);

}  // namespace gfxtest
