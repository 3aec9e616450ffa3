/*
 * Converts records to and from their stored bytes and moves whole files between disk and memory.
 * EncodeRecords and DecodeRecords mirror each other field by field, so a change to the order or
 * width of the fields must be made in both. Failed file calls end in a MapDataError that carries
 * the system's error text.
 */
#include "tools/mapdata/map_record.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace mapdata {
namespace {

// Shifting gives the same byte order on every machine: -2 becomes 0xFFFE and is stored as FE FF.
void PutInt16(std::vector<uint8_t>& out, int16_t value) {
  const auto bits = static_cast<uint16_t>(value);
  out.push_back(static_cast<uint8_t>(bits & 0xFF));
  out.push_back(static_cast<uint8_t>(bits >> 8));
}

int16_t GetInt16(const uint8_t* p) {
  return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

}  // namespace

std::vector<uint8_t> EncodeRecords(std::span<const MapRecord> records) {
  std::vector<uint8_t> out;
  out.reserve(records.size() * kRecordBytes);
  for (const MapRecord& r : records) {
    PutInt16(out, r.code);
    PutInt16(out, r.lat_min);
    PutInt16(out, r.lon_min);
  }
  return out;
}

std::vector<MapRecord> DecodeRecords(std::span<const uint8_t> bytes, size_t* trailing_bytes) {
  std::vector<MapRecord> records;
  records.reserve(bytes.size() / kRecordBytes);
  size_t at = 0;
  // 14 bytes give two records and leave 2 to report; the caller may pass null for that count.
  for (; at + kRecordBytes <= bytes.size(); at += kRecordBytes) {
    const uint8_t* p = bytes.data() + at;
    records.push_back({GetInt16(p), GetInt16(p + 2), GetInt16(p + 4)});
  }
  if (trailing_bytes) *trailing_bytes = bytes.size() - at;
  return records;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw MapDataError("cannot read " + path + ": " + std::strerror(errno));
  std::vector<uint8_t> bytes;
  uint8_t block[1 << 16];
  size_t n = 0;
  while ((n = std::fread(block, 1, sizeof block, f)) > 0)
    bytes.insert(bytes.end(), block, block + n);
  const bool failed = std::ferror(f) != 0;
  // Saved before fclose, which may overwrite errno.
  const int err = errno;
  std::fclose(f);
  if (failed) throw MapDataError("cannot read " + path + ": " + std::strerror(err));
  return bytes;
}

void WriteMapFile(const std::string& path, std::span<const MapRecord> records) {
  // Encoded before fopen, which empties an existing file, so running out of memory here leaves the
  // old map intact.
  const std::vector<uint8_t> bytes = EncodeRecords(records);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw MapDataError("cannot write " + path + ": " + std::strerror(errno));
  const bool written =
      bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  int err = errno;
  // Buffered bytes may reach the disk only now, so a full disk can show up here after fwrite
  // reported success.
  const bool closed = std::fclose(f) == 0;
  if (written && !closed) err = errno;
  if (!written || !closed) {
    std::remove(path.c_str());  // never leave a cut-off map behind
    throw MapDataError("cannot write " + path + ": " + std::strerror(err));
  }
}

}  // namespace mapdata
