// APT image files (*.RSA, *.RSB): lines of exactly 800 one-byte samples, 0 black to 255 white;
// the first 16 bytes of line 0 are also the header that gives the time of line 0 (the pass time),
// the pass direction, the satellite and a time correction. The viewer rewrites some header bytes
// in place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.hpp"

namespace apttess3 {

struct ImageHeader {
  uint8_t day = 0;             // byte 2, 1-31
  uint8_t month = 0;           // byte 3, 1-12
  uint8_t year_low = 0;        // byte 4
  uint8_t year_high = 0;       // byte 5: year = low + 256 x high
  uint8_t minute = 0;          // byte 6
  uint8_t hour = 0;            // byte 7
  uint8_t seconds_half_s = 0;  // byte 8, 0-119
  uint8_t pass = 0;            // byte 9: 'A' ascending, 'D' descending, else not yet known
  std::string satellite = std::string(5, ' ');  // bytes 10-14, the catalogue number as text
  int8_t correction_half_s = 0;                 // byte 15, image lines added to the pass time

  bool PassKnown() const { return pass == 'A' || pass == 'D'; }
};

namespace header_byte {
constexpr int kDay = 2, kMonth = 3, kYearLow = 4, kYearHigh = 5, kMinute = 6, kHour = 7,
              kHalfSeconds = 8, kPass = 9, kSatellite = 10, kCorrection = 15;
constexpr int kHeaderEnd = 16;
}  // namespace header_byte

constexpr int kLineBytes = 800;

// Reads bytes 2-15 (the file must hold at least 16 bytes; shorter files throw IoError 100).
ImageHeader ReadImageHeader(const platform::FileSystem& files, std::string_view path);
// Writes `count` bytes from `bytes` at byte `offset` of the file, in place.
void WriteHeaderBytes(const platform::FileSystem& files, std::string_view path, int offset,
                      const uint8_t* bytes, int count);
// The same for a change the user asked for: a read-only file (or one the write fails on) is left
// as it is, and the text returned says so; empty when the bytes were written.
std::string TryWriteHeaderBytes(const platform::FileSystem& files, std::string_view path,
                                int offset, const uint8_t* bytes, int count);
constexpr std::string_view kHeaderKeptNote = "(the change holds for this session)";
// Whole 800-byte lines in the file (0 when it is missing).
int32_t ImageLineCount(const platform::FileSystem& files, std::string_view path);

}  // namespace apttess3
