// Exact decimal numbers: reading and rounding to the TLE's fixed and exponent forms.
#include "tools/omm2tle/decimal.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace omm2tle {
namespace {

// Caps an exponent while it is being read, so that a very long run of exponent digits cannot
// overflow 64 bits.
constexpr int64_t kExponentBound = 1'000'000'000;
constexpr std::size_t kMaxWholeDigits = 18;  // 10^18 - 1 fits in 64 bits with room for a carry

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits as a number; the caller keeps them to at most 18.
uint64_t DigitsValue(std::string_view digits) {
  uint64_t v = 0;
  for (const char c : digits) v = v * 10 + static_cast<uint64_t>(c - '0');
  return v;
}

}  // namespace

// Accepts an optional sign, digits with an optional point, and an optional exponent; anything left
// over, spaces included, refuses the text. The result is digits x 10^exponent with outer zeros
// stripped: "-0.01230e2" collects "001230" with five fraction digits, keeps "123", and gets
// exponent 2 - 5 + 1 = -2, which is -1.23.
std::optional<Decimal> ParseDecimal(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  Decimal d;
  if (i < n && (text[i] == '+' || text[i] == '-')) d.negative = text[i++] == '-';
  std::string mantissa;
  int64_t fraction_digits = 0;
  std::size_t digit_count = 0;
  for (; i < n && IsDigit(text[i]); ++i, ++digit_count) mantissa += text[i];
  if (i < n && text[i] == '.') {
    for (++i; i < n && IsDigit(text[i]); ++i, ++digit_count, ++fraction_digits) {
      mantissa += text[i];
    }
  }
  // "5." and ".5" pass, but a lone sign or point does not.
  if (digit_count == 0) return std::nullopt;
  int64_t exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool exponent_negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
    std::size_t exponent_digits = 0;
    for (; i < n && IsDigit(text[i]); ++i, ++exponent_digits) {
      exponent = std::min(exponent * 10 + (text[i] - '0'), kExponentBound);
    }
    if (exponent_digits == 0) return std::nullopt;
    if (exponent_negative) exponent = -exponent;
  }
  if (i != n) return std::nullopt;

  const std::size_t first = mantissa.find_first_not_of('0');
  if (first == std::string::npos) return Decimal{.negative = d.negative};
  const std::size_t last = mantissa.find_last_not_of('0');
  d.digits = mantissa.substr(first, last + 1 - first);
  const auto trailing_zeros = static_cast<int64_t>(mantissa.size() - 1 - last);
  // The bound leaves ample room for the later sums with a digit count or a number of places.
  d.exponent = std::clamp(exponent - fraction_digits + trailing_zeros, -2 * kExponentBound,
                          2 * kExponentBound);
  return d;
}

// Gives |value| x 10^places, rounded, or nothing from 10^18 upwards; the sign is left to the
// caller. For 1.2345 at 3 places, shift is -1 and four digits are kept: 1234, then the dropped 5
// makes it 1235.
std::optional<uint64_t> ScaledMagnitude(const Decimal& value, int places) {
  if (value.IsZero()) return 0;
  const int64_t shift = value.exponent + places;
  const auto length = static_cast<int64_t>(value.digits.size());
  if (shift >= 0) {
    // The sum is the digit count of the result. Checking it first also keeps the loop below short
    // when the exponent is huge.
    if (length + shift > static_cast<int64_t>(kMaxWholeDigits)) return std::nullopt;
    uint64_t v = DigitsValue(value.digits);
    for (int64_t k = 0; k < shift; ++k) v *= 10;
    return v;
  }
  const int64_t kept = length + shift;  // digits in front of the rounding position
  // With kept equal to 0 the first digit still decides: 0.5 gives 1 and 0.4 gives 0.
  if (kept < 0) return 0;               // below half a unit
  if (kept > static_cast<int64_t>(kMaxWholeDigits)) return std::nullopt;
  const auto whole = static_cast<std::size_t>(kept);
  // Half away from zero looks at the first dropped digit only.
  const bool up = value.digits[whole] >= '5';
  const uint64_t v = DigitsValue(std::string_view(value.digits).substr(0, whole)) + (up ? 1 : 0);
  // Rounding up eighteen nines gives 10^18, one digit too many.
  if (v >= 1'000'000'000'000'000'000ULL) return std::nullopt;
  return v;
}

// Builds eight characters: sign, five digits after an implied point, exponent sign and one
// exponent digit. Digits "12345678" with exponent -12 have power -4 and give " 12346-4".
std::optional<std::string> ExponentForm(const Decimal& value) {
  constexpr const char* kZero = " 00000+0";
  if (value.IsZero()) return kZero;
  // value = 0.d1 d2 d3 ... x 10^power
  int64_t power = static_cast<int64_t>(value.digits.size()) + value.exponent;
  uint64_t mantissa = 0;
  if (power < -9) {
    // The exponent has one digit, so smaller values stay at -9 and take leading zeros instead:
    // 1.2e-11 x 10^14 = 1200, written " 01200-9". The 14 is 9 plus the five mantissa digits.
    power = -9;
    mantissa = *ScaledMagnitude(value, 14);  // less than 10^4: never more than five digits
    if (mantissa == 0) return kZero;
  } else {
    std::string five = value.digits.substr(0, 5);
    five.resize(5, '0');
    mantissa = DigitsValue(five) + (value.digits.size() > 5 && value.digits[5] >= '5' ? 1 : 0);
    if (mantissa == 100000) {  // 0.999995 rounds to 1.0000 = 0.10000 x 10
      mantissa = 10000;
      ++power;
    }
  }
  // Tested after rounding, because the carry above can lift power from 9 to 10.
  if (power > 9) return std::nullopt;
  std::string text(1, value.negative ? '-' : ' ');
  const std::string digits = std::to_string(mantissa);
  text += std::string(5 - digits.size(), '0') + digits;
  text += power < 0 ? '-' : '+';
  text += static_cast<char>('0' + (power < 0 ? -power : power));
  return text;
}

}  // namespace omm2tle
