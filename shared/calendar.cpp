// Calendar dates, element-set epochs and Julian dates; date and time texts; sidereal time.
// Julian-date and calendar-date formulas after J. Meeus, Astronomical Algorithms (1991), ch. 7;
// sidereal time after the IAU 1982 expression (Aoki et al. 1982).
//
// +----------------------------------------------------------------------------------------+
// | Element-set epochs carry a two-digit year: 57-99 are 1957-1999, 00-56 are 2000-2056.    |
// | Every reading of an epoch year goes through EpochCenturyYear. The rule runs out at the  |
// | end of 2056, when the element-set format itself must change.                            |
// +----------------------------------------------------------------------------------------+
#include "shared/calendar.hpp"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shared/numerics.hpp"
#include "shared/time_constants.hpp"
#include "shared/truncate.hpp"

namespace shared {

const char kMonthNames[] = "  JanFebMarAprMayJunJulAugSepOctNovDec";

namespace {

constexpr int kMonthDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr double kHalfSecond_days = 0.5 / kSecondsPerDay;  // 5.787037037037037e-06
constexpr int32_t kFirstGregorianDay = 2299161;            // Julian day number of 1582 October 15
constexpr double kJ2000 = 2451545.0;                       // 2000 January 1.5
constexpr double kJan0_1950 = 2433281.5;                   // 1950 January 0.0 UT
// Seconds of sidereal time a solar day: 86636.555366976.
constexpr double kSiderealSecondsPerDay = kSecondsPerDay * kSiderealRatio;
static_assert(kSiderealSecondsPerDay == 86636.555366976);

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Greenwich mean sidereal time, radians, at JD0 (0h UT of the day) plus the fraction UT of the day.
double SiderealAngle(JulianDate jd0, double ut_days) {
  const double T = (jd0 - kJ2000) / kDaysPerJulianCentury;
  double G = 24110.54841 + T * (8640184.812866 + T * (0.093104 - 6.2e-6 * T)) +
             kSiderealSecondsPerDay * ut_days;  // seconds of time
  G = Modulus(G, kSecondsPerDay);
  return kTwoPi * G / kSecondsPerDay;
}

// The whole number v as decimal digits, right-aligned in `width` characters.
std::string WholeNumberText(int64_t v, int width) {
  char digits[24];
  int n = 0;
  uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (v < 0) digits[n++] = '-';
  std::string text(n < width ? width - n : 0, ' ');
  while (n > 0) text += digits[--n];
  return text;
}

// The last `count` decimal digits of |value|.
std::string LastDigits(int value, int count) {
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(value))
                                 : static_cast<uint64_t>(value);
  std::string text(count, '0');
  for (int i = count - 1; i >= 0; --i) {
    text[i] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  return text;
}

// The time of day of jd as a fraction of a day in [0, 1), from midnight; 0 for a NaN or infinity.
double DayFractionFromMidnight(double days) {
  double t = Frac(days);
  if (!std::isfinite(t)) return 0;
  if (t < 0) t += 1;  // Julian dates before JD 0.5 only
  return t < 1 ? t : 0;
}

// "HHMMSS" or "HHMMSS.d" ... from a time of day in units of 10^-decimals seconds, wrapped to a day.
std::string ClockDigits(int64_t units, int decimals) {
  int64_t per_second = 1;
  for (int i = 0; i < decimals; ++i) per_second *= 10;
  const int64_t per_day = static_cast<int64_t>(kSecondsPerDay) * per_second;
  units %= per_day;
  if (units < 0) units += per_day;
  const int64_t seconds = units / per_second;
  std::string text = LastDigits(static_cast<int>(seconds / 3600), 2) +
                     LastDigits(static_cast<int>(seconds / 60 % 60), 2) +
                     LastDigits(static_cast<int>(seconds % 60), 2);
  if (decimals > 0) text += '.' + LastDigits(static_cast<int>(units % per_second), decimals);
  return text;
}

// 0 decimals: the half-second algorithm. H, M and S come from the time of day advanced by half
// a second; S is then taken back by half a second, so that rounding 1000000 + HHMMSS + S to a
// whole number gives the nearest whole second with the carry into minutes and hours already
// applied. A rounding of the last bit that still yields a 60th second or a 24th hour is carried.
std::string WholeSecondDigits(JulianDate jd) {
  const double t = DayFractionFromMidnight(jd - 0.5 + kHalfSecond_days);
  const double hours = 24 * t;
  const int32_t H = TruncInt32(hours);
  const double minutes = 60 * Frac(hours);
  const int32_t M = TruncInt32(minutes);
  const double S = 60 * Frac(minutes) - 0.5;
  const double v = 1000000.0 + 10000.0 * H + 100.0 * M + S;
  const int64_t hhmmss = static_cast<int64_t>(std::round(v)) - 1000000;  // round half away
  const int64_t seconds = hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100;
  return ClockDigits(seconds, 0);
}

// 1 to 3 decimals (no caller asks for them): from 59.5 s on, the half-second advance above
// carries into the next minute and leaves S negative, which decimals would show (12:34:59.75 as
// 12:34:99.75). So the time of day is rounded directly to the last decimal asked for, carried
// into seconds, minutes and hours and wrapped at midnight.
std::string FractionalSecondDigits(JulianDate jd, int decimals) {
  const double seconds = DayFractionFromMidnight(jd - 0.5) * kSecondsPerDay;
  const double scale = decimals == 1 ? 10 : decimals == 2 ? 100 : 1000;
  return ClockDigits(static_cast<int64_t>(std::round(seconds * scale)), decimals);
}

}  // namespace

int EpochCenturyYear(int two_digit_year) {
  if (two_digit_year >= 0 && two_digit_year <= 56) return 2000 + two_digit_year;
  // 57-99; anything else comes from a damaged epoch and keeps the plain 1900 reading.
  if (two_digit_year > INT_MAX - 1900) return INT_MAX;
  return 1900 + two_digit_year;
}

int EpochYear(double epoch) { return EpochCenturyYear(TruncInt32(epoch * 0.001)); }

JulianDate JulianDateOfYear(double year) {
  const double y = year - 1;
  const int32_t A = TruncInt32(y / 100);
  const int32_t B = A / 4;  // Trunc(A / 4): C++ integer division truncates toward zero
  // January is month 13 of the year before: Trunc(30.6001 x 14) = 428.
  return static_cast<double>(TruncInt32(365.25 * y)) + 428 + 1720994.5 +
         (2.0 - static_cast<double>(A) + static_cast<double>(B));
}

JulianDate JulianDateOfEpoch(double epoch) {
  // The day of the year with its fraction: 1.0 is January 1, 0h UT.
  const double day = Frac(epoch * 0.001) * 1000;
  return JulianDateOfYear(EpochYear(epoch)) + day;
}

int16_t DayOfYear(int16_t year, int16_t month, int16_t day) {
  int sum = 0;
  for (int m = 1; m < month && m <= 12; ++m) sum += kMonthDays[m];
  sum += day;
  if (month > 2 && IsLeapYear(year)) sum += 1;
  return static_cast<int16_t>(sum);
}

double FractionOfDay(uint16_t hour, uint16_t minute, uint16_t second, uint16_t hundredths) {
  return (hour + (minute + (second + hundredths / 100.0) / 60) / 60) / 24;
}

JulianDate JulianDateOfCalendar(const CalendarTime& t) {
  return JulianDateOfYear(t.year) +
         DayOfYear(static_cast<int16_t>(t.year), static_cast<int16_t>(t.month),
                   static_cast<int16_t>(t.day)) +
         FractionOfDay(t.hour, t.minute, t.second, t.hundredths);
}

// The date is that of the instant rounded to the nearest second, as TimeText with 0 decimals
// rounds it: an instant in the last half second of a day prints as the next day at 00:00:00, not
// as the old day at 00:00:00. Whole and half days (the dates of the calendar examples) are
// unchanged.
std::string DateText(JulianDate jd) {
  const double jd_rounded = jd + kHalfSecond_days;
  const double Z = TruncInt32(jd_rounded + 0.5);  // a 32-bit day number, then summed as a double
  const double F = Frac(jd_rounded + 0.5);
  double A = Z;
  if (Z >= kFirstGregorianDay) {
    const double alpha = WholePart((Z - 1867216.25) / 36524.25);
    A = Z + 1 + alpha - WholePart(alpha / 4);
  }
  const double B = A + 1524;
  const double C = WholePart((B - 122.1) / 365.25);
  const double D = WholePart(365.25 * C);
  const double E = WholePart((B - D) / 30.6001);
  const double day = B - D - WholePart(30.6001 * E) + F;
  const double month = E < 13.5 ? std::round(E - 1) : std::round(E - 13);
  const double year = month > 2.5 ? C - 4716 : C - 4715;

  std::string text = WholeNumberText(static_cast<int64_t>(year), 4) + ' ';
  if (month >= 1 && month <= 12) {
    text.append(kMonthNames + 3 * static_cast<int>(month) - 1, 3);  // position 3m, 1-based
  } else {
    text += "???";  // only from dates far outside the calendar's range
  }
  text += ' ';
  text += TwoDigits(TruncInt32(day));
  if (text.size() > 11) text.resize(11);
  return text;
}

std::string TimeText(JulianDate jd, bool colons, uint8_t decimals) {
  const int places = decimals > 3 ? 3 : decimals;
  std::string text = places == 0 ? WholeSecondDigits(jd) : FractionalSecondDigits(jd, places);
  if (colons) {
    text.insert(4, 1, ':');
    text.insert(2, 1, ':');
  }
  return text;
}

double ThetaGOfJulian(JulianDate jd) {
  const double ut = Frac(jd + 0.5);  // fraction of the day since 0h UT
  return SiderealAngle(jd - ut, ut);
}

double ThetaGOfEpoch(double epoch, double& days_since_1950) {
  const double day_with_fraction = Frac(epoch * 0.001) * 1000;
  const double ut = Frac(day_with_fraction);
  const double jd0 = JulianDateOfYear(EpochYear(epoch)) + WholePart(day_with_fraction);
  days_since_1950 = jd0 - kJan0_1950 + ut;
  return SiderealAngle(jd0, ut);
}

double DeltaT(double decimal_year) {
  return (decimal_year - 1950) * 0.747622 + 26.465 +
         1.886913 * std::sin(kTwoPi * (decimal_year - 1975) / 33);
}

void ClearCalendarTime(CalendarTime& t) { t = CalendarTime{}; }

// Out of range, the last two (three) digits of |value|.
std::string TwoDigits(int value) { return LastDigits(value, 2); }
std::string ThreeDigits(int value) { return LastDigits(value, 3); }

}  // namespace shared
