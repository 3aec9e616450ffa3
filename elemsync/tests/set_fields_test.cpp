#include "elemsync/set_fields.hpp"

#include <gtest/gtest.h>

#include <string>

#include "shared/tests/keyed_line.hpp"

namespace elemsync {
namespace {

using shared::testing::KeyedLine1;

// Today 2026 December 20 at 0h: January 0.0 of 2026 (2461040.5) plus day 354.
constexpr shared::JulianDate kToday = 2461040.5 + 354;

TEST(SetFields, AgeRoundsToTheNearestDayWithHalvesToEven) {
  struct Case {
    const char* epoch;
    int age_days;
  };
  const Case cases[] = {
      {"26354.00000000", 0},    {"26329.13827942", 25},  // 24.86 days
      {"26329.50000000", 24},                            // 24.5: to the even 24
      {"26330.50000000", 24},                            // 23.5: to the even 24
      {"26355.25000000", -1},                            // after today
      {"99354.00000000", 9862},                          // 1999: 27 years old, not 73 years ahead
  };
  for (const Case& c : cases)
    EXPECT_EQ(AgeDays(kToday, KeyedLine1(c.epoch, "999")), c.age_days) << c.epoch;
  EXPECT_EQ(AgeDays(kToday, KeyedLine1("99999999999999", "999")), -32768);  // damaged: clamped
}

TEST(SetFields, AgeColoursByDays) {
  struct Case {
    int age_days;
    uint8_t colour;
  };
  const Case cases[] = {{-1, 9},  {0, 10},  {15, 10}, {16, 14}, {30, 14},
                        {31, 12}, {45, 12}, {46, 6},  {9000, 6}};
  for (const Case& c : cases) {
    EXPECT_EQ(AgeColour(static_cast<int16_t>(c.age_days)), c.colour) << c.age_days;
  }
}

// The decision table for a valid master set of the same satellite, first row that applies.
TEST(DecisionTable, FirstRowThatApplies) {
  struct Case {
    const char* what;
    const char *local_epoch, *local_set;
    const char *master_epoch, *master_set;
    Action action;
    bool replace_by_default;
  };
  const Case cases[] = {
      {"newer epoch, higher set number", "26320.00000000", " 10", "26329.00000000", " 11",
       Action::kWriteUpdated, true},
      {"equal epoch, higher set number", "26329.00000000", " 10", "26329.00000000", " 11",
       Action::kWriteUpdated, true},
      {"equal epoch and set number", "26329.00000000", "999", "26329.00000000", "999",
       Action::kNoChange, false},
      {"newer epoch, equal set number", "26320.00000000", "999", "26329.00000000", "999",
       Action::kAskReplace, true},
      {"older epoch, higher set number", "26329.00000000", " 10", "26320.00000000", " 11",
       Action::kAskReplace, false},
      {"older epoch, equal set number", "26329.00000000", "999", "26320.00000000", "999",
       Action::kAskReplace, false},
      {"equal epoch, lower set number", "26329.00000000", " 11", "26329.00000000", " 10",
       Action::kAskReplace, false},
      {"newer epoch, lower set number (wrapped 999 to 1)", "26320.00000000", "999",
       "26329.00000000", "  1", Action::kAskReplace, true},
      // Epochs by value with the century rule: 2026 is after 1999, although "26" < "99".
      {"2026 set after a 1999 set, higher set number", "99365.00000000", " 10", "26001.00000000",
       " 11", Action::kWriteUpdated, true},
      {"2026 set after a 1999 set, equal set number", "99365.00000000", "999", "26001.00000000",
       "999", Action::kAskReplace, true},
      {"1999 set before a 2026 set", "26001.00000000", "999", "99365.00000000", "999",
       Action::kAskReplace, false},
      // Equal by value although the texts differ (a trailing blank reads as a zero).
      {"same epoch written differently", "26329.5000000 ", "999", "26329.50000000", "999",
       Action::kNoChange, false},
      // Element set numbers stay text: right-aligned with blanks, as written.
      {"set number 100 after 99", "26329.00000000", " 99", "26329.00000000", "100",
       Action::kWriteUpdated, true},
  };
  for (const Case& c : cases) {
    const Decision d =
        Decide(KeyedLine1(c.local_epoch, c.local_set), KeyedLine1(c.master_epoch, c.master_set));
    EXPECT_EQ(d.action, c.action) << c.what;
    EXPECT_EQ(d.replace_by_default, c.replace_by_default) << c.what;
  }
}

}  // namespace
}  // namespace elemsync
