#include "orbwatch/number_format.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace orbwatch {

namespace {

constexpr int kMaxDecimals = 9;
constexpr double kPow10[kMaxDecimals + 1] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr double kTwoTo52 = 4503599627370496.0;  // below it every double step is at most 1
// Digits of the exact value of any double in fixed notation: 1074 after the point at most.
constexpr int kExactDecimals = 1074;

// The pairs of digits 00, 01, ..., 99.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr uint64_t kIntPow10[20] = {1,
                                    10,
                                    100,
                                    1000,
                                    10000,
                                    100000,
                                    1000000,
                                    10000000,
                                    100000000,
                                    1000000000,
                                    10000000000,
                                    100000000000,
                                    1000000000000,
                                    10000000000000,
                                    100000000000000,
                                    1000000000000000,
                                    10000000000000000,
                                    100000000000000000,
                                    1000000000000000000,
                                    10000000000000000000u};

// The number of decimal digits of n (1 for 0).
int DigitCount(uint64_t n) {
  const int guess = (std::bit_width(n) * 1233) >> 12;  // 1233 / 4096 is just above log10 2
  return guess + (n >= kIntPow10[guess] ? 1 : 0) + (n == 0 ? 1 : 0);
}

// Writes the digits of n backwards so that they end just before `end`; returns their start.
// Numbers under 2^32 go through uint32_t, whose division is the cheaper one.
template <typename Unsigned>
char* DigitsBefore(char* end, Unsigned n) {
  while (n >= 100) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (n % 100), 2);
    n /= 100;
  }
  if (n >= 10) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * n, 2);
  } else {
    *--end = static_cast<char>('0' + n);
  }
  return end;
}

// Blanks in front of a field of `length` characters right-aligned in `width` columns
// (kMaxFastWidth at most); returns where the field ends.
char* PadField(char* p, size_t length, int width) {
  static_assert(kMaxFastWidth <= 24 && kFastRoom >= 24);
  std::memcpy(p, "                        ", 24);  // three stores; the field overwrites the rest
  const auto columns = static_cast<size_t>(width);
  return p + (length < columns ? columns : length);
}

// The D digits of a fraction f < 10^D, written backwards to end just before `end`.
template <int D>
char* FractionBefore(char* end, uint32_t f) {
  if constexpr (D % 2 == 1) {
    *--end = static_cast<char>('0' + f % 10);
    f /= 10;
  }
  for (int k = 0; k < D / 2; ++k) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (f % 100), 2);
    f /= 100;
  }
  return end;
}

// The number scaled / 10^D with D decimals, right-aligned in `width` columns, at p.
template <int D>
char* PutScaled(char* p, uint64_t scaled, bool negative, int width) {
  // The usual case: the number fits its field and 32 bits; its digits are written from the
  // field's end, over blanks laid down first.
  const int digit_room = width - (D > 0 ? 1 : 0) - (negative ? 1 : 0);
  if (digit_room > D && scaled < kIntPow10[digit_room < 9 ? digit_room : 9]) {
    PadField(p, 0, width);
    char* const end = p + width;
    auto n = static_cast<uint32_t>(scaled);
    char* q = FractionBefore<D>(end, n);
    n /= static_cast<uint32_t>(kIntPow10[D]);
    if constexpr (D > 0) *--q = '.';
    q = DigitsBefore(q, n);
    if (negative) q[-1] = '-';
    return end;
  }
  constexpr uint64_t kUnit = kIntPow10[D];
  const uint64_t whole = scaled / kUnit;
  const auto fraction = static_cast<uint32_t>(scaled - whole * kUnit);
  const size_t length =
      static_cast<size_t>(DigitCount(whole) + (D > 0 ? D + 1 : 0) + (negative ? 1 : 0));
  char* const end = PadField(p, length, width);
  char* q = end;
  if constexpr (D > 0) {
    q = FractionBefore<D>(q, fraction);
    *--q = '.';
  }
  q = whole <= UINT32_MAX ? DigitsBefore(q, static_cast<uint32_t>(whole)) : DigitsBefore(q, whole);
  if (negative) q[-1] = '-';
  return end;
}

