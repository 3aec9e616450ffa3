/*
 * Checks small helpers of the platform layer against literal results: reading a clock setting,
 * weekdays, conversion between code page 437 and Unicode, host errors turned into I/O codes,
 * program exit and line wrapping. Most tests are plain calls with values. The exit tests run on a
 * headless platform, whose console keeps its text and cursor between calls, so the order of their
 * writes and exits decides which row is checked.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/clock.hpp"
#include "platform/cp437.hpp"
#include "platform/io_error.hpp"
#include "platform/platform.hpp"

namespace platform {
namespace {

TEST(Clock, ParsesTheFixedClockSetting) {
  const auto t = ParseClockSetting("2026-12-20T18:30:05.25");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->year, 2026);
  EXPECT_EQ(t->month, 12);
  EXPECT_EQ(t->day, 20);
  EXPECT_EQ(t->hour, 18);
  EXPECT_EQ(t->minute, 30);
  EXPECT_EQ(t->second, 5);
  EXPECT_EQ(t->hundredths, 25);
  EXPECT_EQ(t->weekday, 0);  // a Sunday
  // Each string breaks one rule: month 13, no time, hour 24, February 30, a one-digit fraction, a
  // letter in front.
  for (const char* bad : {"2026-13-01T00:00:00", "2026-12-20", "2026-12-20T24:00:00",
                          "2026-02-30T00:00:00", "2026-12-20T18:30:05.2", "x026-12-20T18:30:05"}) {
    EXPECT_FALSE(ParseClockSetting(bad)) << bad;
  }
}

TEST(Clock, Weekdays) {
  EXPECT_EQ(Weekday(2003, 1, 1), 3);   // a Wednesday
  EXPECT_EQ(Weekday(2000, 2, 29), 2);  // a Tuesday
  EXPECT_EQ(Weekday(1980, 10, 1), 3);
}

TEST(Cp437, ScreenCharactersAndKeyboardCharacters) {
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB\xBA\xC8\xBC\xBE\xD5"), "╔═╗║╚╝╛╒");
  EXPECT_EQ(Cp437ToUtf8("\x18\x19\x1A\x1B\xF8\xB0\xDB"), "↑↓→←°░█");
  EXPECT_EQ(UnicodeToCp437(U'à'), 133);
  EXPECT_EQ(UnicodeToCp437(U'å'), 134);
  EXPECT_EQ(UnicodeToCp437(U'°'), 248);
  EXPECT_EQ(UnicodeToCp437(U'€'), -1);
  // The round trip shows that no two codes from 1 to 254 share a Unicode character.
  for (int code = 1; code < 255; ++code) {
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(code))), code) << code;
  }
  // The degree sign is two bytes in UTF-8 and one here. The expected literal is split because
  // "\xF8b" would read the b as another hex digit.
  EXPECT_EQ(Utf8ToCp437("a°b\xFF"),
            "a\xF8"
            "b\xFF");  // invalid UTF-8 passes through
}

TEST(IoErrors, CodesFromHostErrors) {
  EXPECT_EQ(IoCodeFromErrno(ENOENT), 2);
  EXPECT_EQ(IoCodeFromErrno(EMFILE), 4);
  EXPECT_EQ(IoCodeFromErrno(EACCES), 5);
  EXPECT_EQ(IoCodeFromErrno(EROFS), 5);
  EXPECT_EQ(IoCodeFromErrno(ENOSPC), 101);
  const IoError e(2, "C:\\DATA\\USER.TLE");
  EXPECT_EQ(e.code(), 2);
  EXPECT_EQ(e.message(), "I/O error 2 (file not found): C:\\DATA\\USER.TLE");
}

TEST(Platform, ExitShowsTheMessageAtTheCursorAndKeepsIt) {
  auto p = Platform::Headless();
  p->console.Write("abc");
  EXPECT_EQ(p->Exit(IoError(3, "X\\Y.TLE")), 3);
  // "abc" left the cursor inside row 1, so the message starts on row 2. It has 37 characters; the
  // 38th compared is a blank.
  EXPECT_EQ(p->console.RowText(2).substr(0, 38), "I/O error 3 (path not found): X\\Y.TLE ");
  EXPECT_EQ(p->exit_message(), "I/O error 3 (path not found): X\\Y.TLE");
  // With false as the third argument the code is still returned, but row 3 stays blank.
  EXPECT_EQ(p->Exit(ProgramExit(98, "key script exhausted", false)), 98);
  EXPECT_EQ(p->console.RowText(3).substr(0, 3), "   ");
}

// A message longer than a row breaks at a blank, not mid-word at column 80.
TEST(Platform, ExitWrapsALongMessageAtABlank) {
  auto p = Platform::Headless();
  const std::string message =
      "I/O error 106 (invalid numeric format): INPUT\\SITES.OBS line 4: no altitude after column "
      "25 (the name must fill columns 1-25)";
  p->Exit(ProgramExit(106, message));
  // Through "no altitude" the text is 75 characters; " after" would make 81, so the row is filled
  // with 5 blanks.
  EXPECT_EQ(p->console.RowText(1),
            "I/O error 106 (invalid numeric format): INPUT\\SITES.OBS line 4: " +
                std::string("no altitude") + std::string(5, ' '));
  EXPECT_EQ(p->console.RowText(2).substr(0, 44), "after column 25 (the name must fill columns ");
  EXPECT_EQ(p->console.CursorRow(), 3);
  EXPECT_EQ(p->console.CursorColumn(), 1);
}

TEST(WrapAtBlanks, BreaksAtTheLastBlankThatFits) {
  EXPECT_EQ(WrapAtBlanks("", 10), std::vector<std::string>{""});
  EXPECT_EQ(WrapAtBlanks("one two three", 13), std::vector<std::string>{"one two three"});
  // The text is 13 characters long, so a width of 12 forces a break, and the blank at the break is
  // dropped.
  EXPECT_EQ(WrapAtBlanks("one two three", 12), (std::vector<std::string>{"one two", "three"}));
  // "one two" fills the width of 7 exactly; the blank just past it still counts as a place to
  // break.
  EXPECT_EQ(WrapAtBlanks("one two three", 7), (std::vector<std::string>{"one two", "three"}));
  EXPECT_EQ(WrapAtBlanks("abcdefghij klm", 4),
            (std::vector<std::string>{"abcd", "efgh", "ij", "klm"}));  // a long word is cut
  const std::string eighty(80, 'x');
  EXPECT_EQ(WrapAtBlanks(eighty + " y", 80), (std::vector<std::string>{eighty, "y"}));
}

}  // namespace
}  // namespace platform
