// TLE field texts from OMM values: epoch, catalogue number, designator, fixed and exponent forms.
#include "tools/omm2tle/tle_fields.hpp"

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shared/calendar.hpp"
#include "shared/time_constants.hpp"
#include "tools/omm2tle/decimal.hpp"
#include "tools/omm2tle/omm_record.hpp"

namespace omm2tle {
namespace {

constexpr int kFirstEpochYear = 1957;
constexpr int kLastEpochYear = 2056;
constexpr uint64_t kUnitsPerDay = 100'000'000;  // the epoch's 8 decimals of the day

// Being noreturn matters to the callers: they dereference an optional right after the check that
// calls this, with no else branch.
[[noreturn]] void Fault(std::string_view key, std::string_view text, std::string_view why) {
  throw RecordFault(std::string(key) + " \"" + std::string(text) + "\" " + std::string(why));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads `count` digits at `pos` of `text` as a number; false when they are not all digits.
bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t count, int& value) {
  // The length is tested before the first read, so a short text fails with `pos` unmoved. A
  // non-digit found later leaves `pos` on that character, so a caller that wants to try another
  // form must reset it first.
  if (pos + count > text.size()) return false;
  value = 0;
  for (std::size_t k = 0; k < count; ++k, ++pos) {
    if (!IsDigit(text[pos])) return false;
    value = value * 10 + (text[pos] - '0');
  }
  return true;
}

// Consumes one character when it is one of `any_of`; at the end of the text or on a mismatch it
// returns false and `pos` stays put.
bool Expect(std::string_view text, std::size_t& pos, std::string_view any_of) {
  if (pos >= text.size() || any_of.find(text[pos]) == std::string_view::npos) return false;
  ++pos;
  return true;
}

int DaysInYear(int year) { return shared::DayOfYear(static_cast<int16_t>(year), 12, 31); }

// Takes the difference between the first days of two neighbouring months, so leap years come from
// DayOfYear: for February 2024 it is 61 - 32 = 29. December is answered apart because there is no
// month 13 to ask for. `month` must already be known to be 1 to 12.
int DaysInMonth(int year, int month) {
  if (month == 12) return 31;
  const auto y = static_cast<int16_t>(year);
  return shared::DayOfYear(y, static_cast<int16_t>(month + 1), 1) -
         shared::DayOfYear(y, static_cast<int16_t>(month), 1);
}

// Right-aligned in `width` columns, blanks in front.
std::string RightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string ZeroPadded(uint64_t value, std::size_t width) {
  const std::string digits = std::to_string(value);
  return digits.size() >= width ? digits : std::string(width - digits.size(), '0') + digits;
}

// "123.4567" from the value scaled by 10^places.
std::string FixedText(uint64_t scaled, int places) {
  // One digit more than `places` keeps a zero before the point for values below 1: 5 with 4 places
  // becomes "00005" and then "0.0005", while 516416 gives "51.6416".
  const std::string digits = ZeroPadded(scaled, static_cast<std::size_t>(places) + 1);
  const std::size_t point = digits.size() - static_cast<std::size_t>(places);
  return digits.substr(0, point) + "." + digits.substr(point);
}

uint64_t PowerOfTen(int places) {
  uint64_t p = 1;
  for (int k = 0; k < places; ++k) p *= 10;
  return p;
}

}  // namespace

Decimal NumberOf(std::string_view key, std::string_view text) {
  const std::optional<Decimal> d = ParseDecimal(text);
  if (!d) Fault(key, text, "is not a number");
  return *d;
}

int64_t WholeNumberOf(std::string_view key, std::string_view text, int64_t low, int64_t high) {
  // A JSON writer may give a whole number as 25544.0; only the value counts.
  const Decimal d = NumberOf(key, text);
  // A negative exponent is taken to mean a real fraction, so 25544.0 gets through only because
  // ParseDecimal does not leave it with one. Zero is let through whatever its exponent.
  if (!d.IsZero() && d.exponent < 0) Fault(key, text, "is not a whole number");
  const std::optional<uint64_t> magnitude = ScaledMagnitude(d, 0);
  constexpr uint64_t kLargest = 100'000'000'000'000'000;  // far beyond any field
  // The cap is tested before the cast, so the magnitude fits int64_t and can be negated without
  // overflow. An empty result from ScaledMagnitude counts as out of range and stops the chain
  // before it is dereferenced.
  const bool in_range = magnitude && *magnitude <= kLargest && [&] {
    const auto m = static_cast<int64_t>(*magnitude);
    const int64_t value = d.negative ? -m : m;
    return value >= low && value <= high;
  }();
  if (!in_range) {
    Fault(key, text, "is outside " + std::to_string(low) + "-" + std::to_string(high));
  }
  const auto m = static_cast<int64_t>(*magnitude);
  return d.negative ? -m : m;
}

std::string EpochField(std::string_view text) {
  constexpr std::string_view kKey = "EPOCH";
  auto not_a_time = [&] {
    Fault(kKey, text, "is not a date and time (YYYY-MM-DDThh:mm:ss or YYYY-DDDThh:mm:ss)");
  };
  std::size_t pos = 0;
  int year = 0, month = 0, day = 0, day_of_year = 0, hour = 0, minute = 0, second = 0;
  if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, "-")) not_a_time();
  // The character two places past the first hyphen tells the forms apart: in 2024-03-01 it is a
  // hyphen, in 2024-061 it is the last digit of the day number. Both name the same day and end up
  // in `day_of_year`.
  const bool calendar_date = pos + 3 < text.size() && text[pos + 2] == '-';
  if (calendar_date) {
    if (!ReadDigits(text, pos, 2, month) || !Expect(text, pos, "-") ||
        !ReadDigits(text, pos, 2, day)) {
      not_a_time();
    }
    // The month is tested before DaysInMonth is called, since the short circuit is what keeps a
    // month such as 13 or 0 away from it.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) not_a_time();
    day_of_year = shared::DayOfYear(static_cast<int16_t>(year), static_cast<int16_t>(month),
                                    static_cast<int16_t>(day));
  } else {
    if (!ReadDigits(text, pos, 3, day_of_year)) not_a_time();
    if (day_of_year < 1 || day_of_year > DaysInYear(year)) not_a_time();
  }
  if (!Expect(text, pos, "T ") || !ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ":") ||
      !ReadDigits(text, pos, 2, minute) || !Expect(text, pos, ":") ||
      !ReadDigits(text, pos, 2, second)) {
    not_a_time();
  }
  // Second 60 is accepted only as 23:59:60. It makes the seconds of the day 86400, a whole day,
  // which the carry below turns into 0 units of the next day.
  const bool leap_second = second == 60 && hour == 23 && minute == 59;
  if (hour > 23 || minute > 59 || (second > 59 && !leap_second)) not_a_time();

  // The seconds of the day as a fraction numerator / 10^k. Digits beyond the 18th are dropped:
  // they cannot change a rounding that goes half up (the numerator is a multiple of 10^8 where
  // it meets the half-unit, so a tail only ever adds to an exact half).
  unsigned __int128 numerator = static_cast<unsigned>(hour * 3600 + minute * 60 + second);
  unsigned __int128 denominator = static_cast<unsigned>(shared::kSecondsPerDay);
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    const std::size_t first = pos;
    // Digits past the 18th are still consumed, so that the checks for Z and for the end of the
    // text see what follows the fraction. The limit also keeps the products below within 128 bits:
    // 2 * 86400 * 10^18 * 10^8 is about 1.7e31.
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
      if (pos - first < 18) {
        numerator = numerator * 10 + static_cast<unsigned>(text[pos] - '0');
        denominator *= 10;
      }
    }
    // A point must be followed by at least one digit, so "12:00:00." is refused.
    if (pos == first) not_a_time();
  }
  if (pos < text.size() && text[pos] == 'Z') ++pos;
  if (pos != text.size()) not_a_time();

  numerator *= kUnitsPerDay;
  // Adding half the divisor before an integer division rounds half up without floating point. Noon
  // gives 43200 * 10^8 / 86400 = 50000000 units, written .50000000; 23:59:59.9999 comes to
  // 99999999.88 and rounds to 100000000, a full day that must be carried.
  uint64_t units = static_cast<uint64_t>((2 * numerator + denominator) / (2 * denominator));
  day_of_year += static_cast<int>(units / kUnitsPerDay);
  units %= kUnitsPerDay;
  // The time adds at most one day, so a single step into the next year is enough: day 366 of 2023
  // becomes day 1 of 2024.
  if (day_of_year > DaysInYear(year)) {
    day_of_year -= DaysInYear(year);
    ++year;
  }
  // The range is tested after the carry because the year written is what counts:
  // 1956-12-31T23:59:60 becomes 1957 and passes, while a time that rounds past the end of 2056 is
  // refused.
  if (year < kFirstEpochYear || year > kLastEpochYear) {
    Fault(kKey, text, "is outside the years 1957-2056 that a TLE epoch can hold");
  }
  return ZeroPadded(static_cast<uint64_t>(year % 100), 2) +
         ZeroPadded(static_cast<uint64_t>(day_of_year), 3) + "." + ZeroPadded(units, 8);
}