// |x| x 10^decimals rounded to a whole number, when a double product decides the rounding
// beyond doubt: the product is within half a unit in the last place of the exact one, so the
// rounding direction is sure once its fraction is more than a unit away from one half.
bool FastRound(double magnitude, int decimals, uint64_t& scaled) {
  const double p = magnitude * kPow10[decimals];
  if (!(p < kTwoTo52)) return false;
  const auto whole = static_cast<uint64_t>(p);             // p >= 0: truncation is the floor
  const double fraction = p - static_cast<double>(whole);  // exact
  const double ulp_bound = p * 0x1p-52;  // at least one unit in the last place of p
  if (std::fabs(fraction - 0.5) <= ulp_bound) return false;
  scaled = whole + (fraction > 0.5 ? 1 : 0);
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

void AppendExact(std::string& out, bool negative, double magnitude, int width, int decimals) {
  size_t integer_digits = 0;
  const std::string digits = ExactRound(magnitude, decimals, integer_digits);
  const size_t length = (negative ? 1 : 0) + digits.size() + (decimals > 0 ? 1 : 0);
  if (length < static_cast<size_t>(width)) out.append(static_cast<size_t>(width) - length, ' ');
  if (negative) out.push_back('-');
  out.append(digits, 0, integer_digits);
  if (decimals > 0) {
    out.push_back('.');
    out.append(digits, integer_digits, std::string::npos);
  }
}

}  // namespace

char* PutFixed(char* p, double x, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;
  if (width > kMaxFastWidth || !std::isfinite(x)) return nullptr;
  uint64_t scaled = 0;
  if (!FastRound(std::fabs(x), decimals, scaled)) return nullptr;
  const bool negative = x < 0;
  switch (decimals) {
    case 0: return PutScaled<0>(p, scaled, negative, width);
    case 1: return PutScaled<1>(p, scaled, negative, width);
    case 2: return PutScaled<2>(p, scaled, negative, width);
    case 3: return PutScaled<3>(p, scaled, negative, width);
    case 4: return PutScaled<4>(p, scaled, negative, width);
    case 5: return PutScaled<5>(p, scaled, negative, width);
    case 6: return PutScaled<6>(p, scaled, negative, width);
    case 7: return PutScaled<7>(p, scaled, negative, width);
    case 8: return PutScaled<8>(p, scaled, negative, width);
    default: return PutScaled<9>(p, scaled, negative, width);
  }
}

char* PutInteger(char* p, int64_t n, int width) {
  const uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  const size_t length = static_cast<size_t>(DigitCount(magnitude) + (n < 0 ? 1 : 0));
  char* const end = PadField(p, length, width < kMaxFastWidth ? width : kMaxFastWidth);
  char* q = DigitsBefore(end, magnitude);
  if (n < 0) q[-1] = '-';
  return end;
}

char* PutTwoDigits(char* p, int n) {
  std::memcpy(p, kDigitPairs + 2 * std::abs(n % 100), 2);
  return p + 2;
}

void AppendFixed(std::string& out, double x, int width, int decimals) {
  char text[kFastRoom];
  if (const char* end = PutFixed(text, x, width, decimals)) {
    out.append(text, static_cast<size_t>(end - text));
    return;
  }
  if (decimals < 0) decimals = 0;
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;
  if (!std::isfinite(x)) {
    out.append(static_cast<size_t>(width > 1 ? width : 1), '?');
    return;
  }
  AppendExact(out, x < 0, std::fabs(x), width, decimals);
}

void AppendInteger(std::string& out, int64_t n, int width) {
  if (width > kMaxFastWidth) out.append(static_cast<size_t>(width - kMaxFastWidth), ' ');
  char text[kFastRoom];
  const char* end = PutInteger(text, n, width);
  out.append(text, static_cast<size_t>(end - text));
}

void AppendTwoDigits(std::string& out, int n) {
  out.append(kDigitPairs + 2 * std::abs(n % 100), 2);
}

}  // namespace orbwatch
