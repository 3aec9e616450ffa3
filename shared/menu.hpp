// The single-choice menu: a framed list of up to ten choices, the current one in yellow, moved
// with the cursor keys and chosen with Enter. Also the scrolling rule that the multi-select list
// and the file picker share with it.
#pragma once

#include <array>
#include <string>

#include "shared/screen.hpp"

namespace shared {

constexpr int kMaxMenuChoices = 10;
// Index 0 is the title, 1 to 10 the choices.
using MenuItems = std::array<std::string, kMaxMenuChoices + 1>;

// Which entries (1-based, inclusive) of a scrolling list are on screen.
struct ShownRange {
  int first = 1;
  int last = 1;

  // The range on which a list of `count` entries with `rows` visible rows opens when `current`
  // is the current entry: it starts at the current entry unless that lies on the last page.
  static ShownRange Opening(int count, int rows, int current);
  // Scrolls so that `current` is shown after a move: the range starts at it when it moved above
  // the range and ends at it when it moved below.
  void Follow(int current, int rows);
};

// Shows choices 1..count (1-10) of `items` in a frame at column x, row y, `width` columns and at
// most `rows` rows wide and high, titled items[0]; Up and Down move, Enter chooses. Returns the
// chosen index. Choices longer than the width wrap inside the window. On return the frame is
// redrawn in light grey, the whole screen is the active window and `menu_start` is back at 1.
// With EscKey::kGoesBack, Esc returns kMenuEscaped at once, the menu left on the screen as it
// stands (the caller puts back what was there).
constexpr int kMenuEscaped = 0;
int Menu(Screen& s, const MenuItems& items, int count, int x, int y, int width, int rows,
         EscKey esc = EscKey::kIgnored);

}  // namespace shared
