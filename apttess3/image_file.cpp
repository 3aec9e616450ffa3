/*
 * Opens the image file afresh for each header read or write, with one-byte records, so that a seek
 * position is simply a byte offset, and closes it before returning. The line count needs no open
 * file: it comes from the file size alone.
 */
#include "apttess3/image_file.hpp"

namespace apttess3 {

using platform::RecordFile;

ImageHeader ReadImageHeader(const platform::FileSystem& files, std::string_view path) {
  RecordFile f(files, path, 1, RecordFile::Mode::kReadOnly);
  uint8_t b[header_byte::kHeaderEnd] = {};
  f.Seek(header_byte::kDay);
  // Each byte lands in b at its own file offset, so one set of constants serves for both; bytes 0
  // and 1 stay zero.
  f.Read(b + header_byte::kDay, header_byte::kHeaderEnd - header_byte::kDay);
  f.Close();
  ImageHeader h;
  h.day = b[header_byte::kDay];
  h.month = b[header_byte::kMonth];
  h.year_low = b[header_byte::kYearLow];
  h.year_high = b[header_byte::kYearHigh];
  h.minute = b[header_byte::kMinute];
  h.hour = b[header_byte::kHour];
  h.seconds_half_s = b[header_byte::kHalfSeconds];
  h.pass = b[header_byte::kPass];
  h.satellite.assign(reinterpret_cast<const char*>(b + header_byte::kSatellite), 5);
  h.correction_half_s = static_cast<int8_t>(b[header_byte::kCorrection]);
  return h;
}

void WriteHeaderBytes(const platform::FileSystem& files, std::string_view path, int offset,
                      const uint8_t* bytes, int count) {
  RecordFile f(files, path, 1, RecordFile::Mode::kReadWrite);
  f.Seek(offset);
  f.Write(bytes, static_cast<size_t>(count));
  f.Close();
}

std::string TryWriteHeaderBytes(const platform::FileSystem& files, std::string_view path,
                                int offset, const uint8_t* bytes, int count) {
  // Asked before opening, so that a read-only file gets its own message instead of an error code.
  if (files.IsReadOnly(path)) return "Read-only file: the header is unchanged";
  try {
    WriteHeaderBytes(files, path, offset, bytes, count);
  } catch (const platform::IoError& e) {
    return "I/O error " + std::to_string(e.code()) + ": the header is unchanged";
  }
  return {};
}

int32_t ImageLineCount(const platform::FileSystem& files, std::string_view path) {
  const auto size = files.Size(path);
  if (!size) return 0;
  // Whole division drops a partial last line: 2000 bytes give 2 lines.
  const int64_t lines = *size / kLineBytes;
  return lines > INT32_MAX ? INT32_MAX : static_cast<int32_t>(lines);
}

}  // namespace apttess3
