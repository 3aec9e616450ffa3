/*
 * Draws text, frames and hint lines on a character console and reads keys for the interactive
 * lists and prompts. Coordinates count from the active window, so routines that address fixed rows
 * first select the full screen, while DrawFrame leaves its own window active for the caller to
 * replace. List text passes through PutCells, which replaces control codes and avoids scrolling at
 * the bottom-right cell. The spinner keeps its position in Screen between calls.
 */
#include "shared/screen.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/keys.hpp"

namespace shared {

namespace {

using platform::Console;
using platform::kScreenColumns;
using platform::kScreenRows;

constexpr unsigned kToneHz = 500;
constexpr unsigned kBeepToneMs = 100;
constexpr unsigned kBeepGapMs = 10;
constexpr int kHintRow = 25;
constexpr int kHintWidth = 79;  // column 80 of row 25 is never written: it would scroll the screen
constexpr int kFixedTextRow = 24;
constexpr char kSpinnerChars[4] = {'-', '\\', '|', '/'};

// Window edges are inclusive, hence the added 1: columns 5 to 14 are 10 wide.
int WindowWidth(const Console& c) { return c.WindowRight() - c.WindowLeft() + 1; }
int WindowHeight(const Console& c) { return c.WindowBottom() - c.WindowTop() + 1; }

// The console acts on these codes instead of showing them; in a list they would break the layout.
uint8_t Printable(uint8_t code) {
  // These are bell, backspace, line feed and carriage return.
  return (code == 7 || code == 8 || code == 10 || code == 13) ? '?' : code;
}

// Writes one character in the window's bottom-right cell without the scroll that writing it at
// the cursor would cause; the cursor is left on the cell.
void PutCornerCell(Console& c, uint8_t code) {
  const int column = WindowWidth(c), row = WindowHeight(c);
  c.PutCells(column, row, std::string(1, static_cast<char>(code)));
  c.GotoXY(column, row);
}

void PutCells(Console& c, int column, int row, std::string_view text, bool wrap) {
  const int width = WindowWidth(c), height = WindowHeight(c);
  if (row < 1 || column < 1) return;
  size_t pos = 0;
  while (pos < text.size() && row <= height && column <= width) {
    // The room counts the starting column too: in a window 10 wide, column 8 leaves 3 characters.
    // The loop condition keeps it at 1 or more, so each pass takes at least one character and
    // piece.back() is valid.
    const size_t room = static_cast<size_t>(width - column + 1);
    std::string piece(text.substr(pos, room));
    for (char& ch : piece) ch = static_cast<char>(Printable(static_cast<uint8_t>(ch)));
    // Only the last row can reach the corner: 3 characters from column 8 end at 8 + 3 - 1 = 10,
    // the last column of a 10-wide window.
    const bool reaches_corner =
        row == height && column + static_cast<int>(piece.size()) - 1 == width;
    c.GotoXY(column, row);
    if (reaches_corner) {
      // All but the last character go through the cursor; the last is placed directly, as an
      // ordinary write there would scroll the window.
      c.Write(std::string_view(piece).substr(0, piece.size() - 1));
      PutCornerCell(c, static_cast<uint8_t>(piece.back()));
    } else {
      c.Write(piece);
    }
    pos += piece.size();
    // Without wrapping, whatever did not fit in the first row is dropped; with it, the rest
    // continues at column 1 below.
    if (!wrap) return;
    column = 1;
    ++row;
  }
}

// Makes the rectangle the active window, cut to the screen (at least one cell).
void SetWindowOnScreen(Console& c, int x1, int y1, int x2, int y2) {
  x1 = std::clamp(x1, 1, kScreenColumns);
  y1 = std::clamp(y1, 1, kScreenRows);
  // The left and top edges must be clamped first, since they serve as lower bounds here and
  // std::clamp needs a lower bound not above the upper one.
  x2 = std::clamp(x2, x1, kScreenColumns);
  y2 = std::clamp(y2, y1, kScreenRows);
  c.Window(x1, y1, x2, y2);
}

}  // namespace

void PutText(Console& c, int column, int row, std::string_view text) {
  PutCells(c, column, row, text, false);
}

void PutWrapped(Console& c, int column, int row, std::string_view text) {
  PutCells(c, column, row, text, true);
}

void NormalColours(Screen& s) {
  s.console().TextColor(platform::colour::kLightGrey);
  s.console().TextBackground(platform::colour::kBlack);
}

void AlertColours(Screen& s) {
  s.console().TextColor(platform::colour::kYellow);
  s.console().TextBackground(platform::colour::kBlack);
}

void ReverseColours(Screen& s) {
  s.console().TextColor(platform::colour::kBlack);
  s.console().TextBackground(platform::colour::kLightGrey);
}

void CursorBlock(Screen& s) { s.console().SetCursorShape(platform::CursorShape::kBlock); }
void CursorHidden(Screen& s) { s.console().SetCursorShape(platform::CursorShape::kHidden); }

void DrawFrame(Screen& s, int x, int y, int w, int h, uint8_t colour, std::string_view title) {
  Console& c = s.console();
  w = std::max(w, 0);
  h = std::max(h, 0);
  // The window is one row taller than the frame's h + 2, so the frame's lower right corner is not
  // the window's last cell unless the screen edge cuts the window.
  SetWindowOnScreen(c, x, y, x + w + 3, y + h + 2);
  c.TextColor(colour);

  const std::string bar(static_cast<size_t>(w + 2), static_cast<char>(frame::kHorizontal));
  const std::string vertical(1, static_cast<char>(frame::kVertical));
  PutText(c, 1, 1, static_cast<char>(frame::kTopLeft) + bar + static_cast<char>(frame::kTopRight));
  for (int row = 2; row <= h + 1; ++row) {
    PutText(c, 1, row, vertical);
    PutText(c, w + 4, row, vertical);
  }
  PutText(c, 1, h + 2,
          static_cast<char>(frame::kBottomLeft) + bar + static_cast<char>(frame::kBottomRight));

  // The title overwrites the top border from column 2. Cut to w characters plus two marks, it
  // fills at most w + 2 cells, so both corners survive: for w = 20 it ends at column 23 and the
  // corner stands at 24.
  std::string marked(1, static_cast<char>(frame::kTitleOpen));
  marked.append(title.substr(0, static_cast<size_t>(w)));
  marked.push_back(static_cast<char>(frame::kTitleClose));
  PutText(c, 2, 1, marked);

  NormalColours(s);
}

void OpenFramedWindow(Screen& s, int x, int y, int w, int h, uint8_t colour,
                      std::string_view title) {
  DrawFrame(s, x, y, w, h, colour, title);
  // Leaves one blank column between border and text on either side: for x = 10 and w = 20 the
  // borders stand at 10 and 33 and the text window spans 12 to 31.
  SetWindowOnScreen(s.console(), x + 2, y + 1, x + std::max(w, 1) + 1, y + std::max(h, 1));
}

void ClearFrameArea(Screen& s, int x, int y, int w, int h) {
  Console& c = s.console();
  // Covers exactly the frame, without the spare row that DrawFrame adds, so the line below it is
  // not erased.
  SetWindowOnScreen(c, x, y, x + std::max(w, 0) + 3, y + std::max(h, 0) + 1);
  c.ClrScr();
  c.FullScreenWindow();
}

void HintLine(Screen& s, std::string_view text) {
  Console& c = s.console();
  c.FullScreenWindow();
  c.GotoXY(1, kHintRow);
  c.Write(text.substr(0, kHintWidth));
  c.ClrEol();
}

void HintLineRight(Screen& s, std::string_view text) {
  Console& c = s.console();
  text = text.substr(0, kHintWidth);
  c.FullScreenWindow();
  // Ends the text in column 79 of an 80-column screen: 10 characters start at column 70. Anything
  // already to the left of it stays.
  c.GotoXY(kScreenColumns - static_cast<int>(text.size()), kHintRow);
  c.Write(text);
  c.ClrEol();
}

void ClearHintLine(Screen& s) { HintLine(s, {}); }

// An extended key arrives as a marker byte and a code. Both are taken here, since a code left
// behind would be read next as an ordinary character.
Key ReadKey(Screen& s) {
  platform::Keyboard& kb = s.platform.keyboard;
  const uint8_t first = kb.ReadKey();
  if (first == platform::key::kExtended) return {true, kb.ReadKey()};
  return {false, first};
}

bool AskYesNo(Screen& s) {
  CursorBlock(s);
  int answer = 0;
  while (answer != 'Y' && answer != 'N') {
    const Key k = ReadKey(s);
    // Other keys leave answer at a value that is neither Y nor N, so the loop waits on without any
    // echo.
    if (!k.extended) answer = std::toupper(k.code);
  }
  s.console().WriteLn(answer == 'Y' ? "Yes" : "No");
  CursorHidden(s);
  return answer == 'Y';
}

// Blocks for about a third of a second: three times 100 ms of tone and 10 ms of silence, the gap
// keeping the tones apart.
void Beep3(Screen& s) {
  platform::Sound& sound = s.platform.sound;
  for (int i = 0; i < 3; ++i) {
    sound.Tone(kToneHz);
    sound.Delay(kBeepToneMs);
    sound.NoSound();
    sound.Delay(kBeepGapMs);
  }
}

// Does not return. Colours, cursor position and cursor shape are put in order before the throw,
// because nothing after it runs here.
void FatalMessage(Screen& s, int column, int row, std::string_view text) {
  Console& c = s.console();
  c.FullScreenWindow();
  c.GotoXY(column, row);
  AlertColours(s);
  c.Write(text);
  NormalColours(s);
  c.GotoXY(1, kFixedTextRow);
  CursorBlock(s);
  throw platform::ProgramExit(0, std::string(text), /*on_screen=*/false);
}

void Spinner(Screen& s) {
  Console& c = s.console();
  // The backspace written afterwards returns the cursor to this cell, so the next call overwrites
  // the character. Masking with 3 makes the step run 0, 1, 2, 3 and back to 0.
  c.WriteChar(static_cast<uint8_t>(kSpinnerChars[s.spinner_step & 3]));
  s.spinner_step = (s.spinner_step + 1) & 3;
  c.WriteChar(platform::key::kBackspace);
}

void ExitScreen(Screen& s) {
  Console& c = s.console();
  c.FullScreenWindow();
  c.GotoXY(1, kFixedTextRow);
  CursorBlock(s);
}

void PressAnyKey(Screen& s) {
  Console& c = s.console();
  c.FullScreenWindow();
  c.GotoXY(1, kFixedTextRow);
  c.Write(kPressAnyKeyText);
  // Going through the shared ReadKey consumes both bytes of an extended key, so none is left for
  // the next prompt.
  ReadKey(s);
}

// Unlike PressAnyKey, this returns at once and leaves the cursor behind the text.
void ProcessingComplete(Screen& s) {
  Console& c = s.console();
  c.FullScreenWindow();
  c.GotoXY(1, kFixedTextRow);
  c.Write(kProcessingCompleteText);
}

}  // namespace shared
