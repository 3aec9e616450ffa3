/*
 * Turns the raw time bytes of an image header into a checked pass time, and that into the texts,
 * file name and numbers the rest of the viewer works with. The day of year is the common base of
 * the date key and the Julian date.
 */
#include "apttess3/pass_time.hpp"

#include <algorithm>
#include <cstdio>

namespace apttess3 {

namespace {

// Sets the flag but does not clear it, so one flag gathers the result of several fields.
uint8_t Clamp(uint8_t v, FieldRange r, bool& corrected) {
  const uint8_t c = std::clamp(v, r.min, r.max);
  if (c != v) corrected = true;
  return c;
}

bool LeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

}  // namespace

PassTime PassTimeFromHeader(const ImageHeader& h, bool& corrected) {
  corrected = false;
  PassTime t;
  t.day = Clamp(h.day, kDayRange, corrected);
  t.month = Clamp(h.month, kMonthRange, corrected);
  t.year_low = h.year_low;
  t.year_high = h.year_high;
  t.hour = Clamp(h.hour, kHourRange, corrected);
  t.minute = Clamp(h.minute, kMinuteRange, corrected);
  t.seconds_half_s = Clamp(h.seconds_half_s, kHalfSecondsRange, corrected);
  return t;
}

std::string PassTimeText(const PassTime& t) {
  char seconds[16];
  std::snprintf(seconds, sizeof seconds, "%4.1f", t.seconds_half_s / 2.0);
  std::string sec = seconds;
  // The format pads to four places, so 15 half seconds come out as " 7.5" and become "07.5".
  if (!sec.empty() && sec[0] == ' ') sec[0] = '0';
  // Clamped here too, because the month becomes an offset into the name table.
  const int m = std::clamp<int>(t.month, 1, 12);
  char year[16];
  std::snprintf(year, sizeof year, "%04d", t.year() % 10000);
  return shared::TwoDigits(t.day) + " " + std::string(shared::kMonthNames + 3 * m - 1, 3) + " " +
         year + ", " + shared::TwoDigits(t.hour) + ":" + shared::TwoDigits(t.minute) + ":" + sec;
}

int DayOfYearOf(const PassTime& t) {
  const int K = LeapYear(t.year()) ? 1 : 2;
  // For 30 May 2026: 152 + 30 - 2 x 1 - 30 = 150.
  return (275 * t.month) / 9 + t.day - K * ((t.month + 9) / 12) - 30;
}

std::string TwoDigitYear(const PassTime& t) { return shared::TwoDigits(t.year() - 1900); }

std::string DateKey(const PassTime& t) {
  return TwoDigitYear(t) + shared::ThreeDigits(DayOfYearOf(t));
}

std::string ElementFileName(std::string_view sat_number, const PassTime& t) {
  return "SAT" + std::string(sat_number) + ".D" + TwoDigitYear(t);
}

double TimeOfDay_min(const PassTime& t) {
  return 60.0 * t.hour + t.minute + t.seconds_half_s / 120.0;
}

shared::JulianDate ImageDayJd(const PassTime& t) {
  return shared::JulianDateOfYear(t.year()) + DayOfYearOf(t);
}

}  // namespace apttess3
