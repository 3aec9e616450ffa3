/*
 * Lets the user tick any number of rows in a scrolling list, writing straight into the caller's
 * flags. MultiSelect opens the frame, then repeats DrawRows, ReadKey and one action, after which
 * the shown range follows the current row. Because changes go through the references in
 * SelectionList, they hold at once, and leaving by Esc does not undo them.
 */
#include "shared/multi_select.hpp"

#include <algorithm>
#include <cctype>

#include "platform/keys.hpp"
#include "shared/element_set.hpp"
#include "shared/menu.hpp"

namespace shared {

namespace {

constexpr int kMinWidth = 12;            // check mark, number and blanks take 11 columns
constexpr int kFixedColumns = 12;        // the name gets what is left of the width
constexpr unsigned kClosePauseMs = 500;  // the last state stays in view a moment

std::string RowText(const SelectionList& list, int i, int width) {
  const auto index = static_cast<size_t>(i);
  std::string row = list.Selected[index] ? "[*] " : "[ ] ";
  const std::string& line1 = list.Line1[index];
  row.append(SatelliteNumber(line1));
  row.append("  ");
  // The width must be at least kFixedColumns, or the cast would turn a negative length into a huge
  // one; MultiSelect raises it beforehand. A width of 30 leaves 18 characters for the name.
  row.append(list.SatName[index], 0, static_cast<size_t>(width - kFixedColumns));
  return row;
}

void DrawRows(Screen& s, const SelectionList& list, const ShownRange& shown, int current,
              int width) {
  platform::Console& c = s.console();
  c.ClrScr();
  for (int i = shown.first; i <= shown.last; ++i) {
    const int row = i - shown.first + 1;
    if (i == current) c.TextBackground(platform::colour::kBlue);
    PutText(c, 1, row, RowText(list, i, width));
    // Clearing while the background is still blue carries the bar of the current row to the
    // window's right edge.
    c.ClrEol();
    c.TextBackground(platform::colour::kBlack);
  }
}

}  // namespace

void ClearSelected(std::array<bool, kMaxListSets + 1>& selected) { selected.fill(false); }

bool MultiSelect(Screen& s, SelectionList& list, std::string_view title, int x, int y, int width,
                 int rows, int count, EscKey esc) {
  platform::Console& c = s.console();
  count = std::clamp(count, 0, kMaxListSets);
  CursorHidden(s);
  // An empty list still gets a frame of one row, so the window never falls on the frame itself.
  const int visible = std::max(1, std::min(rows, count));
  width = std::max(width, kMinWidth);
  int current = 1;

  OpenFramedWindow(s, x, y, width, visible, platform::colour::kWhite, title);
  ShownRange shown = ShownRange::Opening(std::max(count, 1), visible, current);
  // With last below first the drawing loop runs zero times, so no row is fetched for an empty
  // list.
  if (count == 0) shown.last = 0;  // nothing to show
  for (;;) {
    DrawRows(s, list, shown, current, width);
    const Key k = ReadKey(s);
    if (k.IsChar(platform::key::kEnter)) break;
    if (esc == EscKey::kGoesBack && k.IsChar(platform::key::kEsc)) {
      c.FullScreenWindow();
      return false;
    }
    // An empty list answers only to Enter and a permitted Esc; going on would let Space toggle
    // entry 1 and move current to 0.
    if (count == 0) continue;
    if (k.IsChar(platform::key::kSpace)) {
      list.Selected[static_cast<size_t>(current)] = !list.Selected[static_cast<size_t>(current)];
      current = std::min(count, current + 1);
    } else if (!k.extended && std::toupper(k.code) == 'A') {
      // Inverts each flag rather than setting it: with 1 of 3 rows ticked, the other 2 end up
      // ticked.
      for (int i = 1; i <= count; ++i)
        list.Selected[static_cast<size_t>(i)] = !list.Selected[static_cast<size_t>(i)];
    } else if (k.Is(platform::key::kUp)) {
      current = std::max(1, current - 1);
    } else if (k.Is(platform::key::kPgUp)) {
      current = std::max(1, current - visible);
    } else if (k.Is(platform::key::kDown)) {
      current = std::min(count, current + 1);
    } else if (k.Is(platform::key::kPgDn)) {
      // Pages by the number of visible rows and stops at the last entry: with 5 rows and 12
      // entries, 9 goes to 12.
      current = std::min(count, current + visible);
    }
    shown.Follow(current, visible);
  }

  s.platform.sound.Delay(kClosePauseMs);
  DrawFrame(s, x, y, width, visible, platform::colour::kLightGrey, title);
  c.FullScreenWindow();
  return true;
}

}  // namespace shared
