// The time of line 0 as typed, the catalogue number as five characters, and the header bytes.
#include "tools/aptimport/header.hpp"

#include <gtest/gtest.h>

#include "platform/program_exit.hpp"

namespace aptimport {
namespace {

TEST(StartTime, ReadAndRoundedToTheHalfSecond) {
  struct Case {
    const char* text;
    StartTime want;
  };
  // Seconds are doubled and rounded to the nearest whole: 59.8 gives 119.6, so 120, which carries
  // into the minute and onwards as far as the year. 59.7 gives 119.4, so 119, the largest value
  // the field holds.
  const Case cases[] = {
      {"2022-02-04T13:27:00", {2022, 2, 4, 13, 27, 0}},
      {"2022-02-04T15:30:12", {2022, 2, 4, 15, 30, 24}},
      {"2022-02-04T15:30:12.5", {2022, 2, 4, 15, 30, 25}},
      {"2022-02-04T15:30:12.24", {2022, 2, 4, 15, 30, 24}},   // 24.48 half-seconds
      {"2022-02-04T15:30:12.26Z", {2022, 2, 4, 15, 30, 25}},  // 24.52
      {"2022-02-04 15:30:59.8", {2022, 2, 4, 15, 31, 0}},     // into the next minute
      {"2022-12-31T23:59:59.8", {2023, 1, 1, 0, 0, 0}},       // and the next year
      {"2024-02-28T23:59:59.9", {2024, 2, 29, 0, 0, 0}},      // a leap day
      {"2023-02-28T23:59:59.9", {2023, 3, 1, 0, 0, 0}},
      {"1957-01-01T00:00:00", {1957, 1, 1, 0, 0, 0}},
      {"2056-12-31T23:59:59.7", {2056, 12, 31, 23, 59, 119}},  // 119.4 half-seconds
  };
  for (const Case& k : cases) {
    const StartTime t = ParseStartTime(k.text);
    EXPECT_EQ(t.year, k.want.year) << k.text;
    EXPECT_EQ(t.month, k.want.month) << k.text;
    EXPECT_EQ(t.day, k.want.day) << k.text;
    EXPECT_EQ(t.hour, k.want.hour) << k.text;
    EXPECT_EQ(t.minute, k.want.minute) << k.text;
    EXPECT_EQ(t.half_seconds, k.want.half_seconds) << k.text;
  }
}

TEST(StartTime, RefusedWithAMessage) {
  struct Case {
    const char* text;
    const char* says;
  };
  // The last moment of 2056 shows that the year is checked after rounding: 59.8 seconds carries
  // into 2057 and is refused, though the typed year is in range.
  const Case cases[] = {
      {"2022-02-04", "is not a UT date and time"},
      {"2022-02-04T13:27", "is not a UT date and time"},
      {"2022/02/04T13:27:00", "is not a UT date and time"},
      {"2022-02-04T13:27:00.", "is not a UT date and time"},
      {"2022-02-04T13:27:00+01:00", "is not a UT date and time"},
      {"2022-2-04T13:27:00", "is not a UT date and time"},
      {"2022-02-30T13:27:00", "is not a date of the calendar"},
      {"2023-02-29T13:27:00", "is not a date of the calendar"},
      {"2022-13-01T13:27:00", "is not a date of the calendar"},
      {"2022-02-04T24:00:00", "is not a time of day"},
      {"2022-02-04T13:60:00", "is not a time of day"},
      {"2022-02-04T13:27:60", "is not a time of day"},
      {"1956-12-31T23:59:59", "the year 1956; the image header takes years 1957 to 2056"},
      {"2056-12-31T23:59:59.8", "the year 2057"},
      {"2100-01-01T00:00:00", "the year 2100"},
  };
  for (const Case& k : cases) {
    try {
      ParseStartTime(k.text);
      // Non-fatal, so the remaining rows still run after one is wrongly accepted.
      ADD_FAILURE() << k.text << " was accepted";
    } catch (const platform::ProgramExit& e) {
      EXPECT_EQ(e.code(), 1) << k.text;
      EXPECT_NE(e.message().find(k.says), std::string::npos) << k.text << ": " << e.message();
    }
  }
}

TEST(StartTime, Text) {
  // 25 half-seconds print as 12.5; a whole second prints without a fraction.
  EXPECT_EQ(StartTimeText({2022, 2, 4, 15, 30, 25}), "2022-02-04 15:30:12.5");
  EXPECT_EQ(StartTimeText({2022, 2, 4, 5, 3, 0}), "2022-02-04 05:03:00");
}

TEST(Catalogue, FiveCharactersAsInTheElementSets) {
  struct Case {
    const char* given;
    const char* want;  // nullptr: refused
  };
  const Case cases[] = {
      {"33591", "33591"},  {"5", "00005"},       {"00005", "00005"},  {"99999", "99999"},
      {"100000", "A0000"}, {"100001", "A0001"},  {"179999", "H9999"}, {"180000", "J0000"},
      {"229999", "N9999"}, {"230000", "P0000"},  {"339999", "Z9999"}, {"a0001", "A0001"},
      {"Z9999", "Z9999"},  {"0", nullptr},       {"340000", nullptr}, {"I0001", nullptr},
      {"O0001", nullptr},  {"-5", nullptr},      {"", nullptr},       {"3359l", nullptr},
      {"AB001", nullptr},  {"1000000", nullptr},
  };
  for (const Case& k : cases) {
    const std::optional<std::string> got = CatalogueText(k.given);
    if (k.want) {
      EXPECT_EQ(got.value_or("(refused)"), k.want) << k.given;
    } else {
      EXPECT_FALSE(got) << k.given << " gave " << *got;
    }
  }
}

// Bytes 2-15 in the viewer's order (minute before hour); 2022 = 230 + 256 x 7.
TEST(Header, BytesOfLineZero) {
  uint8_t line[800] = {};
  // Marks on both sides of the header show that PutHeader leaves bytes 0, 1 and 16 alone.
  line[0] = 0x11;
  line[1] = 0x22;
  line[16] = 0x33;
  PutHeader(MakeHeader({2022, 2, 4, 13, 27, 11}, "33591", Pass::kDescending), line);
  const uint8_t want[17] = {0x11, 0x22, 4,   2,   230, 7,   27, 13,  11,
                            'D',  '3',  '3', '5', '9', '1', 0,  0x33};
  for (int i = 0; i < 17; ++i) EXPECT_EQ(line[i], want[i]) << "byte " << i;
  // Written over the first header without clearing the line, so the zero expected at byte 9 proves
  // that an unknown pass overwrites the earlier D. The year is 207 + 256 x 7 = 1999, low byte
  // first.
  PutHeader(MakeHeader({1999, 12, 31, 23, 59, 119}, "A0001", Pass::kUnknown), line);
  const uint8_t want2[16] = {0x11, 0x22, 31,  12,  207, 7,   59,  23,
                             119,  0,    'A', '0', '0', '0', '1', 0};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(line[i], want2[i]) << "byte " << i;
}

}  // namespace
}  // namespace aptimport
