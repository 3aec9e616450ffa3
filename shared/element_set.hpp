// The NORAD two-line element-set text layout: fixed-column field reading with blanks as zeros,
// the line checksum and the validity test applied to new data.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shared {

// One set as text: an optional name line (files of the 3-line kind), line 1 and line 2.
struct ElementSet {
  std::string name, line1, line2;
};

void BlanksToZeros(std::string& text);
// The numeric field of `length` characters starting at column `start` (1-based). Blanks read as
// zeros; a field that does not read as a number in full reads as 0. Locale-independent.
double FieldReal(std::string_view line, int start, int length);
int16_t FieldInt(std::string_view line, int start, int length);
// `length` characters from column `start`, or as many as the line holds (none for start < 1).
std::string_view Field(std::string_view line, int start, int length);
// The check digit of a line (its column 69): the sum of columns 1-68, each digit its value and
// each minus sign 1, modulo 10. Columns beyond the end of a short line add nothing.
char LineCheckDigit(std::string_view line);
bool LineChecksumOk(std::string_view line);
bool ElementSetValid(std::string_view line1, std::string_view line2);

}  // namespace shared
