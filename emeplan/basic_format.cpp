/*
 * Turns single-precision numbers into text in the style of BASIC's PRINT and PRINT USING, and
 * reads typed numbers back. Free-form output is layered: seven significant digits are extracted,
 * laid out as a bare number, then given a sign column and a trailing space, and rounded further if
 * a width demands it. Picture formatting rounds to fixed decimals by its own path and borrows the
 * bare form just for values too large for it. The functions share no state.
 */
#include "emeplan/basic_format.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace emeplan {
namespace {

// The non-finite values cannot come from typed numbers; they are named rather than hidden.
std::string NonFinite(float value) {
  // NaN goes first, because its comparison with 0 is false and it would come out as "INF".
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// Seven significant digits of |value| (> 0): the digits without trailing zeros and the decimal
// exponent of the first one.
struct Digits {
  std::string digits;
  int exponent = 0;
};

// Precision 6 gives one digit before the point and six after it. 1234.5 becomes "1.234500e+03",
// hence digits "12345" and exponent 3.
Digits SevenDigits(double magnitude) {
  char buffer[64];
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 6);
  std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));  // d.dddddde+XX
  Digits out;
  out.digits.push_back(text[0]);
  size_t e_pos = text.find('e');
  out.digits.append(text.substr(2, e_pos - 2));
  // from_chars refuses a leading plus, so that is skipped; a minus is left for it to read.
  std::from_chars(text.data() + e_pos + (text[e_pos + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  out.exponent);
  while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
  return out;
}

}  // namespace

std::string BareNumber(float value) {
  if (!std::isfinite(value)) return NonFinite(value);
  // Also catches negative zero, and keeps zero away from SevenDigits, which needs a positive
  // value.
  if (value == 0) return "0";
  std::string out = value < 0 ? "-" : "";
  Digits d = SevenDigits(std::fabs(static_cast<double>(value)));
  const int count = static_cast<int>(d.digits.size());
  // Up to seven integer digits are written plainly. Zeros trimmed earlier are put back: 1200000
  // has digits "12" and exponent 6, so five zeros follow.
  if (d.exponent >= 0 && d.exponent <= 6) {
    const int integer_digits = d.exponent + 1;
    for (int i = 0; i < integer_digits; ++i) out.push_back(i < count ? d.digits[i] : '0');
    if (count > integer_digits) out += "." + d.digits.substr(integer_digits);
    return out;
  }
  // Plain form while at most seven decimals are needed, without a zero before the point: 0.05 has
  // exponent -2 and one digit, giving ".05". 0.0000001234 would need ten, so it becomes
  // "1.234E-07".
  if (d.exponent < 0 && -d.exponent - 1 + count <= 7) {
    out += "." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
    return out;
  }
  out.push_back(d.digits[0]);
  if (count > 1) out += "." + d.digits.substr(1);
  const int e = d.exponent;
  out += e < 0 ? "E-" : "E+";
  const int magnitude = e < 0 ? -e : e;
  if (magnitude < 10) out.push_back('0');
  out += std::to_string(magnitude);
  return out;
}

std::string FreeNumber(float value) {
  std::string bare = BareNumber(value);
  if (bare[0] != '-') bare.insert(bare.begin(), ' ');
  return bare + " ";
}

// Seven digits are tried first, then six down to one. For 1234.567 in width 7 the tries are "
// 1234.567 ", " 1234.57 ", " 1234.6 " and " 1235 ", the first that fits. If none fits, the full
// text is returned, wider than asked.
std::string FreeNumberWithin(float value, size_t width) {
  std::string text = FreeNumber(value);
  for (int digits = 6; text.size() > width && digits >= 1 && std::isfinite(value); --digits) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                   std::chars_format::scientific, digits - 1)
                         .ptr;
    float rounded = 0;
    std::from_chars(buffer, end, rounded);
    const std::string shorter = FreeNumber(rounded);
    if (shorter.size() <= width) return shorter;
  }
  return text;
}

