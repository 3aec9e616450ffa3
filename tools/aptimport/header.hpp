// The header of the image file (the first 16 bytes of line 0) as aptimport fills it: the time
// of line 0 to the half-second, the pass direction when known, the satellite's catalogue number
// as its element sets write it, and no time correction.
//
// +--------------------------------------------------------------------------------------------+
// | Years 1957-2056 only: the viewer finds the satellite's sets by two-digit epoch years, which |
// | name 1957-1999 and 2000-2056.                                                               |
// +--------------------------------------------------------------------------------------------+
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "apttess3/image_file.hpp"

namespace aptimport {

constexpr int kFirstYear = 1957, kLastYear = 2056;

// A time of line 0, UT, to the half-second.
struct StartTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, half_seconds = 0;  // half_seconds 0-119
};

bool IsRealDate(int year, int month, int day);
// "2022-02-04 15:30:12.5"
std::string StartTimeText(const StartTime& t);

// "YYYY-MM-DDTHH:MM:SS" with optional decimals of the second and an optional "Z", rounded to the
// nearest half-second (23:59:59.8 is the next day's 00:00:00). Throws platform::ProgramExit
// (code 1) for a malformed text, a date that does not exist and a year outside 1957-2056.
StartTime ParseStartTime(std::string_view text);
// The same range test for a time found elsewhere (a file name); `source` says where.
void CheckYearRange(const StartTime& t, std::string_view source);

// The catalogue number as five characters, as in columns 3-7 of an element set's line 1:
// 1-99999 with leading zeros, 100000-339999 in the Alpha-5 form (A0001 is 100001; letters
// without I and O), or a five-character Alpha-5 text as it stands. Nothing for anything else.
std::optional<std::string> CatalogueText(std::string_view number);

enum class Pass : char { kAscending = 'A', kDescending = 'D', kUnknown = 0 };

apttess3::ImageHeader MakeHeader(const StartTime& t, std::string_view catalogue, Pass pass);
// Writes the header into the first 16 bytes of line 0 (bytes 0 and 1 are left as they are).
void PutHeader(const apttess3::ImageHeader& h, uint8_t* line0);

}  // namespace aptimport
