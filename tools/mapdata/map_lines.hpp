// Lines of points in degrees turned into map records and back.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "tools/mapdata/gmt_dump.hpp"
#include "tools/mapdata/map_record.hpp"

namespace mapdata {

// A latitude/longitude box, edges included. A box whose east edge is less than its west edge or
// beyond 180 (170/-170 or 170/190) spans the date line; one 360 degrees wide or more takes all
// longitudes.
struct GeoBox {
  double west_deg = -180, east_deg = 180, south_deg = -90, north_deg = 90;
};

// "WEST/EAST/SOUTH/NORTH" in degrees, GMT's order; throws MapDataError for anything else
// (south above north, latitudes beyond the poles, a box of no width).
GeoBox ParseGeoBox(std::string_view text);

// The records of `lines`, in order:
// 1. longitudes are brought into -180 .. 180 degrees;
// 2. where a line steps across the date line (consecutive longitudes more than 180 degrees apart)
//    it is cut there: the piece before ends at the crossing point on one side (latitude
//    interpolated linearly in longitude), the piece after starts at the same point on the other
//    side, so no line is drawn the long way round the earth;
// 3. with a box, only what lies inside it is kept: a line that leaves the box ends on its edge
//    (the crossing point interpolated linearly), one that comes back starts anew on the edge;
// 4. every point is rounded to whole minutes of arc;
// 5. within a line, a point equal to the one before it is dropped;
// 6. the first point of each line gets kLineStartCode, every further point kLineContinueCode.
// A line that rounds to a single point stays as that point (a tiny island shows as a dot).
std::vector<MapRecord> RecordsFromLines(const std::vector<GeoLine>& lines,
                                        const std::optional<GeoBox>& box = std::nullopt);

// The lines of a map file in degrees, for drawing with other tools: a record with a start code
// begins a line, a continuation code adds to it (and begins one when none has begun), codes 0 and
// below are skipped.
std::vector<GeoLine> LinesFromRecords(std::span<const MapRecord> records);

}  // namespace mapdata
