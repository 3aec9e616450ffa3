// The common look of the tracker, the updater, the viewer and the video test on the 80 x 25 text
// screen: colour pairs, cursor shape, double-line frames with a title, the hint line on row 25,
// the yes/no answer, the beep, the fatal message, the progress spinner and the end-of-run screen.
// Menus, the multi-select list and the file picker build on these (menu.hpp, multi_select.hpp,
// file_picker.hpp).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/platform.hpp"

namespace shared {

// Programs were built from two editions of the toolkit. They differ in where a menu opens: the
// video test's menus open on `Screen::menu_start`, the tracker's always on choice 1.
enum class ScreenEdition { kTracker, kVideoTest };

// The toolkit's state for one run of a program.
struct Screen {
  explicit Screen(platform::Platform& p, ScreenEdition e = ScreenEdition::kTracker)
      : platform(p), edition(e) {}

  platform::Platform& platform;
  ScreenEdition edition;
  int menu_start = 1;    // choice the next menu opens on (video test); every menu resets it to 1
  int spinner_step = 0;  // 0-3: which of - \ | / the spinner writes next

  platform::Console& console() { return platform.console; }
};

// Frame characters of code page 437.
namespace frame {
constexpr uint8_t kTopLeft = 0xC9, kHorizontal = 0xCD, kTopRight = 0xBB, kVertical = 0xBA,
                  kBottomLeft = 0xC8, kBottomRight = 0xBC;
constexpr uint8_t kTitleOpen = 0xBE, kTitleClose = 0xD5;  // the title's marks on the top border
}  // namespace frame

// Fixed texts of row 24.
constexpr std::string_view kPressAnyKeyText = "<Press any key to continue>";
constexpr std::string_view kProcessingCompleteText = "<Processing complete>";

void NormalColours(Screen& s);   // light grey on black
void AlertColours(Screen& s);    // yellow on black
void ReverseColours(Screen& s);  // black on light grey

void CursorBlock(Screen& s);
void CursorHidden(Screen& s);

// A double-line frame with its top-left corner at column x, row y around an inside of w columns
// and h rows (plus one blank column at each side bar), in text colour `colour`, with the first w
// characters of `title` between the title marks on the top border. Leaves the frame's rectangle
// (w + 4 columns, h + 3 rows: the spare row keeps the bottom border from scrolling) as the active
// window, in the normal colours. Parts that fall off the screen are not drawn.
void DrawFrame(Screen& s, int x, int y, int w, int h, uint8_t colour, std::string_view title);
// DrawFrame, then the frame's inside (columns x + 2 to x + w + 1, rows y + 1 to y + h) as the
// active window.
void OpenFramedWindow(Screen& s, int x, int y, int w, int h, uint8_t colour,
                      std::string_view title);
// Clears the frame of DrawFrame (columns x to x + w + 3, rows y to y + h + 1), then makes the
// whole screen the active window.
void ClearFrameArea(Screen& s, int x, int y, int w, int h);

// Row 25 of the screen. Each leaves the whole screen as the active window and the cursor just
// after the text, so a spinner can follow it.
void HintLine(Screen& s, std::string_view text);       // the first 79 characters from column 1
void HintLineRight(Screen& s, std::string_view text);  // ending at column 79
void ClearHintLine(Screen& s);

// Waits for Y or N in either case (every other key is ignored), writes "Yes" or "No" and ends the
// line. The cursor shows as a block while it waits.
bool AskYesNo(Screen& s);

// Three short 500 Hz tones.
void Beep3(Screen& s);

// Writes `text` in yellow at column, row of the screen, puts the block cursor at column 1 of row
// 24 and ends the program with exit code 0 (throws platform::ProgramExit). The text is repeated on
// standard error once the terminal is restored.
[[noreturn]] void FatalMessage(Screen& s, int column, int row, std::string_view text);

// One step of the progress spinner at the cursor: - \ | / in turn, always in the same cell.
void Spinner(Screen& s);

// The program's last screen state: cursor at column 1 of row 24, shown as a block.
void ExitScreen(Screen& s);

// "<Press any key to continue>" at column 1 of row 24, then waits for one key.
void PressAnyKey(Screen& s);
// "<Processing complete>" at column 1 of row 24.
void ProcessingComplete(Screen& s);

// Whether Esc leaves a menu, the multi-select list or the file picker (going back a step of a
// program's dialogue) or is ignored like any other key.
enum class EscKey { kIgnored, kGoesBack };

// One key as the menus read it: a character, or an extended key's scan code.
struct Key {
  bool extended = false;
  uint8_t code = 0;
  bool Is(uint8_t scan_code) const { return extended && code == scan_code; }
  bool IsChar(uint8_t ch) const { return !extended && code == ch; }
};
Key ReadKey(Screen& s);

// Writing inside the active window that never scrolls it, for lists drawn in a window of their
// own size. Both start at column, row of the window; what would fall outside it is dropped.
// PutText cuts the text at the window's right edge; PutWrapped wraps it onto the next rows.
void PutText(platform::Console& c, int column, int row, std::string_view text);
void PutWrapped(platform::Console& c, int column, int row, std::string_view text);

}  // namespace shared
