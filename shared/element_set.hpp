// The NORAD two-line element-set text layout: the columns of the fields the programs read,
// fixed-column field reading with blanks as zeros, the line checksum and the validity test
// applied to new data. The columns are given here and nowhere else, so that a change of the
// layout is one edit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shared/calendar.hpp"

namespace shared {

// A field: `length` columns from column `start` (columns are counted from 1).
struct Columns {
  int start = 1, length = 0;
};

namespace columns {
// Line 1. The satellite number (also on line 2) is text, blanks kept, compared as text: five
// digits, or a letter and four digits for the numbers from 100000.
constexpr Columns kSatelliteNumber{3, 5};
constexpr Columns kEpoch{19, 14};               // YYDDD.DDDDDDDD
constexpr Columns kEpochYear{19, 2};            // YY
constexpr Columns kMeanMotionDot{34, 10};       // rev/day^2 (divided by 2 as published)
constexpr Columns kMeanMotionDdot{45, 6};       // rev/day^3 (divided by 6): mantissa x 1e-5
constexpr Columns kMeanMotionDdotPower{51, 2};  // its power of ten
constexpr Columns kBstar{54, 6};                // 1/earth radii: mantissa x 1e-5
constexpr Columns kBstarPower{60, 2};           // its power of ten
constexpr Columns kEphemerisType{62, 3};        // " 0 "
constexpr Columns kElementSetNumber{66, 3};     // right-aligned; compared as text
// Line 2.
constexpr Columns kInclination{9, 8};         // degrees
constexpr Columns kAscendingNode{18, 8};      // degrees
constexpr Columns kEccentricity{27, 7};       // x 1e-7 (the point is implied)
constexpr Columns kArgumentOfPerigee{35, 8};  // degrees
constexpr Columns kMeanAnomaly{44, 8};        // degrees
constexpr Columns kMeanMotion{53, 11};        // rev/day
// The written decimal points the validity test looks for.
constexpr int kLine1Points[] = {24, 35};
constexpr int kLine2Points[] = {12, 21, 38, 47, 55};
}  // namespace columns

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
inline std::string_view Field(std::string_view line, Columns c) {
  return Field(line, c.start, c.length);
}
inline double FieldReal(std::string_view line, Columns c) {
  return FieldReal(line, c.start, c.length);
}
inline int16_t FieldInt(std::string_view line, Columns c) {
  return FieldInt(line, c.start, c.length);
}
// The check digit of a line (its column 69): the sum of columns 1-68, each digit its value and
// each minus sign 1, modulo 10. Columns beyond the end of a short line add nothing.
char LineCheckDigit(std::string_view line);
bool LineChecksumOk(std::string_view line);
bool ElementSetValid(std::string_view line1, std::string_view line2);

// Line 1 and line 2 of a set, told by their first two columns: "1 " and "2 ".
inline bool IsLine1(std::string_view line) {
  return line.size() >= 2 && line[0] == '1' && line[1] == ' ';
}
inline bool IsLine2(std::string_view line) {
  return line.size() >= 2 && line[0] == '2' && line[1] == ' ';
}

// The keys of a set, as text (a short line gives what it holds): the satellite number of line 1
// or line 2, the epoch and its two-digit year, and the element set number of line 1.
inline std::string_view SatelliteNumber(std::string_view line) {
  return Field(line, columns::kSatelliteNumber);
}
inline std::string_view EpochText(std::string_view line1) { return Field(line1, columns::kEpoch); }
inline std::string_view EpochYearText(std::string_view line1) {
  return Field(line1, columns::kEpochYear);
}
inline std::string_view ElementSetNumber(std::string_view line1) {
  return Field(line1, columns::kElementSetNumber);
}
// The epoch of line 1 as read (YYDDD.DDDDDDDD) and as a Julian date, with the century rule of
// calendar.hpp.
inline double EpochValue(std::string_view line1) { return FieldReal(line1, columns::kEpoch); }
inline JulianDate EpochJulian(std::string_view line1) {
  return JulianDateOfEpoch(EpochValue(line1));
}
// The element set number of line 1 as a number.
inline int16_t ElementSetNumberValue(std::string_view line1) {
  return FieldInt(line1, columns::kElementSetNumber);
}

}  // namespace shared
