// The multi-select list of element sets: a framed list of satellite numbers and names with a
// check mark each, toggled with Space (or all at once with A), moved with the cursor keys and
// PgUp/PgDn, ended with Enter. It works on its caller's arrays (the tracker's element catalogue).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shared/screen.hpp"

namespace shared {

constexpr int kMaxListSets = 250;

// The caller's arrays, indexed 1 to 250 (index 0 unused).
struct SelectionList {
  std::array<bool, kMaxListSets + 1>& Selected;
  const std::array<std::string, kMaxListSets + 1>& Line1;  // columns 3-7: satellite number
  const std::array<std::string, kMaxListSets + 1>& SatName;
};

// Lets the user set and clear `Selected` of sets 1..count (0-250). The frame stands at column x,
// row y with an inside `width` columns (at least 12) wide and at most `rows` rows high; each row
// shows the check mark, the satellite number and the first width - 12 characters of the name.
// Afterwards the frame is redrawn in light grey and the whole screen is the active window; the
// result is true. With EscKey::kGoesBack, Esc ends the list at once with the result false (the
// flags as they are, the list left on the screen for the caller to put back what was there).
bool MultiSelect(Screen& s, SelectionList& list, std::string_view title, int x, int y, int width,
                 int rows, int count, EscKey esc = EscKey::kIgnored);

// Clears all 250 flags.
void ClearSelected(std::array<bool, kMaxListSets + 1>& selected);

}  // namespace shared
