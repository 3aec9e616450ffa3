// The pass-time text and the values derived from it, the contrast maps, the export names and
// batch line, the latitude and longitude labels.
#include <gtest/gtest.h>

#include <cmath>

#include "apttess3/cursor.hpp"
#include "apttess3/export.hpp"
#include "apttess3/grey_map.hpp"
#include "apttess3/pass_time.hpp"

namespace apttess3 {
namespace {

PassTime Time(int day, int month, int year, int hour, int minute, int half_seconds) {
  PassTime t;
  t.day = static_cast<uint8_t>(day);
  t.month = static_cast<uint8_t>(month);
  t.year_low = static_cast<uint8_t>(year & 255);
  t.year_high = static_cast<uint8_t>(year >> 8);
  t.hour = static_cast<uint8_t>(hour);
  t.minute = static_cast<uint8_t>(minute);
  t.seconds_half_s = static_cast<uint8_t>(half_seconds);
  return t;
}

TEST(PassTime, Text) {
  EXPECT_EQ(PassTimeText(Time(4, 2, 2022, 13, 27, 11)), "04 Feb 2022, 13:27:05.5");
  EXPECT_EQ(PassTimeText(Time(31, 12, 1992, 0, 0, 119)), "31 Dec 1992, 00:00:59.5");
  EXPECT_EQ(PassTimeText(Time(1, 1, 2026, 23, 59, 0)).size(), 23u);
}

TEST(PassTime, DerivedValues) {
  struct Case {
    PassTime t;
    int day_of_year;
    const char* date_key;
    const char* file;
  };
  const Case cases[] = {
      {Time(13, 9, 1992, 0, 0, 0), 257, "92257", "SAT25544.D92"},
      {Time(1, 3, 1900, 0, 0, 0), 60, "00060", "SAT25544.D00"},
      {Time(1, 3, 2000, 0, 0, 0), 61, "00061", "SAT25544.D00"},
      {Time(4, 2, 2022, 0, 0, 0), 35, "22035", "SAT25544.D22"},
      {Time(31, 12, 2026, 0, 0, 0), 365, "26365", "SAT25544.D26"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DayOfYearOf(c.t), c.day_of_year);
    EXPECT_EQ(DateKey(c.t), c.date_key);
    EXPECT_EQ(ElementFileName("25544", c.t), c.file);
  }
  EXPECT_DOUBLE_EQ(TimeOfDay_min(Time(4, 2, 2022, 13, 27, 11)), 807 + 11 / 120.0);
  // 2022 February 4, 0h UT is JD 2459614.5.
  EXPECT_DOUBLE_EQ(ImageDayJd(Time(4, 2, 2022, 13, 27, 11)), 2459614.5);
}

TEST(PassTime, HeaderValuesOutOfRangeArePulledIn) {
  ImageHeader h;
  h.day = 0;
  h.month = 13;
  h.year_low = 230;
  h.year_high = 7;
  h.hour = 99;
  h.minute = 60;
  h.seconds_half_s = 200;
  bool corrected = false;
  const PassTime t = PassTimeFromHeader(h, corrected);
  EXPECT_TRUE(corrected);
  EXPECT_EQ(PassTimeText(t), "01 Dec 2022, 23:59:59.5");
  h.day = 5, h.month = 2, h.hour = 1, h.minute = 2, h.seconds_half_s = 3;
  PassTimeFromHeader(h, corrected);
  EXPECT_FALSE(corrected);
}

TEST(Contrast, LinearDefaultIsTheIdentity) {
  GreyMap g;
  BuildContrast(g, false);
  for (int e = 0; e < 256; ++e) {
    EXPECT_EQ(g.map[e], e);
    EXPECT_EQ(g.dac[e][0], e >> 2);
    EXPECT_EQ(g.dac[e][2], e >> 2);
  }
}

TEST(Contrast, LogarithmicDefaults) {
  GreyMap g;
  g.mode = ContrastMode::kLogarithmic;
  BuildContrast(g, false);
  EXPECT_EQ(g.low, 32);
  for (int e = 0; e <= 32; ++e) EXPECT_EQ(g.map[e], 0);
  EXPECT_EQ(g.map[255], 255);
  // 255 log10(1 + 9 x 111 / 223) = 188.4
  EXPECT_EQ(g.map[143], 188);
}

TEST(Contrast, StretchWithThresholdAndOffset) {
  GreyMap g;
  g.low = 64;
  g.offset = 32;
  BuildContrast(g, true);
  EXPECT_EQ(g.map[64], 0);
  EXPECT_EQ(g.map[65], 33);    // 223 / 191 x 1 = 1.17 -> 1, + 32
  EXPECT_EQ(g.map[128], 107);  // 223 / 191 x 64 = 74.7 -> 75, + 32
  EXPECT_EQ(g.map[255], 255);
}

TEST(Contrast, StepsWrapAndTheThresholdSkips255) {
  GreyMap g;
  StepOffset(g, -1);
  EXPECT_EQ(g.offset, 255);
  StepOffset(g, 1);
  EXPECT_EQ(g.offset, 0);
  g.low = 254;
  StepLow(g, 1);
  EXPECT_EQ(g.low, 0);
  StepLow(g, -1);
  EXPECT_EQ(g.low, 254);
  g.low = 239;
  StepLow(g, 16);
  EXPECT_EQ(g.low, 0);
}

TEST(Export, BatchLineForEachMode) {
  EXPECT_EQ(BatchLine("22035N9A", 320, 200, ""), "rawtogif 22035N9A 320 200 ");
  EXPECT_EQ(BatchLine("22035N9A", 640, 480, ""), "rawtogif 22035N9A 640 480 ");
  EXPECT_EQ(BatchLine("22035N9A", 1024, 768, ""), "rawtogif 22035N9A 1024 768 ");
  EXPECT_EQ(BatchLine("22035N9A", 99, 7, "D:"), "rawtogif 22035N9A 099 007 D:");
  const std::string longest = BatchLine("22035N9A", 1024, 768, "D:\\");
  EXPECT_EQ(longest.size(), 30u);
  EXPECT_EQ(BatchLine(std::string(40, 'X'), 640, 480, "").size(), 40u);
}

TEST(Export, NameStemTakesOnlySafeCharacters) {
  EXPECT_EQ(OutputBase("22035", "NOAA 19"), "22035N9");
  EXPECT_EQ(OutputBase("22035", "METEOR-M 2"), "22035M2");
  EXPECT_EQ(OutputBase("22035", ";rm -rf /"), "22035__");
  EXPECT_EQ(OutputBase("22035", "`x$"), "22035__");
  EXPECT_EQ(OutputBase("22035", "a\\b"), "22035ab");
  EXPECT_EQ(OutputBase("22035", "..\x84"), "22035__");
  EXPECT_EQ(OutputBase("22035", ""), "22035__");
  EXPECT_EQ(OutputBase("22035", "X"), "22035XX");
}

TEST(Export, LettersRunThroughTheAlphabetThenTheDigits) {
  std::string seen;
  for (char c = 'A'; c != 0; c = NextOutputLetter(c)) seen += c;
  EXPECT_EQ(seen, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
}

// Whole minutes, degrees right-aligned in four characters, a minus sign in the third when the
// degrees are 0 and the angle is negative (also when it rounds to 0 minutes).
TEST(Label, AngleText) {
  struct Case {
    double degrees;
    const char* text;
  };
  const Case cases[] = {
      {39.78333333, "  39\xF8 47'"},   // the home position
      {-84.08333333, " -84\xF8 05'"},  // west is negative
      {-0.5, "  -0\xF8 30'"},          // 0 degrees: the minus in the third character
      {-0.004, "  -0\xF8 00'"},        // negative, though it rounds to 0 minutes
      {0.004, "   0\xF8 00'"},         // 440 m north of the equator
      {89.9999, "  90\xF8 00'"},       // 5399.994 minutes round to 5400
      {-179.99, "-179\xF8 59'"},       // -10799.4 minutes: -179 degrees and 59
  };
  for (const Case& c : cases) EXPECT_EQ(AngleText(c.degrees), c.text) << c.degrees;
}

// Line b falls on a whole minute when the pass time's half-seconds are (120 - b mod 120) mod 120.
TEST(Label, AlignedHalfSeconds) {
  EXPECT_EQ(AlignedHalfSeconds(724), 116);
  EXPECT_EQ(AlignedHalfSeconds(720), 0);
  EXPECT_EQ(AlignedHalfSeconds(0), 0);
  EXPECT_EQ(AlignedHalfSeconds(119), 1);
  EXPECT_EQ(AlignedHalfSeconds(1439), 1);
}

}  // namespace
}  // namespace apttess3
