// Lines read from a GMT multisegment text table, the form "gmt coast -M" dumps shorelines,
// rivers and borders in: a record "LON LAT" per point (degrees, blank-, tab- or comma-separated;
// further columns ignored), a line starting with '>' before each segment. A blank line or a
// NaN point also ends a segment; '#' lines are remarks.
#pragma once

#include <string_view>
#include <vector>

namespace mapdata {

struct GeoPoint {
  double lon_deg = 0;  // east positive, any value (normalised later)
  double lat_deg = 0;  // north positive, -90 .. 90
  friend auto operator<=>(const GeoPoint&, const GeoPoint&) = default;
};

using GeoLine = std::vector<GeoPoint>;

// Throws MapDataError "NAME line N: ..." for a record that is not two numbers or whose latitude
// lies beyond the poles. Segments without points are left out.
std::vector<GeoLine> ParseGmtDump(std::string_view text, std::string_view name);

// `lines` without those that also appear, point for point, in `remove` (each appearance removes
// one line). The map builder takes the shorelines of the big land masses out of all shorelines
// this way, so that the rest are the islands.
std::vector<GeoLine> RemoveLines(const std::vector<GeoLine>& lines,
                                 const std::vector<GeoLine>& remove);

}  // namespace mapdata
