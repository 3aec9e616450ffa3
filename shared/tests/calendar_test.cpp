// Calendar, epoch and sidereal-time conversions.
// Reference dates: J. Meeus, Astronomical Algorithms (1991), chapter 7 (Julian day) and
// examples 12.a/12.b (sidereal time); the rest are worked by hand below.
#include "shared/calendar.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace shared {
namespace {

constexpr double kSecond_days = 1.0 / 86400;
// Julian dates near 2.45e6 hold about 40 microseconds; a millisecond is a safe tolerance.
constexpr double kMillisecond_days = 1e-3 / 86400;

double DegreesOf(double radians) { return radians * 180 / 3.14159265358979323846; }

struct DayOfYearCase {
  int16_t year, month, day, expected;
};

TEST(DayOfYear, CountsMonthsAndTheGregorianLeapDay) {
  const DayOfYearCase cases[] = {
      {1992, 9, 13, 257}, {1900, 3, 1, 60},  // 1900 is not a leap year
      {2000, 3, 1, 61},                      // 2000 is
      {2000, 1, 1, 1},    {2024, 12, 31, 366}, {2026, 12, 20, 354}, {2026, 2, 28, 59},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DayOfYear(c.year, c.month, c.day), c.expected)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(JulianDateOfYear, IsJanuaryZeroAtZeroHours) {
  const struct {
    double year, expected;
  } cases[] = {{1900, 2415019.5}, {1950, 2433281.5}, {1992, 2448621.5},
               {2000, 2451543.5}, {1980, 2444238.5}, {2026, 2461040.5}};
  for (const auto& c : cases) EXPECT_EQ(JulianDateOfYear(c.year), c.expected) << c.year;
  EXPECT_EQ(JulianDateOfYear(2000) + DayOfYear(2000, 1, 1), 2451544.5);
}

TEST(FractionOfDay, CombinesTheFourFields) {
  EXPECT_DOUBLE_EQ(FractionOfDay(12, 0, 0, 0), 0.5);
  EXPECT_DOUBLE_EQ(FractionOfDay(6, 30, 0, 0), 6.5 / 24);
  EXPECT_DOUBLE_EQ(FractionOfDay(0, 0, 1, 50), 1.5 / 86400);
  EXPECT_DOUBLE_EQ(FractionOfDay(23, 59, 59, 99), (86400 - 0.01) / 86400);
}

TEST(JulianDateOfCalendar, IsYearPlusDayPlusFraction) {
  CalendarTime t{2026, 12, 20, 12, 0, 0, 0};
  EXPECT_EQ(JulianDateOfCalendar(t), 2461395.0);
  t = {1987, 4, 10, 19, 21, 0, 0};  // Meeus example 12.b
  EXPECT_NEAR(JulianDateOfCalendar(t), 2446896.30625, kMillisecond_days);
}

TEST(ClearCalendarTime, ZeroesEveryField) {
  CalendarTime t{2026, 12, 20, 23, 59, 58, 99};
  ClearCalendarTime(t);
  const CalendarTime zero{};
  EXPECT_EQ(std::memcmp(&t, &zero, sizeof t), 0);
}

// Two-digit epoch years: 57-99 are 1957-1999, 00-56 are 2000-2056.
TEST(EpochCentury, TwoDigitYearsSplitAt57) {
  const struct {
    int two_digit, expected;
  } cases[] = {{0, 2000}, {1, 2001}, {26, 2026}, {56, 2056}, {57, 1957}, {80, 1980}, {99, 1999}};
  for (const auto& c : cases) EXPECT_EQ(EpochCenturyYear(c.two_digit), c.expected) << c.two_digit;

  EXPECT_EQ(EpochYear(26354.50000000), 2026);
  EXPECT_EQ(EpochYear(80275.98708465), 1980);
  EXPECT_EQ(EpochYear(92257.5), 1992);
  EXPECT_EQ(EpochYear(1.5), 2000);
  EXPECT_EQ(EpochYear(56366.0), 2056);
  EXPECT_EQ(EpochYear(57001.0), 1957);
}

TEST(JulianDateOfEpoch, ReadsYearAndDayOfYear) {
  // 1992 September 13, 12h UT.
  EXPECT_NEAR(JulianDateOfEpoch(92257.5), 2448879.0, kMillisecond_days);
  // 2026 December 20, 12h UT: 2026 is day 354 of a non-leap year.
  EXPECT_NEAR(JulianDateOfEpoch(26354.50000000), 2461395.0, kMillisecond_days);
  EXPECT_EQ(DateText(JulianDateOfEpoch(26354.50000000)), "2026 Dec 20");
  EXPECT_EQ(TimeText(JulianDateOfEpoch(26354.50000000), true, 0), "12:00:00");
  // The SGP4 test set of Spacetrack Report No. 3: 1980 day 275.98708465 (October 1).
  EXPECT_NEAR(JulianDateOfEpoch(80275.98708465), 2444514.48708465, kMillisecond_days);
  EXPECT_EQ(DateText(JulianDateOfEpoch(80275.98708465)), "1980 Oct 01");
  // Year 00 is 2000: day 1.0 is 2000 January 1, 0h.
  EXPECT_NEAR(JulianDateOfEpoch(1.0), 2451544.5, kMillisecond_days);
}

TEST(DateText, GregorianDatesAndTheJulianCalendarBefore1582) {
  const struct {
    double jd;
    const char* expected;
  } cases[] = {
      {2448879.0, "1992 Sep 13"}, {2451544.5, "2000 Jan 01"},
      {2451545.0, "2000 Jan 01"}, {2451179.5, "1999 Jan 01"},
      {2446822.5, "1987 Jan 27"}, {2447332.0, "1988 Jun 19"},
      {2415020.5, "1900 Jan 01"}, {2305812.5, "1600 Dec 31"},
      {2299160.5, "1582 Oct 15"},  // the first Gregorian day
      {2299159.5, "1582 Oct 04"},  // the day before it, in the Julian calendar
      {2026871.8, " 837 Apr 10"},  // a year of three digits is right-aligned in four
      {1676496.5, "-123 Dec 31"},
  };
  for (const auto& c : cases) EXPECT_EQ(DateText(c.jd), c.expected) << std::to_string(c.jd);
}

struct TimeCase {
  double jd;
  bool colons;
  int decimals;
  const char* expected;
};

// 2000 January 1, 0h UT plus a time of day.
double At(int hour, int minute, double second) {
  return 2451544.5 + (hour * 3600 + minute * 60 + second) * kSecond_days;
}

TEST(TimeText, RoundsToTheSecondWithTheCarry) {
  const TimeCase cases[] = {
      {2448879.0, true, 0, "12:00:00"},  // a Julian date ending in .0 is noon
      {2448879.0, false, 0, "120000"},         {At(18, 0, 0), false, 0, "180000"},
      {At(12, 34, 56.4), true, 0, "12:34:56"}, {At(12, 34, 56.6), true, 0, "12:34:57"},
      {At(12, 34, 59.6), true, 0, "12:35:00"}, {At(12, 59, 59.6), true, 0, "13:00:00"},
      {At(23, 59, 59.4), true, 0, "23:59:59"}, {At(23, 59, 59.6), true, 0, "00:00:00"},
      {At(0, 0, 0), true, 0, "00:00:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeText(c.jd, c.colons, static_cast<uint8_t>(c.decimals)), c.expected)
        << std::to_string(c.jd);
  }
}

TEST(TimeText, DecimalsCarryAndStillReadAsATimeOfDay) {
  const TimeCase cases[] = {
      {At(12, 34, 56.25), true, 2, "12:34:56.25"},    {At(12, 34, 56.27), false, 1, "123456.3"},
      {At(12, 34, 59.75), true, 2, "12:34:59.75"},  // the half-second advance would carry here
      {At(12, 34, 59.96), true, 1, "12:35:00.0"},     {At(23, 59, 59.96), true, 1, "00:00:00.0"},
      {At(23, 59, 59.9996), true, 3, "00:00:00.000"}, {At(7, 8, 9.123), true, 3, "07:08:09.123"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeText(c.jd, c.colons, static_cast<uint8_t>(c.decimals)), c.expected)
        << std::to_string(c.jd) << " with " << c.decimals << " decimals";
  }
  // More than three decimals are three; the longest text is 12 characters.
  EXPECT_EQ(TimeText(At(7, 8, 9.123), true, 7), "07:08:09.123");
  EXPECT_EQ(TimeText(At(7, 8, 9.123), true, 255), "07:08:09.123");
}

// Within the last half second of a day the time rounds up to 00:00:00 and the date follows it.
TEST(DateAndTimeText, AgreeInTheLastHalfSecondOfADay) {
  const double before_midnight = 2461395.5 - 0.4 * kSecond_days;  // 2026 Dec 20, 23:59:59.6
  EXPECT_EQ(DateText(before_midnight) + " " + TimeText(before_midnight, true, 0),
            "2026 Dec 21 00:00:00");
  const double earlier = 2461395.5 - 0.6 * kSecond_days;  // 23:59:59.4
  EXPECT_EQ(DateText(earlier) + " " + TimeText(earlier, true, 0), "2026 Dec 20 23:59:59");
}

TEST(SiderealTime, MatchesPublishedValues) {
  // J2000.0: 18h 41m 50.54841s = 280.46061837 degrees (Meeus eq. 12.4 at JD 2451545.0).
  EXPECT_NEAR(DegreesOf(ThetaGOfJulian(2451545.0)), 280.46061837, 1e-6);
  EXPECT_NEAR(ThetaGOfJulian(2451545.0), 4.89496, 1e-5);
  // Meeus example 12.a: 1987 April 10, 0h UT, 13h 10m 46.3668s.
  EXPECT_NEAR(DegreesOf(ThetaGOfJulian(2446895.5)), 197.693195, 1e-5);
  // Meeus example 12.b: 1987 April 10, 19h 21m UT, 8h 34m 57.0896s.
  EXPECT_NEAR(DegreesOf(ThetaGOfJulian(2446896.30625)), 128.7378733, 1e-5);
}

TEST(SiderealTime, OfAnEpochAndTheDaysSince1950) {
  double days_since_1950 = 0;
  // 1987 day 100 is April 10.
  EXPECT_NEAR(DegreesOf(ThetaGOfEpoch(87100.0, days_since_1950)), 197.693195, 1e-5);
  EXPECT_NEAR(DegreesOf(ThetaGOfEpoch(87100.80625, days_since_1950)), 128.7378733, 1e-5);
  EXPECT_NEAR(days_since_1950, 2446896.30625 - 2433281.5, kMillisecond_days);

  // The century rule holds here too: 26354.5 is 2026 December 20, 12h UT.
  EXPECT_NEAR(ThetaGOfEpoch(26354.5, days_since_1950), ThetaGOfJulian(2461395.0), 1e-9);
  EXPECT_NEAR(days_since_1950, 2461395.0 - 2433281.5, kMillisecond_days);
  EXPECT_NEAR(ThetaGOfEpoch(80275.98708465, days_since_1950), ThetaGOfJulian(2444514.48708465),
              1e-9);
  EXPECT_NEAR(days_since_1950, 2444514.48708465 - 2433281.5, kMillisecond_days);
}

TEST(SiderealTime, StaysInOneTurn) {
  for (double jd = 2415020.0; jd < 2470000.0; jd += 1234.567) {
    const double theta = ThetaGOfJulian(jd);
    EXPECT_GE(theta, 0);
    EXPECT_LT(theta, 2 * 3.14159265358979323846);
  }
}

TEST(DeltaT, NearTheTabulatedValueOf1992) {
  EXPECT_NEAR(DeltaT(1992.0), 57.69, 0.01);  // seconds
}

TEST(DigitTexts, LeadingZeros) {
  EXPECT_EQ(TwoDigits(7), "07");
  EXPECT_EQ(TwoDigits(0), "00");
  EXPECT_EQ(TwoDigits(99), "99");
  EXPECT_EQ(ThreeDigits(5), "005");
  EXPECT_EQ(ThreeDigits(40), "040");
  EXPECT_EQ(ThreeDigits(999), "999");
}

TEST(MonthNames, ThreeLettersAtPositionThreeM) {
  ASSERT_EQ(std::strlen(kMonthNames), 38u);
  EXPECT_EQ(std::string(kMonthNames + 3 * 1 - 1, 3), "Jan");
  EXPECT_EQ(std::string(kMonthNames + 3 * 12 - 1, 3), "Dec");
}

// Damaged epochs and dates far outside the calendar give some text, never a crash.
TEST(CalendarTexts, StayBoundedForAnyNumber) {
  const double values[] = {0.0, -1.0, -1e300, 1e300, NAN, INFINITY, -INFINITY, 5e9, -5e9};
  for (double v : values) {
    EXPECT_LE(DateText(v).size(), 11u);
    EXPECT_EQ(TimeText(v, true, 3).size(), 12u);
    EXPECT_EQ(TimeText(v, false, 0).size(), 6u);
    double days = 0;
    ThetaGOfEpoch(v, days);
    JulianDateOfEpoch(v);
    EpochYear(v);
  }
}

}  // namespace
}  // namespace shared
