/*
 * Keeps the text screen as a grid of cells and changes it the way the DOS console would. Written
 * text goes through PutCode, which acts on control codes, stores the rest at the cursor and lets
 * LineFeed and ScrollUp move the window's contents. The window and cursor are held in absolute
 * 1-based coordinates, while callers pass positions relative to the window, so Window must come
 * before the GotoXY calls that rely on it. Public operations that alter cells, cursor or window
 * end in Changed, which tells the observer once per call, not once per character.
 */
#include "platform/console.hpp"

#include <algorithm>
#include <string>

#include "platform/cp437.hpp"

namespace platform {

Console::Console() {
  for (auto& row : cells_) row.fill(Cell{' ', 0x07});
}

void Console::Changed() {
  if (observer_) observer_->ScreenChanged();
}

void Console::Window(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x2 > kScreenColumns || y2 > kScreenRows || x1 > x2 || y1 > y2) return;
  win_x1_ = x1;
  win_y1_ = y1;
  win_x2_ = x2;
  win_y2_ = y2;
  cur_x_ = x1;
  cur_y_ = y1;
  Changed();
}

void Console::GotoXY(int x, int y) {
  const int ax = win_x1_ + x - 1;
  const int ay = win_y1_ + y - 1;
  // A refused position leaves the cursor where it was, so the next write lands at the old place.
  if (x < 1 || y < 1 || ax > win_x2_ || ay > win_y2_) return;
  cur_x_ = ax;
  cur_y_ = ay;
  Changed();
}

// Moves rows top + 1 to bottom up by one, within the window's columns only, and blanks the bottom
// row in the current attribute. Rows are 1-based, so cells_[y] is the row below y. With top equal
// to bottom it only blanks that row.
void Console::ScrollUp(int top, int bottom) {
  for (int y = top; y < bottom; ++y) {
    for (int x = win_x1_; x <= win_x2_; ++x) cells_[y - 1][x - 1] = cells_[y][x - 1];
  }
  for (int x = win_x1_; x <= win_x2_; ++x) cells_[bottom - 1][x - 1] = Cell{' ', attr_};
}

void Console::LineFeed() {
  if (cur_y_ < win_y2_) {
    ++cur_y_;
  } else {
    ScrollUp(win_y1_, win_y2_);
  }
}

void Console::PutCode(uint8_t code) {
  switch (code) {
    case 7:
      if (observer_) observer_->Bell();
      return;
    case 8:
      if (cur_x_ > win_x1_) --cur_x_;
      return;
    case 10: LineFeed(); return;
    case 13: cur_x_ = win_x1_; return;
    default: break;
  }
  cells_[cur_y_ - 1][cur_x_ - 1] = Cell{code, attr_};
  // The wrap happens at once, not at the next character: filling the window's bottom-right cell
  // already scrolls it. PutCells can fill that cell without scrolling.
  if (++cur_x_ > win_x2_) {
    cur_x_ = win_x1_;
    LineFeed();
  }
}

void Console::Write(std::string_view cp437) {
  for (char c : cp437) PutCode(static_cast<uint8_t>(c));
  Changed();
}

void Console::WriteChar(uint8_t code) {
  PutCode(code);
  Changed();
}

void Console::WriteLn(std::string_view cp437) {
  for (char c : cp437) PutCode(static_cast<uint8_t>(c));
  // Text that exactly fills the row has wrapped by now, so this line end leaves an empty row after
  // it.
  PutCode(13);
  PutCode(10);
  Changed();
}

void Console::PutCells(int x, int y, std::string_view cp437) {
  const int row = win_y1_ + y - 1;
  int column = win_x1_ + x - 1;
  if (x < 1 || y < 1 || row > win_y2_) return;
  for (char c : cp437) {
    if (column > win_x2_) break;
    cells_[row - 1][column - 1] = Cell{static_cast<uint8_t>(c), attr_};
    ++column;
  }
  Changed();
}

void Console::ClrScr() {
  for (int y = win_y1_; y <= win_y2_; ++y) {
    for (int x = win_x1_; x <= win_x2_; ++x) cells_[y - 1][x - 1] = Cell{' ', attr_};
  }
  cur_x_ = win_x1_;
  cur_y_ = win_y1_;
  Changed();
}

void Console::ClrEol() {
  for (int x = cur_x_; x <= win_x2_; ++x) cells_[cur_y_ - 1][x - 1] = Cell{' ', attr_};
  Changed();
}

void Console::InsLine() {
  // Works from the bottom up so that each row is copied before it is overwritten.
  for (int y = win_y2_; y > cur_y_; --y) {
    for (int x = win_x1_; x <= win_x2_; ++x) cells_[y - 1][x - 1] = cells_[y - 2][x - 1];
  }
  for (int x = win_x1_; x <= win_x2_; ++x) cells_[cur_y_ - 1][x - 1] = Cell{' ', attr_};
  Changed();
}

void Console::DelLine() {
  ScrollUp(cur_y_, win_y2_);
  Changed();
}

void Console::TextColor(uint8_t colour) {
  // Keeps the background bits and takes blink and foreground from the colour: 0x1F with colour 14
  // becomes 0x1E. Cells already written keep their attribute.
  attr_ = static_cast<uint8_t>((attr_ & 0x70) | (colour & 0x8F));
}

void Console::TextBackground(uint8_t colour) {
  attr_ = static_cast<uint8_t>((attr_ & 0x8F) | ((colour & 7) << 4));
}

void Console::SetCursorShape(CursorShape shape) {
  shape_ = shape;
  Changed();
}

Cell Console::At(int column, int row) const {
  if (column < 1 || row < 1 || column > kScreenColumns || row > kScreenRows) return Cell{};
  return cells_[row - 1][column - 1];
}

std::string Console::RowText(int row) const {
  std::string out;
  if (row < 1 || row > kScreenRows) return out;
  for (const Cell& c : cells_[row - 1]) {
    AppendUtf8(out, c.code == 0 ? U' ' : Cp437ToUnicode(c.code));
  }
  return out;
}

std::string Console::TextDump() const {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) {
    out += RowText(row);
    out += '\n';
  }
  return out;
}

std::string Console::AttributeDump() const {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(kScreenRows * (kScreenColumns * 2 + 1));
  for (const auto& row : cells_) {
    for (const Cell& c : row) {
      out.push_back(kHex[c.attribute >> 4]);
      out.push_back(kHex[c.attribute & 15]);
    }
    out += '\n';
  }
  return out;
}

std::vector<std::string> WrapAtBlanks(std::string_view text, size_t width) {
  std::vector<std::string> lines;
  // A width of 0 would cut nothing off and the loop would never end.
  width = std::max<size_t>(width, 1);
  while (text.size() > width) {
    // The search includes the character just past the line, so a word that ends exactly at the
    // width still fits: "ab cde" at width 2 gives "ab", "cd", "e".
    size_t cut = text.rfind(' ', width);
    // A blank at position 0 is no break, since it would give an empty line; the text is then cut
    // at the full width.
    const bool at_blank = cut != std::string_view::npos && cut > 0;
    if (!at_blank) cut = width;
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(at_blank ? cut + 1 : cut);
  }
  lines.emplace_back(text);
  return lines;
}

}  // namespace platform
