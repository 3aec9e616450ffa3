// The commands that work with a cursor on the picture: locating points (L), aligning the seconds
// of the pass time (A), nudging the time correction (N) and the zoom window (Z), and the
// latitude/longitude labels.
#pragma once

#include <string>

#include "apttess3/viewer_state.hpp"
#include "shared/screen.hpp"

namespace apttess3 {

enum class CursorShape { kCross, kSquare };

// Moves (x, y) with the arrow keys (1 pixel; PgUp/PgDn and Ctrl-Left/Ctrl-Right 10 pixels) within
// the screen, showing the cursor in exclusive-or mode, until Enter or Esc or, when
// `end_on_movement`, any movement key. The cursor is erased again before it returns the key.
shared::Key MoveCursor(ViewerState& v, int& x, int& y, CursorShape shape, bool end_on_movement);

// An angle in degrees as "  39\xF8 47'": whole degrees right-aligned in 4 characters (a minus sign
// in the third when they are 0 and the angle negative, even by less than half a minute), the
// degree sign, a blank and two digits of minutes.
std::string AngleText(double degrees);

// The latitude and longitude of screen point (x, y) in a black box next to it.
void DrawLabel(ViewerState& v, int x, int y);

// Locate (L): Enter marks and labels the point under the cursor; beside the scanned swath it only
// rings the bell.
void LocatePoints(ViewerState& v);
void AlignSeconds(ViewerState& v);
void NudgeCorrection(ViewerState& v);
void ZoomWindow(ViewerState& v);

// The half-seconds that put file line b on a whole minute: (120 - b mod 120) mod 120.
uint8_t AlignedHalfSeconds(long b);

}  // namespace apttess3
