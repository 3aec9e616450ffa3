// The viewer's map files (COAST.WDB, ISLAND.WDB, LAKE.WDB, RIVER.WDB, STATES.WDB, COUNTRY.PNT):
// 6-byte records and nothing else, each three 16-bit signed little-endian numbers:
//   code       1..5 the point continues the current line, 6 and above it starts a new one,
//              0 and below the record is skipped
//   latitude   minutes of arc, north positive
//   longitude  minutes of arc, east positive
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace mapdata {

constexpr size_t kRecordBytes = 6;
constexpr int16_t kLineStartCode = 6;     // what the builder writes for the first point of a line
constexpr int16_t kLineContinueCode = 1;  // ... and for every further point
constexpr int kMaxLatitude_min = 90 * 60;
constexpr int kMaxLongitude_min = 180 * 60;

struct MapRecord {
  int16_t code = 0;
  int16_t lat_min = 0;  // minutes of arc
  int16_t lon_min = 0;  // minutes of arc
  friend bool operator==(const MapRecord&, const MapRecord&) = default;

  bool StartsLine() const { return code >= kLineStartCode; }
  bool ContinuesLine() const { return code >= 1 && code < kLineStartCode; }
};

// Read and write failures, bad input text; the message names the file or line.
class MapDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::vector<uint8_t> EncodeRecords(std::span<const MapRecord> records);
// Whole records only; bytes after the last whole record are counted in `trailing_bytes`.
std::vector<MapRecord> DecodeRecords(std::span<const uint8_t> bytes, size_t* trailing_bytes);

// Throw MapDataError naming `path` when the file cannot be read or written.
std::vector<uint8_t> ReadFileBytes(const std::string& path);
void WriteMapFile(const std::string& path, std::span<const MapRecord> records);

}  // namespace mapdata
