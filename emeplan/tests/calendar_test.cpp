/*
 * Checks the calendar functions on plain numbers: a date becomes a Julian day, which gives a
 * weekday number and then its name, while NextDay steps a date without going through Julian days
 * here. Known dates fix the absolute values, and differences of one day test the joins between
 * months and years.
 */
#include "emeplan/calendar.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace emeplan {
namespace {

// Julian dates at 0h UT: 2003 Jan 1 from the planner's own example; 2000 Jan 1 and 1957 Oct 4
// from Meeus, Astronomical Algorithms (1998), chapter 7.
TEST(JulianDayOfDate, KnownDates) {
  EXPECT_DOUBLE_EQ(JulianDayOfDate(1, 1, 2003), 2452640.5);
  EXPECT_DOUBLE_EQ(JulianDayOfDate(1, 1, 2000), 2451544.5);
  EXPECT_DOUBLE_EQ(JulianDayOfDate(4, 10, 1957), 2436115.5);
}

TEST(JulianDayOfDate, JanuaryAndFebruaryCountInThePreviousYear) {
  EXPECT_DOUBLE_EQ(JulianDayOfDate(1, 2, 2003) - JulianDayOfDate(31, 1, 2003), 1);
  EXPECT_DOUBLE_EQ(JulianDayOfDate(1, 3, 2003) - JulianDayOfDate(28, 2, 2003), 1);
  EXPECT_DOUBLE_EQ(JulianDayOfDate(1, 1, 2004) - JulianDayOfDate(31, 12, 2003), 1);
}

// Near 38 million a float can only step by 4, so the half day and the one-day step survive only in
// double.
TEST(JulianDayOfDate, FarYearsKeepWholeDays) {
  const double jd = JulianDayOfDate(1, 1, 99999);
  EXPECT_DOUBLE_EQ(jd - std::floor(jd), 0.5);
  EXPECT_DOUBLE_EQ(JulianDayOfDate(2, 1, 99999) - jd, 1);
}

TEST(WeekdayOfJulian, Wednesday1January2003) {
  EXPECT_DOUBLE_EQ(WeekdayOfJulian(2452640.5), 3);
  EXPECT_EQ(DayName(WeekdayOfJulian(2452640.5)), "WEDNESDAY");
  EXPECT_EQ(DayName(WeekdayOfJulian(2452640.5 + 4)), "SUNDAY");
}

TEST(NextDay, RollsOverByCalendarMonth) {
  struct Case {
    float day, month, year;
    float next_day, next_month, next_year;
  };
  // 2100 is expected to have a 29 February, as by division by four alone. Months 0 and -3 have no
  // end to roll over, so the day just counts up.
  const Case cases[] = {
      {31, 12, 2003, 1, 1, 2004},   {28, 2, 2100, 29, 2, 2100}, {29, 2, 2100, 1, 3, 2100},
      {28, 2, 2003, 1, 3, 2003},    {30, 4, 2003, 1, 5, 2003},  {30, 5, 2003, 31, 5, 2003},
      {31, 8, 2003, 1, 9, 2003},    {29, 2, 2004, 1, 3, 2004},  {40, 0, 2003, 41, 0, 2003},
      {32, -3, 2003, 33, -3, 2003}, {31, 7, -4, 1, 8, -4},
  };
  for (const auto& c : cases) {
    // NextDay changes its arguments in place; the copies leave the case intact for the messages.
    float d = c.day, m = c.month, y = c.year;
    NextDay(d, m, y);
    EXPECT_EQ(d, c.next_day) << c.day << "/" << c.month << "/" << c.year;
    EXPECT_EQ(m, c.next_month) << c.day << "/" << c.month << "/" << c.year;
    EXPECT_EQ(y, c.next_year) << c.day << "/" << c.month << "/" << c.year;
  }
}

TEST(Names, OnlyForTheirRange) {
  EXPECT_EQ(MonthName(1), "JAN");
  EXPECT_EQ(MonthName(12), "DEC");
  EXPECT_EQ(MonthName(0), "");
  EXPECT_EQ(MonthName(13), "");
  EXPECT_EQ(MonthName(-5), "");
  // Converting 1e30 or NaN to an integer is undefined, so the range has to be tested before any
  // conversion.
  EXPECT_EQ(MonthName(1e30f), "");
  EXPECT_EQ(MonthName(std::numeric_limits<float>::quiet_NaN()), "");
  // 6.6 goes up to 7, Sunday; cutting it to 6 would give Saturday.
  EXPECT_EQ(DayName(6.6), "SUNDAY");
  EXPECT_EQ(DayName(-1), "");
}

}  // namespace
}  // namespace emeplan
