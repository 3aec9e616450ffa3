// The map files shipped in demo/apttess3: sound records, the demo's box, and outlines where
// the places named below lie (coordinates of the landmarks as published in gazetteers, rounded to
// the minute; the tolerances allow for GSHHG's low resolution, about 5 km).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "tools/mapdata/map_lines.hpp"
#include "tools/mapdata/map_record.hpp"
#include "tools/mapdata/map_summary.hpp"

namespace mapdata {
namespace {

// The box the demo files were cut to (MAPDATA.TXT): 140 W .. 40 W, 10 N .. 75 N, in minutes.
constexpr int kWest_min = -140 * 60, kEast_min = -40 * 60;
constexpr int kSouth_min = 10 * 60, kNorth_min = 75 * 60;
constexpr uintmax_t kMaxFileBytes = 500 * 1024;

std::string DemoPath(const std::string& name) {
  return std::string(ORBKIT_SOURCE_DIR) + "/demo/apttess3/" + name;
}

std::vector<MapRecord> DemoRecords(const std::string& name) {
  size_t trailing = 0;
  std::vector<MapRecord> r = DecodeRecords(ReadFileBytes(DemoPath(name)), &trailing);
  EXPECT_EQ(trailing, 0u) << name;
  return r;
}

struct Place {
  const char* name;
  double lat_deg, lon_deg;
};

// Distance in minutes of arc (nautical miles) from a place to the nearest outline, on a plane
// tangent at the place: good to a fraction of a minute over the tens of minutes tested here.
double DistanceToOutlines_min(const std::vector<GeoLine>& lines, const Place& p) {
  const double east_scale = std::cos(p.lat_deg * M_PI / 180.0);
  auto to_plane = [&](const GeoPoint& g) {
    return std::pair{(g.lon_deg - p.lon_deg) * east_scale * 60.0, (g.lat_deg - p.lat_deg) * 60.0};
  };
  double best = 1e9;
  for (const GeoLine& line : lines) {
    for (size_t i = 0; i < line.size(); ++i) {
      const auto [ax, ay] = to_plane(line[i]);
      const auto [bx, by] = to_plane(i + 1 < line.size() ? line[i + 1] : line[i]);
      const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
      const double t = len2 > 0 ? std::clamp(-(ax * dx + ay * dy) / len2, 0.0, 1.0) : 0.0;
      best = std::min(best, std::hypot(ax + t * dx, ay + t * dy));
    }
  }
  return best;
}

struct DemoFile {
  const char* name;
  size_t min_records;
  std::vector<Place> on_outline;  // within kNear_min of an outline of this file
  std::vector<Place> far_away;    // farther than kFar_min from every outline of this file
};
constexpr double kNear_min = 10.0;
constexpr double kFar_min = 60.0;

const DemoFile kDemoFiles[] = {
    {"COAST.WDB",
     1000,
     {{"Cape Mendocino", 40.44, -124.41},
      {"Point Conception", 34.45, -120.47},
      {"Cabo San Lucas", 22.88, -109.90},
      {"Cape Sable, Florida", 25.12, -81.08}},
     // The islands are in ISLAND.WDB, not here.
     {{"Havana, Cuba", 23.13, -82.38}, {"Cape Farewell, Greenland", 59.77, -43.92}}},
    {"ISLAND.WDB",
     1000,
     {{"Havana, Cuba", 23.13, -82.38},
      {"St. John's, Newfoundland", 47.57, -52.72},
      {"Cape Farewell, Greenland", 59.77, -43.92}},
     // Mainland capes with no island of any size off them.
     {{"Cape Mendocino", 40.44, -124.41}, {"Cape Blanco", 42.84, -124.56}}},
    {"LAKE.WDB",
     1000,
     {{"Cleveland on Lake Erie", 41.50, -81.70}, {"Chicago on Lake Michigan", 41.88, -87.62}},
     {{"Cape Mendocino", 40.44, -124.41}}},
    {"RIVER.WDB",
     1000,
     {{"the Mississippi at St. Louis", 38.62, -90.20}, {"Cairo, Illinois", 37.00, -89.17}},
     {}},
    {"STATES.WDB",
     1000,
     {{"Four Corners", 37.00, -109.05}, {"Ohio-Indiana line at Richmond", 39.83, -84.82}},
     {}},
    {"COUNTRY.PNT",
     100,
     {{"49th parallel at 100 W", 49.00, -100.00}, {"El Paso / Ciudad Juarez", 31.75, -106.48}},
     {{"Four Corners", 37.00, -109.05}}},
};

TEST(DemoMaps, FilesAreSoundAndInsideTheBox) {
  for (const DemoFile& f : kDemoFiles) {
    SCOPED_TRACE(f.name);
    const uintmax_t bytes = std::filesystem::file_size(DemoPath(f.name));
    EXPECT_EQ(bytes % kRecordBytes, 0u);
    EXPECT_LT(bytes, kMaxFileBytes);
    const std::vector<MapRecord> records = DemoRecords(f.name);
    ASSERT_GE(records.size(), f.min_records);
    const MapSummary s = Summarise(records);
    EXPECT_TRUE(s.problems.empty()) << DescribeSummary(f.name, s);
    EXPECT_EQ(records.front().code, kLineStartCode);
    size_t bad_code = 0, outside = 0;
    for (const MapRecord& r : records) {
      if (r.code != kLineStartCode && r.code != kLineContinueCode) ++bad_code;
      if (r.lat_min < kSouth_min || r.lat_min > kNorth_min || r.lon_min < kWest_min ||
          r.lon_min > kEast_min) {
        ++outside;
      }
    }
    EXPECT_EQ(bad_code, 0u);
    EXPECT_EQ(outside, 0u);
    // As the builder writes them: no repeated points, nothing that would change on a rebuild
    // from the file's own lines.
    EXPECT_EQ(RecordsFromLines(LinesFromRecords(records)), records);
  }
}

TEST(DemoMaps, OutlinesPassWhereThePlacesAre) {
  for (const DemoFile& f : kDemoFiles) {
    SCOPED_TRACE(f.name);
    const std::vector<GeoLine> lines = LinesFromRecords(DemoRecords(f.name));
    for (const Place& p : f.on_outline) {
      EXPECT_LT(DistanceToOutlines_min(lines, p), kNear_min) << p.name;
    }
    for (const Place& p : f.far_away) {
      EXPECT_GT(DistanceToOutlines_min(lines, p), kFar_min) << p.name;
    }
  }
}

}  // namespace
}  // namespace mapdata
