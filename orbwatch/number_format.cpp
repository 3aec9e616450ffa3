#include "orbwatch/number_format.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace orbwatch {

namespace {

constexpr int kMaxDecimals = 9;
constexpr double kPow10[kMaxDecimals + 1] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr uint64_t kIntPow10[kMaxDecimals + 1] = {1,      10,      100,      1000,      10000,
                                                  100000, 1000000, 10000000, 100000000, 1000000000};
constexpr double kTwoTo52 = 4503599627370496.0;  // below it every double step is at most 1
// Digits of the exact value of any double in fixed notation: 1074 after the point at most.
constexpr int kExactDecimals = 1074;

// The decimal digits of n, most significant first, into `digits` (no terminator); returns count.
int Digits(uint64_t n, char* digits) {
  char reversed[20];
  int count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  for (int i = 0; i < count; ++i) digits[i] = reversed[count - 1 - i];
  return count;
}

void PadTo(std::string& out, size_t length, int width) {
  if (length < static_cast<size_t>(width)) out.append(static_cast<size_t>(width) - length, ' ');
}

// |x| x 10^decimals rounded to a whole number, when a double product decides the rounding
// beyond doubt: the product is within half a unit in the last place of the exact one, so the
// rounding direction is sure once its fraction is more than a unit away from one half.
bool FastRound(double magnitude, int decimals, uint64_t& scaled) {
  const double p = magnitude * kPow10[decimals];
  if (!(p < kTwoTo52)) return false;
  const double whole = std::floor(p);
  const double fraction = p - whole;     // exact
  const double ulp_bound = p * 0x1p-52;  // at least one unit in the last place of p
  if (std::fabs(fraction - 0.5) <= ulp_bound) return false;
  scaled = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  return true;
}

// The slow, exact way: all digits of the binary value, then decimal rounding half away from
// zero. Returns the integer digits and the `decimals` fraction digits as one text.
std::string ExactRound(double magnitude, int decimals, size_t& integer_digits) {
  static_assert(kExactDecimals > 0);
  std::string text(330 + kExactDecimals, '\0');
  const auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                    std::chars_format::fixed, kExactDecimals);
  text.resize(static_cast<size_t>(result.ptr - text.data()));
  const size_t point = text.find('.');
  std::string digits = text.substr(0, point);
  integer_digits = digits.size();
  digits += text.substr(point + 1, static_cast<size_t>(decimals));
  const bool round_up = text[point + 1 + static_cast<size_t>(decimals)] >= '5';
  if (round_up) {
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
      ++integer_digits;
    } else {
      ++digits[i - 1];
    }
  }
  return digits;
}

}  // namespace

void AppendFixed(std::string& out, double x, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;
  if (!std::isfinite(x)) {
    out.append(static_cast<size_t>(width > 1 ? width : 1), '?');
    return;
  }
  const bool negative = x < 0;
  const double magnitude = std::fabs(x);
  const size_t length_with_point = decimals > 0 ? 1 : 0;

  uint64_t scaled = 0;
  if (FastRound(magnitude, decimals, scaled)) {
    char digits[24];
    const uint64_t whole = scaled / kIntPow10[decimals];
    const uint64_t fraction = scaled % kIntPow10[decimals];
    const int whole_count = Digits(whole, digits);
    const size_t length = (negative ? 1 : 0) + static_cast<size_t>(whole_count) +
                          length_with_point + static_cast<size_t>(decimals);
    PadTo(out, length, width);
    if (negative) out.push_back('-');
    out.append(digits, static_cast<size_t>(whole_count));
    if (decimals > 0) {
      out.push_back('.');
      char fraction_digits[24];
      const int fraction_count = Digits(fraction, fraction_digits);
      out.append(static_cast<size_t>(decimals - fraction_count), '0');
      out.append(fraction_digits, static_cast<size_t>(fraction_count));
    }
    return;
  }

  size_t integer_digits = 0;
  const std::string digits = ExactRound(magnitude, decimals, integer_digits);
  const size_t length = (negative ? 1 : 0) + digits.size() + length_with_point;
  PadTo(out, length, width);
  if (negative) out.push_back('-');
  out.append(digits, 0, integer_digits);
  if (decimals > 0) {
    out.push_back('.');
    out.append(digits, integer_digits, std::string::npos);
  }
}

void AppendInteger(std::string& out, int64_t n, int width) {
  char digits[24];
  const uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  const int count = Digits(magnitude, digits);
  PadTo(out, static_cast<size_t>(count) + (n < 0 ? 1 : 0), width);
  if (n < 0) out.push_back('-');
  out.append(digits, static_cast<size_t>(count));
}

void AppendTwoDigits(std::string& out, int n) {
  const int last = std::abs(n % 100);
  out.push_back(static_cast<char>('0' + last / 10));
  out.push_back(static_cast<char>('0' + last % 10));
}

}  // namespace orbwatch
