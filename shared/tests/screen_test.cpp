/*
 * Exercises the text-screen toolkit on a headless console, from colours, cursor shapes and frames
 * to hints, questions and the ways out of the program. Each test builds a Rig from a key script,
 * often fills the screen with dots so that touched and untouched cells can be told apart, calls
 * the toolkit, and then reads back characters, attributes, the window and the cursor. Rig reads
 * cells by screen position whatever window is active, while cursor moves and writes go through the
 * active window. Calls that end the program are observed by catching ProgramExit.
 */
#include "shared/screen.hpp"

#include <gtest/gtest.h>

#include "shared/tests/screen_test_support.hpp"

namespace shared {
namespace {

using testing::FillScreen;
using testing::kAlert;
using testing::kNormal;
using testing::kWhiteFrame;
using testing::Rig;

TEST(Colours, PairsSetForegroundAndBackground) {
  Rig r("");
  AlertColours(r.screen);
  // The low four bits hold the foreground and the high four the background, so 0x70 is the normal
  // 0x07 with the two swapped.
  EXPECT_EQ(r.console().TextAttr(), 0x0E);
  ReverseColours(r.screen);
  EXPECT_EQ(r.console().TextAttr(), 0x70);
  NormalColours(r.screen);
  EXPECT_EQ(r.console().TextAttr(), 0x07);
}

TEST(Cursor, BlockAndHidden) {
  Rig r("");
  CursorHidden(r.screen);
  EXPECT_EQ(r.console().cursor_shape(), platform::CursorShape::kHidden);
  CursorBlock(r.screen);
  EXPECT_EQ(r.console().cursor_shape(), platform::CursorShape::kBlock);
}

// A frame at column 10, row 5 around 6 x 2 cells spans columns 10-19 and rows 5-8.
TEST(DrawFrame, GeometryAndTitleMarks) {
  Rig r("");
  FillScreen(r.console(), '.');
  DrawFrame(r.screen, 10, 5, 6, 2, platform::colour::kWhite, "Satellites");

  // The title is cut to the inner width w = 6; with a corner and a mark on each side the border
  // takes w + 4 = 10 cells.
  EXPECT_EQ(r.Text(10, 5, 10),
            "\xC9\xBE"
            "Satell"
            "\xD5\xBB");
  EXPECT_EQ(r.Text(10, 6, 10), "\xBA........\xBA");  // the inside is not touched
  EXPECT_EQ(r.Text(10, 7, 10), "\xBA........\xBA");
  EXPECT_EQ(r.Text(10, 8, 10), "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
  EXPECT_EQ(r.Text(9, 5, 1), ".");
  EXPECT_EQ(r.Text(20, 5, 1), ".");
  EXPECT_EQ(r.Text(10, 9, 10), "..........");
  for (int column = 10; column <= 19; ++column) EXPECT_EQ(r.Attr(column, 5), kWhiteFrame);
  EXPECT_EQ(r.Attr(19, 8), kWhiteFrame);

  // The window has one row more than the frame, which ends at row 8; the dots on row 9 stay
  // although that row lies inside it.
  EXPECT_EQ(r.Window(), (std::vector<int>{10, 5, 19, 9}));  // w + 4 columns, h + 3 rows
  EXPECT_EQ(r.console().TextAttr(), kNormal);
}

TEST(DrawFrame, ShortTitleLeavesTheRestOfTheBorder) {
  Rig r("");
  DrawFrame(r.screen, 1, 1, 6, 1, platform::colour::kLightGrey, "AB");
  // The literal is split because A and B are hexadecimal digits and would otherwise be read as
  // part of the \xBE escape.
  EXPECT_EQ(r.Text(1, 1, 10),
            "\xC9\xBE"
            "AB"
            "\xD5\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(r.Attr(3, 1), kNormal);
}

TEST(DrawFrame, BottomBorderOnTheLastRowDoesNotScrollTheScreen) {
  Rig r("");
  FillScreen(r.console(), '.');
  // The frame's own h + 3 rows would reach row 26 here, beyond the screen. A scroll would move the
  // top border to row 22 and lose the first row, which the last two checks would show.
  DrawFrame(r.screen, 2, 23, 5, 1, platform::colour::kWhite, "T");  // rows 23-25
  EXPECT_EQ(r.Text(2, 25, 9), "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
  EXPECT_EQ(r.Text(2, 23, 9), "\xC9\xBET\xD5\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(r.Text(1, 1, 3), "...");
  EXPECT_EQ(r.Text(2, 22, 9), ".........");
}

TEST(OpenFramedWindow, InsideIsTheActiveWindow) {
  Rig r("");
  OpenFramedWindow(r.screen, 22, 7, 14, 5, platform::colour::kWhite, "Satellite File");
  // The inside starts at x + 2 = 24 and is exactly w = 14 columns wide, ending at 37; its 5 rows
  // start just below the top border.
  EXPECT_EQ(r.Window(), (std::vector<int>{24, 8, 37, 12}));
  EXPECT_EQ(r.Code(22, 7), 0xC9);
  EXPECT_EQ(r.Code(39, 7), 0xBB);   // x + w + 3
  EXPECT_EQ(r.Code(22, 13), 0xC8);  // y + h + 1
  EXPECT_EQ(r.Text(23, 7, 16), "\xBESatellite File\xD5");
  r.console().Write("x");
  EXPECT_EQ(r.Code(24, 8), 'x');  // one blank column from the side bar
}

TEST(ClearFrameArea, ClearsTheFrameAndRestoresTheWholeScreen) {
  Rig r("");
  FillScreen(r.console(), '.');
  ClearFrameArea(r.screen, 10, 5, 6, 2);
  EXPECT_EQ(r.Text(10, 5, 10), std::string(10, ' '));
  EXPECT_EQ(r.Text(10, 8, 10), std::string(10, ' '));
  EXPECT_EQ(r.Text(9, 5, 1), ".");
  EXPECT_EQ(r.Text(20, 5, 1), ".");
  EXPECT_EQ(r.Text(10, 9, 10), "..........");
  EXPECT_EQ(r.Window(), (std::vector<int>{1, 1, 80, 25}));
}

TEST(HintLine, WritesTheFirst79CharactersOfRow25) {
  Rig r("");
  FillScreen(r.console(), '.');
  std::string text;
  for (int i = 0; i < 100; ++i) text.push_back(static_cast<char>('A' + i % 26));
  HintLine(r.screen, text);
  // Row 25 was full of dots, so the blank in column 80 shows that the row is cleared before the
  // text is written. The text stops at column 79 because a character in the last cell would scroll
  // the screen.
  EXPECT_EQ(r.Text(1, 25, 79), text.substr(0, 79));
  EXPECT_EQ(r.Code(80, 25), ' ');
  EXPECT_EQ(r.Text(1, 1, 3), "...");  // no scroll
  // A shorter hint must leave nothing of the longer one before it.
  HintLine(r.screen, "Select");
  EXPECT_EQ(r.Text(1, 25, 80), "Select" + std::string(74, ' '));
  EXPECT_EQ(r.console().WhereX(), 7);  // the cursor follows the text (for the spinner)
}

TEST(HintLineRight, EndsAtColumn79AfterTheLeftHint) {
  Rig r("");
  HintLine(r.screen, "Select output data type");
  const std::string hint = "<Up/Down to move, Enter done>";
  ASSERT_EQ(hint.size(), 29u);
  HintLineRight(r.screen, hint);
  EXPECT_EQ(r.Text(1, 25, 23), "Select output data type");
  EXPECT_EQ(r.Code(50, 25), ' ');
  EXPECT_EQ(r.Text(51, 25, 29), hint);  // starts at column 80 - 29
  EXPECT_EQ(r.Code(80, 25), ' ');
  ClearHintLine(r.screen);
  EXPECT_EQ(r.Text(1, 25, 80), std::string(80, ' '));
}

// The keys are a script for Rig. The shown text is always four cells, so "No" is compared together
// with the two blanks after it.
struct YesNoCase {
  const char* keys;
  bool answer;
  const char* shown;
  friend void PrintTo(const YesNoCase& c, std::ostream* os) { *os << c.keys; }
};

class AskYesNoTest : public ::testing::TestWithParam<YesNoCase> {};

TEST_P(AskYesNoTest, OnlyYAndNAnswer) {
  Rig r(GetParam().keys);
  r.console().GotoXY(30, 21);
  EXPECT_EQ(AskYesNo(r.screen), GetParam().answer);
  EXPECT_EQ(r.Text(30, 21, 4), GetParam().shown);
  EXPECT_EQ(r.console().WhereX(), 1);  // the line is ended
  EXPECT_EQ(r.console().WhereY(), 22);
  EXPECT_EQ(r.console().cursor_shape(), platform::CursorShape::kHidden);
}

// In the last script the y after n must have no effect, since the first valid key settles the
// answer. Enter, Esc and function keys are passed over and give no default.
INSTANTIATE_TEST_SUITE_P(
    Keys, AskYesNoTest,
    ::testing::Values(YesNoCase{"y", true, "Yes "}, YesNoCase{"N", false, "No  "},
                      YesNoCase{"<Enter> <Esc> <Space> x <Up> <F1> Y", true, "Yes "},
                      YesNoCase{"<Enter> 1 <Esc> n y", false, "No  "}));

TEST(AskYesNo, WaitsWithTheBlockCursorForeverOnOtherKeys) {
  // The script holds no answer, so the wait for a key outlasts it and the headless platform ends
  // the program with its own exit code. That turns an endless wait into something a test can
  // catch.
  Rig r("<Enter> <Esc> q");
  platform::CursorShape while_waiting = platform::CursorShape::kNormal;
  // The shape is sampled during the wait, because an answered question leaves the cursor hidden
  // again.
  r.p->keyboard.SetWaitHook([&] { while_waiting = r.console().cursor_shape(); });
  try {
    AskYesNo(r.screen);
    FAIL() << "answered without Y or N";
  } catch (const platform::ProgramExit& e) {
    EXPECT_EQ(e.code(), platform::kExitKeyScriptExhausted);
  }
  EXPECT_EQ(while_waiting, platform::CursorShape::kBlock);
}

TEST(Beep3, ThreeTonesOf500HzWithPauses) {
  Rig r("");
  Beep3(r.screen);
  EXPECT_EQ(r.p->sound.log(),
            (std::vector<std::string>{"tone 500 100", "tone 500 100", "tone 500 100"}));
  // A pause follows the last tone as well, so the total is 330 ms and not 320.
  EXPECT_EQ(r.p->sound.elapsed_ms(), 3u * (100 + 10));
}

TEST(FatalMessage, YellowTextThenBlockCursorOnRow24AndExitCode0) {
  Rig r("");
  // Position 41, 1 lies outside this 16-column window, so the message can only land there if the
  // whole screen is made active first.
  r.console().Window(5, 5, 20, 10);  // whatever window is active, the place is on the screen
  try {
    FatalMessage(r.screen, 41, 1, "File ELEMSYNC.CFG missing!");
    FAIL() << "returned";
  } catch (const platform::ProgramExit& e) {
    EXPECT_EQ(e.code(), 0);
    EXPECT_EQ(e.message(), "File ELEMSYNC.CFG missing!");
    EXPECT_FALSE(e.on_screen());  // already on the screen; repeated on standard error only
  }
  EXPECT_EQ(r.Text(41, 1, 26), "File ELEMSYNC.CFG missing!");
  EXPECT_EQ(r.Attr(41, 1), kAlert);
  // The 26 characters starting at column 41 end at column 66.
  EXPECT_EQ(r.Attr(66, 1), kAlert);
  EXPECT_EQ(r.console().TextAttr(), kNormal);
  EXPECT_EQ(r.console().CursorColumn(), 1);
  EXPECT_EQ(r.console().CursorRow(), 24);
  EXPECT_EQ(r.console().cursor_shape(), platform::CursorShape::kBlock);
}

TEST(Spinner, TurnsInOneCell) {
  Rig r("");
  // The hint is 12 characters long and leaves the cursor at column 13, which is the cell the
  // spinner uses.
  HintLine(r.screen, "ISS (ZARYA) ");
  // Four shapes make a full turn; the last two entries check that the cycle starts again.
  const char expected[] = {'-', '\\', '|', '/', '-', '\\'};
  for (char ch : expected) {
    Spinner(r.screen);
    EXPECT_EQ(r.Code(13, 25), static_cast<uint8_t>(ch));
    EXPECT_EQ(r.console().CursorColumn(), 13);
  }
  EXPECT_EQ(r.Code(14, 25), ' ');
}

TEST(ExitScreen, BlockCursorAtColumn1OfRow24) {
  Rig r("");
  r.console().Window(30, 10, 40, 12);
  ExitScreen(r.screen);
  EXPECT_EQ(r.console().CursorColumn(), 1);
  EXPECT_EQ(r.console().CursorRow(), 24);
  EXPECT_EQ(r.console().cursor_shape(), platform::CursorShape::kBlock);
}

TEST(FixedTexts, PressAnyKeyTakesOneWholeKey) {
  // F1 arrives as two bytes. If only the first were taken, the second would be read as the next
  // key in place of the a.
  Rig r("<F1> a");
  PressAnyKey(r.screen);
  EXPECT_EQ(r.Text(1, 24, 27), "<Press any key to continue>");
  EXPECT_EQ(ReadKey(r.screen).code, 'a');  // both bytes of F1 were taken
}

TEST(FixedTexts, ProcessingCompleteOnRow24) {
  Rig r("");
  r.console().Window(30, 10, 40, 12);
  ProcessingComplete(r.screen);
  EXPECT_EQ(r.Text(1, 24, 22), "<Processing complete> ");
}

TEST(PutText, CutsAtTheWindowAndNeverScrolls) {
  Rig r("");
  FillScreen(r.console(), '.');
  r.console().Window(11, 3, 15, 4);
  // The window is 5 columns wide, so column 4 is screen column 14 and only "ab" fits before its
  // right edge.
  PutText(r.console(), 4, 1, "abcdef");
  // The dots are written as escapes, and the literal is split before "ab" so that those letters do
  // not extend the last escape.
  EXPECT_EQ(r.Text(10, 3, 7),
            ".\x2E\x2E\x2E"
            "ab.");
  PutText(r.console(), 1, 2, "vwxyz!");  // reaches the window's bottom-right cell
  EXPECT_EQ(r.Text(11, 4, 6), "vwxyz.");
  EXPECT_EQ(r.Text(11, 3, 3), "...");  // not scrolled
  // Three characters fill the first row from column 3, five fill the second, and the 90 that is
  // left over is dropped.
  PutWrapped(r.console(), 3, 1, "1234567890");
  EXPECT_EQ(r.Text(11, 3, 5), "..123");
  EXPECT_EQ(r.Text(11, 4, 5), "45678");
  EXPECT_EQ(r.Window(), (std::vector<int>{11, 3, 15, 4}));
}

}  // namespace
}  // namespace shared
