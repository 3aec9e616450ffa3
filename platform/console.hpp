// The 80 x 25 colour text screen with the semantics of the DOS console: an active window, a cursor
// relative to it, writing with wrap and scroll inside the window, and a current text attribute.
// Programs only touch this grid of cells; a display backend shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

// Colour numbers of the DOS text palette.
namespace colour {
constexpr uint8_t kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kBrown = 6,
                  kLightGrey = 7, kDarkGrey = 8, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11,
                  kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15;
constexpr uint8_t kBlink = 128;  // added to a text colour, as the classic console did
}  // namespace colour

// An attribute byte: blink x 0x80 + background x 0x10 + foreground.
constexpr uint8_t MakeAttribute(uint8_t foreground, uint8_t background, bool blink = false) {
  return static_cast<uint8_t>((blink ? 0x80 : 0) | ((background & 7) << 4) | (foreground & 15));
}

struct Cell {
  uint8_t code = ' ';  // CP437
  uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

using CellGrid =
    std::array<std::array<Cell, kScreenColumns>, kScreenRows>;  // [row][column], 0-based

enum class CursorShape { kNormal, kBlock, kHidden };

// Told about every change, so a backend can show the screen (throttled) and the bell can ring.
class ConsoleObserver {
 public:
  virtual ~ConsoleObserver() = default;
  virtual void ScreenChanged() = 0;
  virtual void Bell() = 0;
};

class Console {
 public:
  Console();

  void SetObserver(ConsoleObserver* observer) { observer_ = observer; }

  // Window in absolute screen coordinates, 1-based and inclusive; an invalid rectangle is ignored.
  // The cursor goes to the window's top-left corner.
  void Window(int x1, int y1, int x2, int y2);
  void FullScreenWindow() { Window(1, 1, kScreenColumns, kScreenRows); }
  int WindowLeft() const { return win_x1_; }
  int WindowTop() const { return win_y1_; }
  int WindowRight() const { return win_x2_; }
  int WindowBottom() const { return win_y2_; }

  // Cursor relative to the window, 1-based; a position outside the window is ignored.
  void GotoXY(int x, int y);
  int WhereX() const { return cur_x_ - win_x1_ + 1; }
  int WhereY() const { return cur_y_ - win_y1_ + 1; }

  // Writes CP437 text at the cursor in the current attribute. CR returns to column 1, LF moves one
  // row down, BS one column left (within the row), BEL rings the bell; every other code is shown.
  // Writing past the window's right edge wraps; moving below its bottom scrolls the window up.
  void Write(std::string_view cp437);
  void WriteChar(uint8_t code);
  void WriteLn(std::string_view cp437 = {});

  // Puts CP437 codes into the cells from (x, y) of the window rightwards, in the current attribute,
  // as a direct write to video memory: every code is shown (none acts), nothing wraps or scrolls,
  // and the cursor stays where it is. Cells beyond the window's right edge are dropped; a position
  // outside the window writes nothing.
  void PutCells(int x, int y, std::string_view cp437);

  void ClrScr();  // the window, in the current background; cursor to its top-left
  void ClrEol();  // from the cursor to the window's right edge
  void InsLine();
  void DelLine();

  void TextColor(uint8_t colour);       // 0-15, plus colour::kBlink
  void TextBackground(uint8_t colour);  // 0-7
  void HighVideo() { attr_ |= 0x08; }
  void LowVideo() { attr_ &= static_cast<uint8_t>(~0x08); }
  void NormVideo() { attr_ = start_attr_; }
  uint8_t TextAttr() const { return attr_; }
  void SetTextAttr(uint8_t attribute) { attr_ = attribute; }

  void SetCursorShape(CursorShape shape);
  CursorShape cursor_shape() const { return shape_; }

  // Absolute 1-based cursor position (for the backends).
  int CursorColumn() const { return cur_x_; }
  int CursorRow() const { return cur_y_; }

  // Absolute, 1-based cell access; out-of-range reads give a blank cell.
  Cell At(int column, int row) const;
  const CellGrid& cells() const { return cells_; }

  // The screen as 25 lines of exactly 80 UTF-8 characters, each line ended by '\n'.
  std::string TextDump() const;
  // The attributes as 25 lines of 80 two-digit hex numbers, each line ended by '\n'.
  std::string AttributeDump() const;
  // One row's text as UTF-8, trailing blanks kept (80 characters); row is 1-based.
  std::string RowText(int row) const;

 private:
  void PutCode(uint8_t code);
  void LineFeed();
  void ScrollUp(int top, int bottom);
  void Changed();

  CellGrid cells_;
  int win_x1_ = 1, win_y1_ = 1, win_x2_ = kScreenColumns, win_y2_ = kScreenRows;
  int cur_x_ = 1, cur_y_ = 1;  // absolute
  uint8_t attr_ = 0x07;
  uint8_t start_attr_ = 0x07;
  CursorShape shape_ = CursorShape::kNormal;
  ConsoleObserver* observer_ = nullptr;
};

// `text` in lines of at most `width` characters, broken at blanks (the blank at a break is
// dropped); a word longer than a line is cut. Empty text gives one empty line.
std::vector<std::string> WrapAtBlanks(std::string_view text, size_t width);

}  // namespace platform
