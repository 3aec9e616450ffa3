// Calendar dates, element-set epochs and Julian dates; date and time texts; sidereal time.
//
// +----------------------------------------------------------------------------------------+
// | Element-set epochs carry a two-digit year: 57-99 are 1957-1999, 00-56 are 2000-2056.    |
// | This rule runs out at the end of 2056, when the element-set format itself must change. |
// +----------------------------------------------------------------------------------------+
#pragma once

#include <cstdint>
#include <string>

namespace shared {

using JulianDate = double;  // days; a day begins at noon UT, so 0h UT ends in .5

struct CalendarTime {
  uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, hundredths = 0;
};

// The four-digit year of a two-digit element-set year (the century rule above).
int EpochCenturyYear(int two_digit_year);
// The four-digit year of an epoch YYDDD.DDDDDDDD.
int EpochYear(double epoch);

JulianDate JulianDateOfYear(double year);  // January 0.0 of the year
JulianDate JulianDateOfEpoch(double epoch);
int16_t DayOfYear(int16_t year, int16_t month, int16_t day);
double FractionOfDay(uint16_t hour, uint16_t minute, uint16_t second, uint16_t hundredths);
JulianDate JulianDateOfCalendar(const CalendarTime& t);  // year + day of year + fraction of day
// "YYYY Mon DD" (at most 11 characters), Julian calendar before 1582 October 15. The date is
// that of the instant rounded to the nearest second, so that it agrees with TimeText at 0
// decimals in the last half second of a day (23:59:59.6 is the next day's 00:00:00).
std::string DateText(JulianDate jd);
// "HH:MM:SS" or "HHMMSS", rounded to the nearest second (23:59:59.6 gives 00:00:00); decimals
// 1-3 (more count as 3) add a point and that many decimals of the second, rounded with the carry
// into minutes and hours and wrapped at midnight. At most 12 characters.
std::string TimeText(JulianDate jd, bool colons, uint8_t decimals);
// Greenwich mean sidereal time at the epoch, radians in [0, 2pi); also gives the epoch in days
// since 1950 January 0.0 UT (the deep-space model's DaysSince1950).
double ThetaGOfEpoch(double epoch, double& days_since_1950);
double ThetaGOfJulian(JulianDate jd);
double DeltaT(double decimal_year);  // dynamical minus universal time, seconds
void ClearCalendarTime(CalendarTime& t);
std::string TwoDigits(int value);    // 0-99: "07"; otherwise the last two digits of |value|
std::string ThreeDigits(int value);  // 0-999: "005"; otherwise the last three digits of |value|

// Month names: "  JanFebMarAprMayJunJulAugSepOctNovDec"; month m starts at position 3m (1-based).
extern const char kMonthNames[];

}  // namespace shared
