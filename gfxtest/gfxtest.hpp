// The video test: the 16 text colours, the palette file BGRY.PAL and a test pattern in each of the
// five 256-colour graphics modes of the image viewer.
#pragma once

#include "platform/platform.hpp"

namespace gfxtest {

// The whole program; returns the exit code.
int Run(platform::Platform& platform);

}  // namespace gfxtest