// The two exceptions differ in meaning: a negative number is a faulty record, whereas one above
// the limit is valid data without a TLE form, and ElementSetOf treats the two differently.
std::string CatalogueNumberField(int64_t number) {
  constexpr const char* kAlpha5Letters = "ABCDEFGHJKLMNPQRSTUVWXYZ";  // 10 .. 33
  if (number < 0) throw RecordFault("NORAD_CAT_ID " + std::to_string(number) + " is negative");
  if (number > kLargestAlpha5) {
    throw RecordRefused("catalogue number " + std::to_string(number) +
                        " is above 339999, the largest a TLE can hold (Alpha-5)");
  }
  const auto n = static_cast<uint64_t>(number);
  if (n < 100000) return ZeroPadded(n, 5);
  // The ten-thousands 10 to 33 index the 24 letters from 0: 100001 gives index 0 and "A0001",
  // 339999 gives index 23 and "Z9999". The limit checked above keeps the index inside the string.
  return kAlpha5Letters[n / 10000 - 10] + ZeroPadded(n % 10000, 4);
}

std::string DesignatorField(std::string_view text) {
  constexpr std::size_t kWidth = 8;
  if (text.empty() || text == "UNKNOWN") return std::string(kWidth, ' ');
  // 1998-067A, or the TLE's own 98067A; the piece is one to three letters.
  std::string designator;
  std::size_t pos = 0;
  int year = 0, launch = 0;
  if (ReadDigits(text, pos, 4, year) && Expect(text, pos, "-")) {
    designator = ZeroPadded(static_cast<uint64_t>(year % 100), 2);
  } else {
    // The failed attempt at the long form may have moved `pos`: for 98067A it has read "9806"
    // before missing the hyphen. Reading therefore starts again from the front with a two-digit
    // year.
    pos = 0;
    if (!ReadDigits(text, pos, 2, year)) {
      Fault("OBJECT_ID", text, "is not an international designator (YYYY-NNNA)");
    }
    designator = text.substr(0, 2);
  }
  const std::size_t launch_at = pos;
  if (!ReadDigits(text, pos, 3, launch)) {
    Fault("OBJECT_ID", text, "is not an international designator (YYYY-NNNA)");
  }
  designator += text.substr(launch_at, 3);
  const std::string_view piece = text.substr(pos);
  const bool letters = !piece.empty() && piece.size() <= 3 && [&] {
    for (const char c : piece) {
      if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    }
    return true;
  }();
  if (!letters) Fault("OBJECT_ID", text, "is not an international designator (YYYY-NNNA)");
  for (const char c : piece) {
    designator += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  // Two year digits, three launch digits and at most three letters never exceed 8, so the padding
  // length cannot wrap below zero.
  return designator + std::string(kWidth - designator.size(), ' ');
}

std::string AngleField(std::string_view key, std::string_view text, int largest_deg) {
  constexpr int kPlaces = 4;
  const Decimal d = NumberOf(key, text);
  const std::optional<uint64_t> scaled = ScaledMagnitude(d, kPlaces);
  const uint64_t largest = static_cast<uint64_t>(largest_deg) * PowerOfTen(kPlaces);
  // The sign is ignored when the scaled value is 0, so -0.00001 is written as 0.0000 and not
  // refused. The upper limit is inclusive: 360 degrees scales to 3600000 and fills the 8 columns
  // as "360.0000".
  if (!scaled || (d.negative && *scaled != 0) || *scaled > largest) {
    Fault(key, text, "is outside 0-" + std::to_string(largest_deg) + " degrees");
  }
  return RightAligned(FixedText(*scaled, kPlaces), 8);
}

std::string MeanMotionField(std::string_view key, std::string_view text) {
  constexpr int kPlaces = 8;
  const Decimal d = NumberOf(key, text);
  const std::optional<uint64_t> scaled = ScaledMagnitude(d, kPlaces);
  // The tests work on the scaled value, so a positive motion too small for 8 decimals is refused
  // like zero. Staying below 100 keeps the text within 11 columns, as in "99.99999999".
  if (!scaled || d.negative || *scaled == 0 || *scaled >= 100 * PowerOfTen(kPlaces)) {
    Fault(key, text, "is outside the TLE's range of mean motions (above 0, below 100 a day)");
  }
  return RightAligned(FixedText(*scaled, kPlaces), 11);
}

std::string EccentricityField(std::string_view key, std::string_view text) {
  constexpr int kPlaces = 7;
  const Decimal d = NumberOf(key, text);
  const std::optional<uint64_t> scaled = ScaledMagnitude(d, kPlaces);
  // Testing the scaled integer guarantees that what is written has seven digits: 0.0007976 becomes
  // 7976 and then "0007976", while 10^7 units would need an eighth.
  if (!scaled || (d.negative && *scaled != 0) || *scaled >= PowerOfTen(kPlaces)) {
    Fault(key, text, "is outside 0-0.9999999");
  }
  return ZeroPadded(*scaled, kPlaces);
}

std::string FirstDerivativeField(std::string_view key, std::string_view text) {
  constexpr int kPlaces = 8;
  const Decimal d = NumberOf(key, text);
  const std::optional<uint64_t> scaled = ScaledMagnitude(d, kPlaces);
  if (!scaled || *scaled >= PowerOfTen(kPlaces)) {
    Fault(key, text, "does not fit the TLE's form .NNNNNNNN (its size must be below 1)");
  }
  // The minus sign is written only when a digit other than zero remains, so a tiny negative value
  // does not come out as "-.00000000".
  return std::string(d.negative && *scaled != 0 ? "-" : " ") + "." + ZeroPadded(*scaled, kPlaces);
}

std::string ExponentField(std::string_view key, std::string_view text) {
  const std::optional<std::string> form = ExponentForm(NumberOf(key, text));
  if (!form) Fault(key, text, "does not fit the TLE's form NNNNN-N (its size must be below 1e9)");
  return *form;
}

}  // namespace omm2tle
