/*
 * Turns lines in degrees into records of whole minutes, and records back into lines.
 * RecordsFromLines sends each line through SplitAtDateLine and, when there is a box, through
 * ClipPiece for each rectangle; rounding comes last, so cuts are worked out at full precision.
 * Splitting has to come first because clipping treats longitude as a plain axis from -180 to 180.
 */
#include "tools/mapdata/map_lines.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace mapdata {
namespace {

constexpr double kMinutesPerDegree = 60.0;

// fmod keeps the sign of its first operand, hence the added turn: -190 gives -10, then 350, then
// 170. A value from outside the range that falls on the date line comes out as -180, as 540 does.
double NormalisedLongitude(double lon_deg) {
  if (lon_deg >= -180.0 && lon_deg <= 180.0) return lon_deg;  // keeps +180 as it is
  double lon = std::fmod(lon_deg + 180.0, 360.0);
  if (lon < 0) lon += 360.0;
  return lon - 180.0;
}

// Step 2: the pieces of one line that do not cross the date line.
std::vector<GeoLine> SplitAtDateLine(const GeoLine& line) {
  // One empty piece to begin with keeps back() valid; a line without points comes out as that
  // empty piece and yields no records.
  std::vector<GeoLine> pieces(1);
  for (GeoPoint p : line) {
    p.lon_deg = NormalisedLongitude(p.lon_deg);
    if (!pieces.back().empty()) {
      const GeoPoint& a = pieces.back().back();
      const double step_deg = p.lon_deg - a.lon_deg;
      // From 170 east, latitude 10, to -170, latitude 20, the step is -340 and the unwrapped
      // longitude 190. The edge is 180, t is 10 / 20 = 0.5, and the cut lies at latitude 15 on
      // both sides.
      if (std::fabs(step_deg) > 180.0) {
        // The same step the short way round, beyond +-180.
        const double unwrapped_deg = p.lon_deg - std::copysign(360.0, step_deg);
        // Here the two points share a meridian, and the division for t below would be by zero.
        if (unwrapped_deg == a.lon_deg) {
          p.lon_deg = a.lon_deg;  // -180 after +180 (or the reverse): stay on this side
        } else {
          const double edge_deg = unwrapped_deg > a.lon_deg ? 180.0 : -180.0;
          const double t = (edge_deg - a.lon_deg) / (unwrapped_deg - a.lon_deg);
          // `a` refers into the current piece, so this must be computed before the push_back
          // below, which may move the points.
          const double cross_lat_deg = a.lat_deg + t * (p.lat_deg - a.lat_deg);
          pieces.back().push_back({edge_deg, cross_lat_deg});
          pieces.push_back({{-edge_deg, cross_lat_deg}});
        }
      }
    }
    // If p lies on the date line itself, a new piece can begin with the same point twice;
    // RecordsFromLines drops the repeat.
    pieces.back().push_back(p);
  }
  return pieces;
}

struct Rectangle {
  double west_deg, east_deg, south_deg, north_deg;  // west <= east, all within -180 .. 180
};

// The box as one or two rectangles that do not cross the date line.
std::vector<Rectangle> Rectangles(const GeoBox& box) {
  double width_deg = box.east_deg - box.west_deg;
  // For 170/-170 the difference is -340, which becomes a width of 20 degrees.
  if (width_deg <= 0) width_deg += 360.0;
  if (width_deg >= 360.0) return {{-180.0, 180.0, box.south_deg, box.north_deg}};
  double west_deg = NormalisedLongitude(box.west_deg);
  // With the west edge at -180, a box 180/-170 is one rectangle instead of a strip of no width at
  // 180 plus a second one.
  if (west_deg == 180.0) west_deg = -180.0;
  const double east_deg = west_deg + width_deg;
  if (east_deg <= 180.0) return {{west_deg, east_deg, box.south_deg, box.north_deg}};
  // 170/-170 has its east edge at 190 here and becomes 170..180 and -180..-170.
  return {{west_deg, 180.0, box.south_deg, box.north_deg},
          {-180.0, east_deg - 360.0, box.south_deg, box.north_deg}};
}

bool Inside(const GeoPoint& p, const Rectangle& r) {
  return p.lon_deg >= r.west_deg && p.lon_deg <= r.east_deg && p.lat_deg >= r.south_deg &&
         p.lat_deg <= r.north_deg;
}

// Liang and Barsky's clipping of the segment a-b to the rectangle; false when nothing is left.
// An end inside stays exactly as it was, so clipped pieces of one line still join.
bool ClipSegment(GeoPoint& a, GeoPoint& b, const Rectangle& r, bool& b_cut) {
  const double dx = b.lon_deg - a.lon_deg, dy = b.lat_deg - a.lat_deg;
  // Each edge limits t, the share of the way from a to b. A negative p means the segment enters
  // across that edge and raises t0, a positive one that it leaves and lowers t1. Going from
  // longitude 0 to 20 with the west edge at 5, p is -20 and q is -5, so t0 becomes 0.25 and the
  // part starts at 5.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.lon_deg - r.west_deg, r.east_deg - a.lon_deg, a.lat_deg - r.south_deg,
                       r.north_deg - a.lat_deg};
  double t0 = 0.0, t1 = 1.0;
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this edge: there is no crossing to divide for, and it is either
    // wholly beyond the edge or not limited by it.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
    } else if (p[i] < 0.0) {
      t0 = std::max(t0, q[i] / p[i]);
    } else {
      t1 = std::min(t1, q[i] / p[i]);
    }
  }
  if (t0 > t1) return false;
  auto on_edge = [&](double t) {
    // The clamp takes off rounding errors, so a cut point never lies just outside the box.
    return GeoPoint{std::clamp(a.lon_deg + t * dx, r.west_deg, r.east_deg),
                    std::clamp(a.lat_deg + t * dy, r.south_deg, r.north_deg)};
  };
  const GeoPoint start = t0 > 0.0 ? on_edge(t0) : a;
  b_cut = t1 < 1.0;
  // on_edge reads `a` by reference, so b has to be cut before `a` is overwritten.
  if (b_cut) b = on_edge(t1);
  a = start;
  return true;
}

