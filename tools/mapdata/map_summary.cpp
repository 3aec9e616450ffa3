/*
 * Checks the records of a map in one pass and puts the findings into words. Summarise does not
 * throw over bad data: it adds a sentence to `problems` and goes on, and the tools take an empty
 * list as success. DescribeSummary prints the ranges only where the counts show that they were
 * set.
 */
#include "tools/mapdata/map_summary.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace mapdata {
namespace {

// Limits the out-of-range messages, which could otherwise run to one per record.
constexpr size_t kProblemsShownPerKind = 5;

std::string Degrees(int minutes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", minutes / 60.0);
  return text;
}

}  // namespace

MapSummary Summarise(std::span<const MapRecord> records, size_t trailing_bytes) {
  MapSummary s;
  s.records = records.size();
  s.trailing_bytes = trailing_bytes;
  size_t out_of_range = 0;
  bool drawn_any = false;
  for (size_t i = 0; i < records.size(); ++i) {
    const MapRecord& r = records[i];
    // The first record sets both ends; starting from the default zeros, codes 1 to 6 would show as
    // 0..6.
    if (i == 0) s.min_code = s.max_code = r.code;
    s.min_code = std::min<int>(s.min_code, r.code);
    s.max_code = std::max<int>(s.max_code, r.code);
    // A skipped record counts towards the code range but not towards the coordinates, which
    // describe only what is drawn.
    if (r.code < 1) {
      ++s.skipped;
      continue;
    }
    if (r.StartsLine()) {
      ++s.lines;
    } else {
      ++s.continuations;
      // drawn_any is set further down in this same step, so this is reported at most once, for the
      // first record drawn.
      if (!drawn_any) {
        s.problems.push_back("record " + std::to_string(i + 1) +
                             " continues a line that never started");
      }
    }
    if (!drawn_any) {
      s.min_lat_min = s.max_lat_min = r.lat_min;
      s.min_lon_min = s.max_lon_min = r.lon_min;
      drawn_any = true;
    }
    s.min_lat_min = std::min<int>(s.min_lat_min, r.lat_min);
    s.max_lat_min = std::max<int>(s.max_lat_min, r.lat_min);
    s.min_lon_min = std::min<int>(s.min_lon_min, r.lon_min);
    s.max_lon_min = std::max<int>(s.max_lon_min, r.lon_min);
    // The limits themselves, 5400 and 10800 minutes, are allowed. abs works on an int here, so
    // even -32768 has a positive counterpart.
    if (std::abs(r.lat_min) > kMaxLatitude_min || std::abs(r.lon_min) > kMaxLongitude_min) {
      // Counting goes on after the fifth message: eight bad records give five messages and then
      // the total of 8.
      if (++out_of_range <= kProblemsShownPerKind) {
        s.problems.push_back("record " + std::to_string(i + 1) + ": latitude " +
                             std::to_string(r.lat_min) + "', longitude " +
                             std::to_string(r.lon_min) + "' lies beyond +-90 or +-180 degrees");
      }
    }
  }
  if (out_of_range > kProblemsShownPerKind) {
    s.problems.push_back(std::to_string(out_of_range) + " records in all lie out of range");
  }
  if (trailing_bytes != 0) {
    s.problems.push_back("the file ends in " + std::to_string(trailing_bytes) +
                         " bytes that are no whole record");
  }
  return s;
}

std::string DescribeSummary(const std::string& name, const MapSummary& s) {
  // Whole records and trailing bytes add up to the size of the file: 3 records and 2 left-over
  // bytes make 20.
  std::string text = name + ": " + std::to_string(s.records) + " records (" +
                     std::to_string(s.records * kRecordBytes + s.trailing_bytes) + " bytes), " +
                     std::to_string(s.lines) + " lines";
  if (s.records > 0) {
    text += ", codes " + std::to_string(s.min_code) + ".." + std::to_string(s.max_code);
  }
  if (s.skipped > 0) text += ", " + std::to_string(s.skipped) + " skipped";
  if (s.lines + s.continuations > 0) {
    text += ", latitude " + Degrees(s.min_lat_min) + ".." + Degrees(s.max_lat_min) +
            ", longitude " + Degrees(s.min_lon_min) + ".." + Degrees(s.max_lon_min) + " (degrees)";
  }
  text += "\n";
  for (const std::string& p : s.problems) text += "  problem: " + p + "\n";
  return text;
}

}  // namespace mapdata
