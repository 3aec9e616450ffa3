// Decimal numbers as OMM files write them, kept exact: the TLE fields are rounded from the
// decimal digits themselves, half away from zero, so that a value such as 9.99995e-5 rounds the
// way its text says rather than the way its nearest binary double happens to lie.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace omm2tle {

struct Decimal {
  bool negative = false;
  std::string digits;    // significant digits without leading or trailing zeros; empty for 0
  int64_t exponent = 0;  // the value is digits x 10^exponent
  bool IsZero() const { return digits.empty(); }
};

// [+|-] (digits [. [digits]] | . digits) [(e|E) [+|-] digits], nothing else (no blanks, no
// "inf" or "nan", no hexadecimal). Exponents beyond +-10^9 are held at that bound.
std::optional<Decimal> ParseDecimal(std::string_view text);

// |value| x 10^places rounded to a whole number, half away from zero; nothing when the result
// has more than 18 digits.
std::optional<uint64_t> ScaledMagnitude(const Decimal& value, int places);

// The TLE's exponent form in 8 columns: the sign (blank or minus), five mantissa digits with an
// implied point before them, the exponent's sign and one digit: 0.000123456 -> " 12346-3",
// -0.11606e-4 -> "-11606-4", 0 -> " 00000+0". The mantissa is rounded half away from zero and
// normalised (first digit not 0) where the exponent allows; below 0.1e-9 the exponent stays -9
// and the mantissa takes leading zeros. Nothing when the value rounds to 1e9 or more, which has
// no one-digit exponent.
std::optional<std::string> ExponentForm(const Decimal& value);

}  // namespace omm2tle
