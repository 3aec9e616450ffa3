/*
 * Checks Console as an 80 x 25 grid of cells, each a character code and an attribute byte. At and
 * RowText take screen positions counted from 1, while GotoXY, WhereX, WhereY and PutCells count
 * from the corner of the current window. Each test makes a Console of its own, so no cursor,
 * window or colour carries over.
 */
#include "platform/console.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

std::string RowStart(const Console& c, int row, int n) { return c.RowText(row).substr(0, n); }

TEST(Console, WritesAtCursorInCurrentAttribute) {
  Console c;
  c.TextColor(colour::kYellow);
  c.TextBackground(colour::kBlue);
  c.GotoXY(3, 2);
  c.Write("AB");
  EXPECT_EQ(c.At(3, 2).code, 'A');
  // Background 1 in the high four bits, foreground 14 in the low four: 0x10 | 0x0E.
  EXPECT_EQ(c.At(4, 2).attribute, 0x1E);
  EXPECT_EQ(c.WhereX(), 5);
  EXPECT_EQ(c.WhereY(), 2);
}

TEST(Console, WrapsAtWindowEdgeAndScrollsOnlyTheWindow) {
  Console c;
  c.GotoXY(1, 25);
  c.Write("bottom");
  c.Window(11, 3, 15, 4);    // 5 columns, 2 rows
  // "abcde" and "fghij" fill both rows; the scroll then moves "fghij" up, and "klm" lands on the
  // second row.
  c.Write("abcdefghijklm");  // wraps twice, scrolls once
  EXPECT_EQ(c.At(11, 3).code, 'f');
  EXPECT_EQ(c.At(15, 3).code, 'j');
  EXPECT_EQ(c.At(11, 4).code, 'k');
  EXPECT_EQ(c.At(13, 4).code, 'm');
  EXPECT_EQ(c.At(14, 4).code, ' ');
  EXPECT_EQ(c.WhereX(), 4);
  EXPECT_EQ(c.WhereY(), 2);
  EXPECT_EQ(RowStart(c, 25, 6), "bottom");  // outside the window: untouched
  EXPECT_EQ(c.At(10, 3).code, ' ');
}

TEST(Console, WritingTheLastCellOfTheScreenScrollsIt) {
  Console c;
  c.GotoXY(1, 1);
  c.Write("top");
  c.GotoXY(80, 25);
  c.Write("x");
  // Filling the last cell scrolls at once, without waiting for another character, so x is already
  // on row 24.
  EXPECT_EQ(c.At(80, 24).code, 'x');
  EXPECT_EQ(c.At(1, 1).code, ' ');
  EXPECT_EQ(c.WhereY(), 25);
}

TEST(Console, ControlCharacters) {
  Console c;
  // Backspace moves the cursor without erasing: from column 4 back to 2, where X replaces b and c
  // stays.
  c.Write("abc\b\bX");
  EXPECT_EQ(RowStart(c, 1, 3), "aXc");
  c.Write("\rY\nZ");
  EXPECT_EQ(RowStart(c, 1, 3), "YXc");
  EXPECT_EQ(c.At(2, 2).code, 'Z');  // line feed keeps the column
  c.GotoXY(1, 3);
  c.Write("\b");  // backspace at column 1 stays
  EXPECT_EQ(c.WhereX(), 1);
}

TEST(Console, GotoOutsideWindowIsIgnoredAndInvalidWindowToo) {
  Console c;
  c.Window(10, 10, 20, 12);
  c.GotoXY(5, 2);
  c.GotoXY(12, 1);  // column 12 of an 11-column window
  EXPECT_EQ(c.WhereX(), 5);
  EXPECT_EQ(c.WhereY(), 2);
  c.Window(30, 5, 20, 6);  // right edge before left: ignored
  EXPECT_EQ(c.WindowLeft(), 10);
  // Column 81 is off the screen: the whole call is dropped, not clipped to 80.
  c.Window(1, 1, 81, 25);
  EXPECT_EQ(c.WindowRight(), 20);
}