std::string Using(std::string_view format, float value) {
  const size_t first = format.find_first_of("#.");
  const size_t last = format.find_last_of("#.");
  if (first == std::string_view::npos) return std::string(format);
  const std::string_view prefix = format.substr(0, first);
  // The field runs from the first to the last '#' or point: "##.##" has width 5 and two decimals.
  const std::string_view field = format.substr(first, last - first + 1);
  const std::string_view suffix = format.substr(last + 1);
  const size_t width = field.size();
  const size_t point = field.find('.');
  const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(width - point - 1);

  std::string text;
  const double v = value;
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // Below this bound the scaled value fits int64_t and whole numbers are exact in double.
  // Non-finite values must not reach the integer conversion.
  if (!std::isfinite(value) || std::fabs(v * scale) >= 1e15) {
    text = "%" + BareNumber(value);  // far beyond any field
  } else {
    // A float times a power of ten up to 10^6 is exact in double, so std::round rounds the
    // decimal value itself, half away from zero.
    const double rounded = std::round(v * scale);
    const int64_t units = static_cast<int64_t>(std::fabs(rounded));
    std::string digits = std::to_string(units);
    if (decimals > 0) {
      // Zeros are added so that a digit stands before the point. In "#.#", -0.05 rounds to 1 unit,
      // is padded to "01", becomes "0.1", then "-0.1", and loses its zero below to fit as "-.1".
      if (digits.size() < static_cast<size_t>(decimals) + 1)
        digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
      digits.insert(digits.size() - static_cast<size_t>(decimals), ".");
    }
    // The sign of the value is kept even when it rounds to zero ("-0"): it tells the side.
    if (v < 0) digits.insert(digits.begin(), '-');
    if (digits.size() > width && decimals > 0) {
      // Drop the zero before the point when only it does not fit: "-.5" in "#.#".
      const size_t zero = digits[0] == '-' ? 1 : 0;
      if (digits.compare(zero, 2, "0.") == 0) digits.erase(zero, 1);
    }
    // An overflowing number is written whole behind a percent sign, not cut: 123.4 in "##.#" gives
    // "%123.4", so later columns shift.
    if (digits.size() > width) {
      text = "%" + digits;
    } else {
      text = std::string(width - digits.size(), ' ') + digits;
    }
  }
  return std::string(prefix) + text + std::string(suffix);
}

std::string UsingText(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// Blank input counts as 0; no value means the text is refused. The sign is kept apart and applied
// last, and a D exponent is read like E: "+1.5D3" is normalised to "1.5e3", giving 1500.
std::optional<float> ParseInputNumber(std::string_view text) {
  size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return 0.0f;
  size_t end = text.find_last_not_of(' ') + 1;
  std::string_view t = text.substr(begin, end - begin);

  bool negative = false;
  size_t i = 0;
  if (t[i] == '+' || t[i] == '-') negative = t[i++] == '-';
  std::string number;  // normalised for from_chars: digits, '.', 'e', exponent
  size_t mantissa_digits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
    number.push_back(t[i++]);
    ++mantissa_digits;
  }
  if (i < t.size() && t[i] == '.') {
    number.push_back(t[i++]);
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      number.push_back(t[i++]);
      ++mantissa_digits;
    }
  }
  // Refuses a lone sign or point, and an exponent without a mantissa such as "E5".
  if (mantissa_digits == 0) return std::nullopt;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    ++i;
    number.push_back('e');
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) number.push_back(t[i++]);
    size_t exponent_digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      number.push_back(t[i++]);
      ++exponent_digits;
    }
    if (exponent_digits == 0) return std::nullopt;
  }
  // Anything left over, as in "12 3" or "1,5", refuses the whole entry.
  if (i != t.size()) return std::nullopt;
  if (number[0] == '.') number.insert(number.begin(), '0');
  double value = 0;
  auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too small underflows to 0 as the classic run-time did; too large is refused.
    if (number.find("e-") != std::string::npos) return 0.0f;
    return std::nullopt;
  }
  if (result.ec != std::errc() || result.ptr != number.data() + number.size()) return std::nullopt;
  // 1E39 fits a double but not a float, so the range is tested before the narrowing cast.
  if (std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
  const float f = static_cast<float>(value);
  return negative ? -f : f;
}

}  // namespace emeplan
