/*
 * Checks ParseArguments with two tables: argument lists that must give the expected request
 * fields, and malformed lists that must throw platform::ProgramExit with the usage code and a
 * fitting message. A new case needs just a new row.
 */
#include "tools/rawtogif/arguments.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/program_exit.hpp"

namespace rawtogif {
namespace {

using ::testing::HasSubstr;

struct GoodCase {
  // The operands alone, without the program name.
  std::vector<std::string> args;
  std::string stem;
  int width_px, height_px;
  std::string prefix;
};

TEST(RawtogifArguments, AcceptsTheBatchLinesOfTheViewer) {
  // A missing prefix, an empty one and a lone CR must all give an empty prefix. A CR is also
  // dropped from the end of a number, so "1\r" is height 1.
  const GoodCase cases[] = {
      // 640 x 480 mode, empty prefix: the line ends "480 " CR LF, so sh passes a lone CR.
      {{"D0101NHA", "640", "480", "\r"}, "D0101NHA", 640, 480, ""},
      {{"D0101NHA", "1024", "768", "D:\r"}, "D0101NHA", 1024, 768, "D:"},
      {{"D0101NHB", "320", "200", "D:\\"}, "D0101NHB", 320, 200, "D:\\"},
      // Below 100 the viewer writes leading zeros; they are decimal, not octal.
      {{"PIC", "064", "010"}, "PIC", 64, 10, ""},
      {{"PIC", "4096", "1\r"}, "PIC", 4096, 1, ""},
      {{"PIC", "0001", "4096", ""}, "PIC", 1, 4096, ""},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args[2]);
    const Request r = ParseArguments(c.args);
    EXPECT_EQ(r.stem, c.stem);
    EXPECT_EQ(r.width_px, c.width_px);
    EXPECT_EQ(r.height_px, c.height_px);
    EXPECT_EQ(r.prefix, c.prefix);
  }
  // The prefix goes into the name to read but not into the name to write.
  const Request r = ParseArguments({"D0101NHA", "640", "480", "D:\r"});
  EXPECT_EQ(r.RawName(), "D:D0101NHA.RAW");
  EXPECT_EQ(r.GifName(), "D0101NHA.GIF");
}

struct BadCase {
  std::vector<std::string> args;
  // Matched as a substring, so a row may give just the telling part.
  std::string message_part;
};

TEST(RawtogifArguments, RefusesBadArgumentsWithUsageCode) {
  // 0 and 4097 lie just outside the range, and the twenty-digit height is too large for a 64-bit
  // integer, so it must be refused rather than wrap. Messages quote the number as typed. A stem of
  // just CR is empty once the CR is dropped.
  const BadCase cases[] = {
      {{"PIC", "640"}, "usage: rawtogif STEM WIDTH HEIGHT [PREFIX]"},
      {{"PIC", "640", "480", "D:", "extra"}, "usage:"},
      {{"PIC", "abc", "480"}, "width \"abc\" is not a whole number from 1 to 4096"},
      {{"PIC", "640", "0"}, "height \"0\" is not"},
      {{"PIC", "4097", "480"}, "width \"4097\""},
      {{"PIC", "640", "99999999999999999999"}, "height \"99999999999999999999\""},
      {{"PIC", "-640", "480"}, "width \"-640\""},
      {{"PIC", "+640", "480"}, "width \"+640\""},
      {{"PIC", "6 4", "480"}, "width \"6 4\""},
      {{"PIC", "", "480"}, "width \"\""},
      {{"PIC", "640", "480.0"}, "height \"480.0\""},
      {{"", "640", "480"}, "the picture name is empty"},
      {{"\r", "640", "480"}, "the picture name is empty"},
      {{"../PIC", "640", "480"}, "must be a plain file name"},
      {{"SUB\\PIC", "640", "480"}, "must be a plain file name"},
      {{"C:PIC", "640", "480"}, "must be a plain file name"},
      {{"..", "640", "480"}, "must be a plain file name"},
      {{"PI\nC", "640", "480"}, "must be a plain file name"},
      {{"PIC", "640", "480", "D\t:"}, "the prefix holds a control character"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.message_part);
    try {
      ParseArguments(c.args);
      // Reached when nothing was thrown, which would otherwise pass unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const platform::ProgramExit& e) {
      EXPECT_EQ(e.code(), kExitUsage);
      EXPECT_THAT(e.message(), HasSubstr(c.message_part));
    }
  }
}

}  // namespace
}  // namespace rawtogif
