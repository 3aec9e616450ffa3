// The NORAD two-line element-set text layout: field reading, line checksum, validity test.
#include "shared/element_set.hpp"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace shared {

namespace {

// A field character as the decimal reading sees it: blanks are zeros.
char Unblanked(char c) { return c == ' ' ? '0' : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }

// True when text (blanks taken as zeros) is, in full, a decimal number:
//   [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits]
// The grammar is checked here rather than left to from_chars, which would also take "inf",
// "nan" and the like, and stops quietly at the first character it does not want.
bool IsDecimalNumber(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto at = [&](std::size_t k) { return Unblanked(text[k]); };
  auto skip_digits = [&] {
    const std::size_t first = i;
    while (i < n && IsDigit(at(i))) ++i;
    return i - first;
  };
  if (i < n && IsSign(at(i))) ++i;
  std::size_t mantissa_digits = skip_digits();
  if (i < n && at(i) == '.') {
    ++i;
    mantissa_digits += skip_digits();
  }
  if (mantissa_digits == 0) return false;
  if (i < n && (at(i) == 'e' || at(i) == 'E')) {
    ++i;
    if (i < n && IsSign(at(i))) ++i;
    if (skip_digits() == 0) return false;
  }
  return i == n;
}

// The value of a text that IsDecimalNumber accepted; 0 when it lies beyond the range of a double.
double DecimalValue(std::string_view text) {
  if (text.front() == '+') text.remove_prefix(1);  // from_chars takes no plus sign
  // Element-set fields are at most a few tens of characters: they are unblanked on the stack.
  // Only a field of a damaged file, longer than that, takes the heap.
  constexpr std::size_t kStackChars = 128;
  char stack_chars[kStackChars];
  std::string heap_chars;
  char* chars = stack_chars;
  if (text.size() > kStackChars) {
    heap_chars.resize(text.size());
    chars = heap_chars.data();
  }
  std::transform(text.begin(), text.end(), chars, Unblanked);
  double value = 0;
  const char* end = chars + text.size();
  const auto [stop, error] = std::from_chars(chars, end, value, std::chars_format::general);
  if (error != std::errc{} || stop != end) return 0;  // out of range (or, in theory, unread)
  return value;
}

}  // namespace

void BlanksToZeros(std::string& text) { std::replace(text.begin(), text.end(), ' ', '0'); }

std::string_view Field(std::string_view line, int start, int length) {
  if (start < 1 || length <= 0) return {};
  const std::size_t first = static_cast<std::size_t>(start) - 1;
  if (first >= line.size()) return {};
  return line.substr(first, static_cast<std::size_t>(length));
}

// Blanks read as zeros, an empty field as "0"; the whole field must read as a decimal number,
// else the value is 0 (a stray letter, two signs, a sign after digits, an exponent beyond the
// range of a double). Locale-independent: the grammar is checked here and from_chars converts.
double FieldReal(std::string_view line, int start, int length) {
  const std::string_view field = Field(line, start, length);
  if (field.empty() || !IsDecimalNumber(field)) return 0;
  return DecimalValue(field);
}

// [sign] digits, blanks read as zeros, within -32768..32767; anything else (an empty field too)
// reads as 0.
int16_t FieldInt(std::string_view line, int start, int length) {
  const std::string_view field = Field(line, start, length);
  std::size_t i = 0;
  const bool negative = !field.empty() && Unblanked(field[0]) == '-';
  if (!field.empty() && IsSign(Unblanked(field[0]))) ++i;
  if (i == field.size()) return 0;
  int32_t magnitude = 0;
  for (; i < field.size(); ++i) {
    const char c = Unblanked(field[i]);
    if (!IsDigit(c)) return 0;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > 32768) return 0;  // further digits only make it larger
  }
  if (negative) return static_cast<int16_t>(-magnitude);
  return magnitude <= 32767 ? static_cast<int16_t>(magnitude) : 0;
}

char LineCheckDigit(std::string_view line) {
  int sum = 0;
  for (const char c : line.substr(0, 68)) {
    if (IsDigit(c)) {
      sum += c - '0';
    } else if (c == '-') {
      sum += 1;
    }
  }
  return static_cast<char>('0' + sum % 10);
}

// Column 69 must be the check digit of columns 1-68. A line shorter than 69 characters has no
// check digit and fails.
bool LineChecksumOk(std::string_view line) {
  return line.size() >= 69 && line[68] == LineCheckDigit(line);
}

// The test applied to new data: checksums, line numbers, equal satellite numbers (as text, so
// padding counts), and the fixed points and ephemeris type of the layout. No value is
// range-checked and a name line is never looked at.
bool ElementSetValid(std::string_view line1, std::string_view line2) {
  auto column_is = [](std::string_view line, int column, char c) {
    return static_cast<std::size_t>(column) <= line.size() && line[column - 1] == c;
  };
  auto points_at = [&](std::string_view line, const auto& point_columns) {
    return std::all_of(std::begin(point_columns), std::end(point_columns),
                       [&](int column) { return column_is(line, column, '.'); });
  };
  return LineChecksumOk(line1) && LineChecksumOk(line2) &&  //
         column_is(line1, 1, '1') && column_is(line2, 1, '2') &&
         SatelliteNumber(line1) == SatelliteNumber(line2) &&  //
         points_at(line1, columns::kLine1Points) &&
         Field(line1, columns::kEphemerisType) == " 0 " &&  //
         points_at(line2, columns::kLine2Points);
}

}  // namespace shared
