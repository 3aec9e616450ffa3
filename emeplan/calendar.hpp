// The planner's day count and calendar: Julian day of a date, weekday, the day change of a run,
// and the day and month names of the report heading.
#pragma once

#include <string>

namespace emeplan {

// Units of the planner's times (its own: the planner stands on platform/ alone).
constexpr double kSecondsPerDay = 86400;
constexpr double kDaysPerJulianYear = 365.25;
constexpr double kDaysPerJulianCentury = 36525;
constexpr double kJ2000_jd = 2451545.0;  // 2000 January 1.5

// Julian date at 0h UT of a calendar date (Meeus, Astronomical Formulae for Calculators, 1979):
// the Gregorian term is always applied. Computed in double, so far years keep whole days.
// 1 January 2003 gives 2452640.5.
double JulianDayOfDate(float day, float month, float year);

// 0 (Sunday) to 6 (Saturday), possibly fractional for a fractional day.
double WeekdayOfJulian(double julian_date);

// One day forward: the month rolls over by its calendar length (February has 29 days in every
// year divisible by 4, century years included), December 31 rolls into the next year. A month
// outside 1-12 never rolls over; the day simply counts on.
void NextDay(float& day, float& month, float& year);

// "JAN".."DEC" for a month that rounds to 1-12, else empty.
std::string MonthName(float month);
// "SUNDAY".."SATURDAY" for the weekday rounded to a whole day (7 is Sunday again), else empty.
std::string DayName(double weekday);

}  // namespace emeplan
