/*
 * Fills a CalendarTime from a clock fixed at a leap day's last seconds; the seven expected values
 * all differ, so two swapped fields would show.
 */
#include "shared/read_clock.hpp"

#include <gtest/gtest.h>

namespace shared {
namespace {

TEST(ReadClock, FillsAllSevenFieldsAndDropsTheWeekday) {
  const platform::Clock clock(platform::DateTime{2024, 2, 29, 23, 59, 58, 99, 4});
  CalendarTime t;
  ReadClock(clock, t);
  EXPECT_EQ(t.year, 2024);
  EXPECT_EQ(t.month, 2);
  EXPECT_EQ(t.day, 29);
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.minute, 59);
  EXPECT_EQ(t.second, 58);
  EXPECT_EQ(t.hundredths, 99);
}

}  // namespace
}  // namespace shared
