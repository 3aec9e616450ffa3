#include "tools/mapdata/map_lines.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tools/mapdata/gmt_dump.hpp"

namespace mapdata {

void PrintTo(const MapRecord& r, std::ostream* os) {
  *os << "{" << r.code << ", " << r.lat_min << ", " << r.lon_min << "}";
}

namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

std::string ReadFixture(const char* name) {
  std::ifstream in(std::string(ORBKIT_SOURCE_DIR) + "/tools/mapdata/tests/data/" + name,
                   std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Records of data/sample_dump.txt, worked out by hand: minutes = round(degrees x 60).
TEST(MapLines, SampleDumpGivesTheHandWorkedRecords) {
  const std::vector<GeoLine> lines = ParseGmtDump(ReadFixture("sample_dump.txt"), "sample");
  ASSERT_EQ(lines.size(), 8u);  // six headed segments; the NaN and the blank line add two
  const MapRecord expected[] = {
      // -84.0833333333 x 60 = -5045.0, 39.7833333333 x 60 = 2387.0 (the viewer's home).
      {6, 2387, -5045},
      // (-84.0836, 39.7836) rounds to the same minute and is dropped; so is (-84.500004, ...).
      {1, 2400, -5070},
      {1, 2430, -5115},  // the third column is ignored
      // 10.0083 x 60 = 600.498 -> 600, 45.0091 x 60 = 2700.546 -> 2701; 370.5 and -349 degrees
      // east are 10.5 and 11.
      {6, 2701, 600},
      {1, 2730, 630},
      {1, 2760, 660},
      // 179.5 -> -179.5 crosses at half the step: latitude 10.5 (630'), on both sides.
      {6, 600, 10770},
      {1, 630, 10800},
      {6, 630, -10800},
      {1, 660, -10770},
      {1, 720, -10740},
      // -179.75 -> 179.25 (one degree west) crosses after a quarter: latitude -20.25 (-1215').
      {6, -1200, -10785},
      {1, -1215, -10800},
      {6, -1215, 10800},
      {1, -1260, 10755},
      // +180 then -180: one meridian, the line stays on the +180 side; the step on to -179.5 then
      // crosses at the point itself, which starts the new line on the -180 side.
      {6, 1800, 10800},
      {1, 1860, 10800},
      {6, 1860, -10800},
      {1, 1860, -10770},
      // The tiny island near the south pole is one point: -89.999 and -89.998 are both -5400'.
      {6, -5400, -3600},
      // After the NaN record and after the blank line: new lines.
      {6, 120, 60},
      {6, -150, 90},
  };
  EXPECT_THAT(RecordsFromLines(lines), ElementsAreArray(expected));
}

// Box cuts worked out by hand: the crossing points lie on the edges, at the stated fractions.
TEST(MapLines, BoxKeepsWhatLiesInsideAndEndsLinesOnItsEdges) {
  const GeoBox box = ParseGeoBox("-10/20/40/60");
  const std::vector<GeoLine> lines = {
      // In through the south edge at (0, 40), out through the north edge at (10, 60), back in
      // at (15, 60).
      {{0, 30}, {0, 50}, {10, 50}, {10, 70}, {15, 70}, {15, 50}},
      // A diagonal that meets the west edge half way: (-10, 50).
      {{-20, 40}, {0, 60}},
      {{5, 45}},   // a point inside
      {{25, 45}},  // and one outside
      {{25, 45}, {30, 50}},
  };
  const MapRecord expected[] = {
      {6, 2400, 0},   {1, 3000, 0},    {1, 3000, 600}, {1, 3600, 600}, {6, 3600, 900},
      {1, 3000, 900}, {6, 3000, -600}, {1, 3600, 0},   {6, 2700, 300},
  };
  EXPECT_THAT(RecordsFromLines(lines, box), ElementsAreArray(expected));

  // A box across the date line, written either way. The line is cut at 180 (latitude 1, half
  // way) and at the box's west edge 170.
  const std::vector<GeoLine> pacific = {{{165, 0}, {175, 0}, {-175, 2}}, {{160, 0}}, {{-160, 0}}};
  const MapRecord expected_pacific[] = {
      {6, 0, 10200}, {1, 0, 10500}, {1, 60, 10800}, {6, 60, -10800}, {1, 120, -10500},
  };
  EXPECT_THAT(RecordsFromLines(pacific, ParseGeoBox("170/-170/-10/10")),
              ElementsAreArray(expected_pacific));
  EXPECT_THAT(RecordsFromLines(pacific, ParseGeoBox("170/190/-10/10")),
              ElementsAreArray(expected_pacific));

  // The whole world cuts nothing.
  const std::vector<GeoLine> sample = ParseGmtDump(ReadFixture("sample_dump.txt"), "sample");
  EXPECT_EQ(RecordsFromLines(sample, ParseGeoBox("-180/180/-90/90")), RecordsFromLines(sample));
  EXPECT_EQ(RecordsFromLines(sample, ParseGeoBox("0/360/-90/90")), RecordsFromLines(sample));
}

TEST(MapLines, BadBoxes) {
  for (const char* text : {"1/2/3", "a/b/c/d", "1/2/3/4/5", "0/10/50/40", "0/10/-95/0", "5/5/0/10",
                           "0/10//20", "0/10/0/nan"}) {
    EXPECT_THROW(ParseGeoBox(text), MapDataError) << text;
  }
  const GeoBox b = ParseGeoBox("-140/-40/10/75");
  EXPECT_EQ(b.west_deg, -140);
  EXPECT_EQ(b.east_deg, -40);
  EXPECT_EQ(b.south_deg, 10);
  EXPECT_EQ(b.north_deg, 75);
}

TEST(MapLines, TextDetails) {
  // CR LF line ends, points before any header, a remark inside a segment.
  const std::vector<GeoLine> lines = ParseGmtDump("1 2\r\n# remark\r\n3 4\r\n>\r\n5 6\r\n", "t");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (GeoLine{{1, 2}, {3, 4}}));
  EXPECT_EQ(lines[1], (GeoLine{{5, 6}}));
  EXPECT_TRUE(ParseGmtDump("> header only\n>\n\n", "t").empty());
}

TEST(MapLines, BadRecordsNameTheirLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"> x\n10 abc\n", "t line 2: expected a longitude and a latitude in degrees (\"10 abc\")"},
      {"10\n", "t line 1: expected a longitude and a latitude"},
      {"1 2\n10 90.5\n", "t line 2: the latitude lies beyond the poles"},
      {"inf 10\n", "t line 1: the longitude is not finite"},
      {"10 20x\n", "t line 1: expected"},
  };
  for (const auto& c : cases) {
    try {
      ParseGmtDump(c.text, "t");
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const MapDataError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
  }
}

TEST(MapLines, RemoveLinesTakesOutEachAppearanceOnce) {
  const GeoLine a{{1, 1}, {2, 2}}, b{{3, 3}, {4, 4}}, c{{5, 5}}, d{{6, 6}};
  const GeoLine a_reversed{{2, 2}, {1, 1}};
  EXPECT_EQ(RemoveLines({a, b, a, c, a_reversed}, {a, c, d}),
            (std::vector<GeoLine>{b, a, a_reversed}));
}

TEST(MapLines, LinesFromRecordsReadsWhatTheViewerDraws) {
  const MapRecord records[] = {
      {1, 60, 120},   // a continuation with no line begun begins one
      {0, 0, 0},      // skipped
      {9, 600, -60},  // any code of 6 and above starts a line
      {-2, 1, 1},     // skipped
      {5, 630, -90},
  };
  const std::vector<GeoLine> lines = LinesFromRecords(records);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (GeoLine{{2.0, 1.0}}));
  EXPECT_EQ(lines[1], (GeoLine{{-1.0, 10.0}, {-1.5, 10.5}}));
  // The builder's own records come back unchanged.
  const std::vector<MapRecord> built =
      RecordsFromLines(ParseGmtDump(ReadFixture("sample_dump.txt"), "sample"));
  EXPECT_EQ(RecordsFromLines(LinesFromRecords(built)), built);
}

}  // namespace
}  // namespace mapdata