TEST(Console, ClearWindowAndEndOfLineUseTheBackground) {
  Console c;
  c.Write(std::string(80, '#'));
  c.Window(5, 1, 10, 2);
  c.TextBackground(colour::kRed);
  c.ClrScr();
  EXPECT_EQ(c.At(4, 1).code, '#');
  EXPECT_EQ(c.At(5, 1).code, ' ');
  // Cleared cells take the current attribute: background 4 over the default foreground 7.
  EXPECT_EQ(c.At(5, 1).attribute, 0x47);
  EXPECT_EQ(c.At(11, 1).code, '#');
  c.FullScreenWindow();
  c.GotoXY(78, 1);
  c.ClrEol();
  EXPECT_EQ(c.At(77, 1).code, '#');
  EXPECT_EQ(c.At(78, 1).code, ' ');
  EXPECT_EQ(c.At(80, 1).code, ' ');
}

TEST(Console, AttributeArithmetic) {
  Console c;
  c.TextColor(colour::kGreen | colour::kBlink);
  c.TextBackground(9);  // only the low three bits count
  // Green 0x02, blink 0x80 and background 9 & 7 = 1, shifted to 0x10.
  EXPECT_EQ(c.TextAttr(), 0x92);
  // Only the intensity bit 0x08 changes here, while NormVideo below also drops blink and
  // background.
  c.HighVideo();
  EXPECT_EQ(c.TextAttr(), 0x9A);
  c.LowVideo();
  EXPECT_EQ(c.TextAttr(), 0x92);
  c.NormVideo();
  EXPECT_EQ(c.TextAttr(), 0x07);
}

TEST(Console, DumpsAreExactly25LinesOf80) {
  Console c;
  c.GotoXY(1, 1);
  c.Write("\xC9\xCD\xBB \xF8 \x18");  // frame corners, degree sign, arrow
  c.TextColor(14);
  c.Write("y");
  const std::string text = c.TextDump();
  EXPECT_EQ(text.substr(0, text.find('\n')), "╔═╗ ° ↑y" + std::string(72, ' '));
  int lines = 0;
  for (char ch : text) lines += ch == '\n';
  EXPECT_EQ(lines, 25);
  const std::string attrs = c.AttributeDump();
  // Each line has two hex digits for each of 80 cells and a line feed: 161 bytes.
  EXPECT_EQ(attrs.size(), 25u * 161u);
  EXPECT_EQ(attrs.substr(0, 4), "0707");
  // The y is the eighth cell, so its digits start at 7 * 2 = 14.
  EXPECT_EQ(attrs.substr(14, 2), "0E");
}

TEST(Console, PutCellsWritesWithoutMovingTheCursorOrScrolling) {
  Console c;
  c.GotoXY(1, 1);
  c.Write("top");
  c.GotoXY(5, 5);
  c.TextColor(colour::kYellow);
  // Five of the eight characters fit in columns 76 to 80; "def" is dropped.
  c.PutCells(76, 25, "ab\r\ncdef");  // to the screen's last cell; control codes are shown
  EXPECT_EQ(c.At(76, 25).code, 'a');
  EXPECT_EQ(c.At(78, 25).code, '\r');
  EXPECT_EQ(c.At(80, 25).code, 'c');
  EXPECT_EQ(c.At(80, 25).attribute, 0x0E);
  EXPECT_EQ(c.RowText(1).substr(0, 3), "top");  // nothing scrolled
  EXPECT_EQ(c.WhereX(), 5);
  EXPECT_EQ(c.WhereY(), 5);
  c.Window(10, 10, 12, 11);
  c.PutCells(2, 2, "xyz");  // cut at the window's right edge
  EXPECT_EQ(c.At(11, 11).code, 'x');
  EXPECT_EQ(c.At(12, 11).code, 'y');
  EXPECT_EQ(c.At(13, 11).code, ' ');
  c.PutCells(1, 3, "q");  // below the window: nothing
  EXPECT_EQ(c.At(10, 12).code, ' ');
}

TEST(Console, InsertAndDeleteLine) {
  Console c;
  c.GotoXY(1, 1);
  c.Write("one");
  c.GotoXY(1, 2);
  c.Write("two");
  c.GotoXY(1, 1);
  // The cursor stays on row 1, so DelLine below removes the blank row just inserted.
  c.InsLine();
  EXPECT_EQ(RowStart(c, 2, 3), "one");
  EXPECT_EQ(RowStart(c, 3, 3), "two");
  c.DelLine();
  EXPECT_EQ(RowStart(c, 1, 3), "one");
}

}  // namespace
}  // namespace platform