// Step 3: the parts of one piece that lie inside the rectangle.
void ClipPiece(const GeoLine& piece, const Rectangle& r, std::vector<GeoLine>& out) {
  // A lone point has no segment to clip, so the loop below would lose it.
  if (piece.size() == 1) {
    if (Inside(piece[0], r)) out.push_back(piece);
    return;
  }
  GeoLine current;
  auto flush = [&] {
    if (!current.empty()) out.push_back(std::move(current));
    current.clear();
  };
  for (size_t i = 0; i + 1 < piece.size(); ++i) {
    GeoPoint a = piece[i], b = piece[i + 1];
    bool b_cut = false;
    if (!ClipSegment(a, b, r, b_cut)) {
      flush();
      continue;
    }
    // An uncut start equals the end pushed before it exactly, and the part goes on. A differing
    // start means the line has come back into the box, so a new part begins.
    if (current.empty() || current.back() != a) {
      flush();
      current.push_back(a);
    }
    current.push_back(b);
    if (b_cut) flush();
  }
  flush();
}

// lround takes halves away from zero. Longitudes reach at most 10800 after the split and fit 16
// bits; latitudes are not checked here, so the caller must keep them within the poles, as
// ParseGmtDump does.
int16_t Minutes(double deg) { return static_cast<int16_t>(std::lround(deg * kMinutesPerDegree)); }

}  // namespace

GeoBox ParseGeoBox(std::string_view text) {
  double v[4] = {};
  std::string_view rest = text;
  for (int i = 0; i < 4; ++i) {
    // The last field takes all that remains, so a fifth number fails because the slash before it
    // is not part of a number.
    const size_t slash = i < 3 ? rest.find('/') : rest.size();
    const std::string_view field = rest.substr(0, slash);
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v[i]);
    if (ec != std::errc() || end != field.data() + field.size() || field.empty() ||
        !std::isfinite(v[i]) || (i < 3 && slash == std::string_view::npos)) {
      throw MapDataError("the box \"" + std::string(text) +
                         "\" is not WEST/EAST/SOUTH/NORTH in degrees");
    }
    rest.remove_prefix(i < 3 ? slash + 1 : rest.size());
  }
  const GeoBox box{v[0], v[1], v[2], v[3]};
  if (box.south_deg < -90.0 || box.north_deg > 90.0 || box.south_deg >= box.north_deg) {
    throw MapDataError("the box \"" + std::string(text) +
                       "\" needs -90 <= SOUTH < NORTH <= 90 degrees");
  }
  // Rectangles would read a width of zero as a full turn and keep every longitude.
  if (box.west_deg == box.east_deg) {
    throw MapDataError("the box \"" + std::string(text) + "\" has no width");
  }
  return box;
}

std::vector<MapRecord> RecordsFromLines(const std::vector<GeoLine>& lines,
                                        const std::optional<GeoBox>& box) {
  const std::vector<Rectangle> rectangles = box ? Rectangles(*box) : std::vector<Rectangle>{};
  std::vector<GeoLine> pieces;
  for (const GeoLine& line : lines) {
    for (GeoLine& whole : SplitAtDateLine(line)) {
      if (!box) {
        pieces.push_back(std::move(whole));
      } else {
        for (const Rectangle& r : rectangles) ClipPiece(whole, r, pieces);
      }
    }
  }
  std::vector<MapRecord> records;
  for (const GeoLine& piece : pieces) {
    const size_t first = records.size();
    for (const GeoPoint& p : piece) {
      const MapRecord r{kLineContinueCode, Minutes(p.lat_deg), Minutes(p.lon_deg)};
      // The comparison uses rounded minutes and stays within the piece: a line that starts where
      // the previous one ended keeps its first point.
      const bool repeated = records.size() > first && records.back().lat_min == r.lat_min &&
                            records.back().lon_min == r.lon_min;
      if (!repeated) records.push_back(r);
    }
    if (records.size() > first) records[first].code = kLineStartCode;
  }
  return records;
}

std::vector<GeoLine> LinesFromRecords(std::span<const MapRecord> records) {
  std::vector<GeoLine> lines;
  for (const MapRecord& r : records) {
    if (r.code < 1) continue;
    if (r.StartsLine() || lines.empty()) lines.emplace_back();
    // GeoPoint takes the longitude first, while the record stores the latitude first.
    lines.back().push_back({r.lon_min / kMinutesPerDegree, r.lat_min / kMinutesPerDegree});
  }
  return lines;
}

}  // namespace mapdata
