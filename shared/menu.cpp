/*
 * Runs a modal single-choice list and supplies the scrolling window of entries it is drawn from.
 * Menu sets up the frame and the opening range, then redraws the visible entries, reads a key,
 * moves the current entry and lets ShownRange::Follow adjust the range. Both ways out restore the
 * full-screen window and reset menu_start.
 */
#include "shared/menu.hpp"

#include <algorithm>

#include "platform/keys.hpp"

namespace shared {

namespace {
constexpr unsigned kClosePauseMs = 500;  // the chosen entry stays in view a moment
}  // namespace

ShownRange ShownRange::Opening(int count, int rows, int current) {
  ShownRange range;
  // With 20 entries and 5 rows, current 3 opens on 3 to 7, while current 18 is held back to 16 to
  // 20 so that no row stays empty.
  range.first = std::max(1, std::min(count - rows + 1, current));
  range.last = range.first + rows - 1;
  return range;
}

void ShownRange::Follow(int current, int rows) {
  if (current < first) {
    first = current;
    last = first + rows - 1;
  } else if (current > last) {
    last = current;
    first = last - rows + 1;
  }
}

int Menu(Screen& s, const MenuItems& items, int count, int x, int y, int width, int rows,
         EscKey esc) {
  platform::Console& c = s.console();
  // Keeps every index used below inside the items array, whose last element is kMaxMenuChoices.
  count = std::clamp(count, 1, kMaxMenuChoices);
  width = std::max(width, 1);
  CursorHidden(s);
  const int visible = std::clamp(rows, 1, count);
  // A preset opening entry counts only in the video test edition; the others open on the first
  // choice.
  const int opening =
      s.edition == ScreenEdition::kVideoTest ? std::clamp(s.menu_start, 1, count) : 1;
  int current = std::min(count, opening);

  OpenFramedWindow(s, x, y, width, visible, platform::colour::kWhite, items[0]);
  ShownRange shown = ShownRange::Opening(count, visible, current);
  for (;;) {
    c.ClrScr();
    for (int i = shown.first; i <= shown.last; ++i) {
      if (i == current) AlertColours(s);
      PutWrapped(c, 1, i - shown.first + 1, items[static_cast<size_t>(i)]);
      if (i == current) NormalColours(s);
    }
    const Key k = ReadKey(s);
    if (k.IsChar(platform::key::kEnter)) break;
    if (esc == EscKey::kGoesBack && k.IsChar(platform::key::kEsc)) {
      c.FullScreenWindow();
      s.menu_start = 1;
      return kMenuEscaped;
    }
    if (k.Is(platform::key::kUp)) current = std::max(1, current - 1);
    if (k.Is(platform::key::kDown)) current = std::min(count, current + 1);
    shown.Follow(current, visible);
  }

  s.platform.sound.Delay(kClosePauseMs);
  DrawFrame(s, x, y, width, visible, platform::colour::kLightGrey, items[0]);
  c.FullScreenWindow();
  s.menu_start = 1;
  return current;
}

}  // namespace shared
