// What a map file holds, and what is wrong with it: the checks of the map dumper and of the
// tests of the committed map files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/mapdata/map_record.hpp"

namespace mapdata {

struct MapSummary {
  size_t records = 0;
  size_t lines = 0;          // records with a start code
  size_t continuations = 0;  // records with codes 1 .. 5
  size_t skipped = 0;        // records with codes 0 and below
  int min_code = 0, max_code = 0;
  int min_lat_min = 0, max_lat_min = 0;  // over the records drawn (code 1 and above)
  int min_lon_min = 0, max_lon_min = 0;
  size_t trailing_bytes = 0;          // a cut-off record at the end of the file
  std::vector<std::string> problems;  // empty for a sound file; the first few of each kind
};

MapSummary Summarise(std::span<const MapRecord> records, size_t trailing_bytes = 0);

// "COAST.WDB: 4117 records (24702 bytes), 379 lines, codes 1..6, latitude 10.00..75.00,
// longitude -140.00..-40.00 (degrees)" and a line "  problem: ..." for each problem.
std::string DescribeSummary(const std::string& name, const MapSummary& summary);

}  // namespace mapdata
