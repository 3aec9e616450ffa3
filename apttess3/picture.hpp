// The picture on the graphics screen: opening graphics in the chosen mode, the view window's
// offsets, drawing the visible lines of the image in either orientation, the caption bar and the
// acknowledgement beeps.
#pragma once

#include <string>

#include "apttess3/viewer_state.hpp"

namespace apttess3 {

struct VideoMode {
  const char* menu_text;
};
constexpr VideoMode kVideoModes[5] = {
    {" 320 x 200"}, {" 640 x 400"}, {" 640 x 480"}, {" 800 x 600"}, {"1024 x 768"}};

// Starts graphics in `view.mode`; on failure ends the program with "Graphics error: " and the
// library's message (exit code 1). Sets maxX, maxY and the shared cursor to the screen centre.
void OpenGraphics(ViewerState& v);

// x offset into 0 .. 799 - maxX; y offset at most lineCount - maxY - 1 and never below 0, so a
// file with fewer lines than the screen has rows is drawn from line 0.
void ClampOffsets(ViewWindow& w);

// Draws the view window from the image file; Esc stops it (other keys are dropped). Beeps.
void DrawImage(ViewerState& v);

// The satellite name and pass date and time in a black bar at the top centre. Beeps.
void DrawCaption(ViewerState& v);

// Two lines of text in a black box at the top centre, with the bell, until the next key (which is
// dropped); then the picture is put back. Lines longer than the screen is wide are cut.
void ShowNote(ViewerState& v, std::string line1, std::string line2);

// Three 50 ms tones of 1000 Hz with 50 ms gaps: the end of most commands.
void Acknowledge(ViewerState& v);

}  // namespace apttess3
