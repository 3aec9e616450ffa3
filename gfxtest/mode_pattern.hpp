// The test pattern of one graphics mode: a frame round the screen, the mode's name, a bar of all
// 256 colours and a cross that moves and disappears, drawn in exclusive-or mode.
#pragma once

#include "platform/graphics.hpp"
#include "shared/screen.hpp"

namespace gfxtest {

// Opens graphics in `mode` (0-4), loads `palette`, draws the pattern, waits for Enter, puts the
// palette that was loaded before back and returns to the text screen. A start failure ends the
// program with "Graphics error: " and the reason, exit code 1 (throws platform::ProgramExit).
void ShowModePattern(shared::Screen& s, int mode, const platform::Palette& palette);

}  // namespace gfxtest
