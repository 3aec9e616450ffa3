/*
 * Converts between calendar dates, day counts and names with pure functions; only NextDay changes
 * its arguments. The names go through Subscript, whose result both callers check before they index
 * a table.
 */
#include "emeplan/calendar.hpp"

#include <array>
#include <cmath>

namespace emeplan {

double JulianDayOfDate(float day, float month, float year) {
  double m = month, y = year;
  // January and February count as months 13 and 14 of the year before, which puts the leap day
  // last. For 1 January 2003, y = 2002, m = 13 and B = -13, so the sum is 731230 + 428 + 1 +
  // 1720994.5 - 13 = 2452640.5.
  if (m < 3) {
    y -= 1;
    m += 12;
  }
  const double A = std::floor(y / 100);
  const double B = 2 - A + std::floor(A / 4);
  return std::floor(365.25 * y) + std::floor(30.6001 * m + 30.6001) + day + 1720994.5 + B;
}

double WeekdayOfJulian(double julian_date) {
  // The shift puts Sunday 0h on a multiple of 7: 2452640.5 becomes 2452642, which leaves 3,
  // Wednesday.
  const double shifted = julian_date + 1.5;
  return shifted - std::floor(shifted / 7) * 7;
}

void NextDay(float& day, float& month, float& year) {
  day += 1;
  float last_day = 0;  // 0: this month never rolls over
  if (month == 1 || month == 3 || month == 5 || month == 7 || month == 8 || month == 10 ||
      month == 12) {
    last_day = 31;
  } else if (month == 4 || month == 6 || month == 9 || month == 11) {
    last_day = 30;
  } else if (month == 2) {
    last_day = std::fmod(year, 4.0f) == 0 ? 29 : 28;
  }
  if (last_day == 0 || !(day > last_day)) return;
  day = 1;
  if (month == 12) {
    month = 1;
    year += 1;
  } else {
    month += 1;
  }
}

namespace {
// Array subscripts of the classic run-time: rounded to the nearest whole number, ties to even.
int Subscript(double value, int low, int high) {
  // Tested before the cast, so NaN and huge values never reach int. 12.6 passes and rounds to 13,
  // hence the callers' own range check.
  if (!(value > low - 1 && value < high + 1)) return low - 1;
  return static_cast<int>(std::nearbyint(value));
}
}  // namespace

std::string MonthName(float month) {
  static constexpr std::array<const char*, 12> kNames = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  const int index = Subscript(month, 1, 12);
  return index >= 1 && index <= 12 ? kNames[static_cast<size_t>(index - 1)] : "";
}

std::string DayName(double weekday) {
  static constexpr std::array<const char*, 7> kNames = {
      "SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
  const int index = Subscript(weekday, 0, 7);
  if (index < 0 || index > 7) return "";
  return kNames[static_cast<size_t>(index % 7)];
}

}  // namespace emeplan
