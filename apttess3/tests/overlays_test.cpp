// Map files and the drawing of outlines, the grid and the home marker over a registered picture
// (the demo pass on the 640 x 480 screen, lines 480-959).
#include "apttess3/overlays.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "apttess3/constants.hpp"
#include "apttess3/picture.hpp"
#include "apttess3/tests/demo_pass.hpp"
#include "platform/framebuffer.hpp"

namespace apttess3 {
namespace {

namespace fs = std::filesystem;

using testing::kDemoDay;
using testing::kDemoLine1;
using testing::kDemoLine2;
using testing::kDemoStart_min;

class Overlays : public ::testing::Test {
 protected:
  void SetUp() override { Start(""); }

  void Start(const std::string& keys) {
    platform::HeadlessOptions options;
    options.keys = keys;
    platform_ = platform::Platform::Headless(options);
    auto device = std::make_unique<platform::Framebuffer>();
    fb_ = device.get();
    platform_->SetGraphics(std::move(device));
    v_ = std::make_unique<ViewerState>(*platform_);
    v_->view.mode = 2;
    OpenGraphics(*v_);
    v_->mapping = SetUpScreenMapping(0, 480, false, 639, 479);
    SetUpOrbitFromSet(v_->reg, kDemoLine1, kDemoLine2, kDemoDay, kDemoStart_min, v_->mapping);
    v_->bounds = ComputeBounds(v_->reg, v_->mapping);
    file_ = fs::temp_directory_path() / ("apttess3_map_" + std::to_string(::getpid()) + ".WDB");
  }
  void TearDown() override { fs::remove(file_); }

  // A record at the place seen at screen point (x, y), in whole minutes of arc.
  MapRecord At(int code, int x, int y) {
    const GeodeticPoint g =
        ImageToEarth(v_->reg, ScreenToLine(v_->mapping, y), ScreenToPixel(v_->mapping, x));
    return {static_cast<int16_t>(code),
            static_cast<int16_t>(std::lround(shared::Degrees(g.lat_rad) * 60)),
            static_cast<int16_t>(std::lround(shared::Degrees(g.lon_rad) * 60))};
  }
  void Screen(const MapRecord& r, int& x, int& y) {
    ASSERT_TRUE(EarthToScreen(*v_, r.latitude_arcmin / 60.0, r.longitude_arcmin / 60.0, x, y));
  }
  uint8_t Pixel(int x, int y) const { return fb_->GetPixel(x, y); }
  int Lit() const {
    int n = 0;
    for (int i = 0; i < fb_->width() * fb_->height(); ++i) n += fb_->pixels()[i] != 0;
    return n;
  }
  void Draw(const std::vector<MapRecord>& records) {
    bool abort = false;
    DrawMapRecords(*v_, records, 255, abort);
  }

  std::unique_ptr<platform::Platform> platform_;
  platform::Framebuffer* fb_ = nullptr;
  std::unique_ptr<ViewerState> v_;
  fs::path file_;
};

TEST_F(Overlays, RecordsAreLittleEndianAndAPartialRecordIsIgnored) {
  // code 6, 39 deg 47' N (2387), 84 deg 05' W (-5045); code -1; then 4 stray bytes.
  const unsigned char bytes[] = {6, 0, 0x53, 0x09, 0x4B, 0xEC, 0xFF, 0xFF, 1, 0, 2, 0, 9, 9, 9, 9};
  std::ofstream(file_, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
  bool found = false;
  const std::vector<MapRecord> r = ReadMapFile(platform_->files, file_.string(), found);
  ASSERT_TRUE(found);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].code, 6);
  EXPECT_EQ(r[0].latitude_arcmin, 2387);
  EXPECT_EQ(r[0].longitude_arcmin, -5045);
  EXPECT_EQ(r[1].code, -1);
  EXPECT_EQ(r[1].latitude_arcmin, 1);
  EXPECT_EQ(r[1].longitude_arcmin, 2);
}

TEST_F(Overlays, MissingFileDrawsNothing) {
  bool abort = false;
  DrawMapFile(*v_, "NO_SUCH.WDB", 255, abort);
  EXPECT_EQ(Lit(), 0);
  EXPECT_FALSE(abort);
}

TEST_F(Overlays, NewOutlineIsNotJoinedToThePreviousOne) {
  const MapRecord a = At(6, 100, 100), b = At(1, 200, 100), c = At(6, 200, 300),
                  d = At(1, 300, 300);
  Draw({a, b, c, d});
  int ax, ay, bx, by, cx, cy, dx, dy;
  Screen(a, ax, ay), Screen(b, bx, by), Screen(c, cx, cy), Screen(d, dx, dy);
  EXPECT_EQ(Pixel((ax + bx) / 2, (ay + by) / 2), 255);  // a-b joined
  EXPECT_EQ(Pixel((cx + dx) / 2, (cy + dy) / 2), 255);  // c-d joined
  EXPECT_EQ(Pixel(cx, cy), 255);
  EXPECT_EQ(Pixel((bx + cx) / 2, (by + cy) / 2), 0);  // b and c are not
}

TEST_F(Overlays, RecordsWithCodeZeroOrBelowChangeNothing) {
  const MapRecord a = At(6, 100, 100), b = At(1, 200, 150);
  Draw({a, {0, 0, 0}, {-5, 32767, -32768}, b});
  int ax, ay, bx, by;
  Screen(a, ax, ay), Screen(b, bx, by);
  EXPECT_EQ(Pixel((ax + bx) / 2, (ay + by) / 2), 255);
}

TEST_F(Overlays, PointOnABoundLiftsThePen) {
  const MapRecord a = At(6, 100, 100), b = At(1, 300, 120);
  const MapRecord on_bound{1, static_cast<int16_t>(v_->bounds.max_latitude_deg * 60),
                           a.longitude_arcmin};
  Draw({a, on_bound, b});
  int ax, ay, bx, by;
  Screen(a, ax, ay), Screen(b, bx, by);
  EXPECT_EQ(Pixel(ax, ay), 255);
  EXPECT_EQ(Pixel(bx, by), 255);
  EXPECT_EQ(Pixel((ax + bx) / 2, (ay + by) / 2), 0);
}

// Bounds may run past +-180 degrees (a picture at the date line): a point is inside when it is
// one turn lower or higher. Here the demo picture's bounds are shifted by a turn either way.
TEST_F(Overlays, LongitudesAreTriedATurnLowerAndHigher) {
  const MapRecord a = At(6, 100, 100), b = At(1, 200, 100);
  int ax, ay, bx, by;
  Screen(a, ax, ay), Screen(b, bx, by);
  const GroundBounds plain = v_->bounds;
  for (const int turn : {-360, 360}) {
    v_->bounds.min_longitude_deg = static_cast<int16_t>(plain.min_longitude_deg + turn);
    v_->bounds.max_longitude_deg = static_cast<int16_t>(plain.max_longitude_deg + turn);
    fb_->ClearDevice();
    Draw({a, b});
    EXPECT_EQ(Pixel((ax + bx) / 2, (ay + by) / 2), 255) << turn;
  }
}

// APT pixel 0 is screen column 3: a line from the picture towards column 1 ends there.
TEST_F(Overlays, LinesEndAtTheEdgeOfTheSwath) {
  const MapRecord a = At(6, 50, 100), b = At(1, 1, 104);
  int ax, ay, bx, by;
  Screen(a, ax, ay), Screen(b, bx, by);
  ASSERT_LT(bx, 3);
  Draw({a, b});
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 3; ++x) ASSERT_EQ(Pixel(x, y), 0) << x << " " << y;
  }
  int at_edge = 0;
  for (int y = 95; y <= 110; ++y) at_edge += Pixel(3, y) == 255;
  EXPECT_EQ(at_edge, 1);
  EXPECT_EQ(Pixel(ax, ay), 255);
}

TEST_F(Overlays, WildCoordinatesAreOutsideTheBounds) {
  Draw({{6, 32767, 32767}, {1, -32768, -32768}, {1, 30000, 0}, {1, 0, 30000}, {7, -5400, 10800}});
  EXPECT_EQ(Lit(), 0);
}

TEST_F(Overlays, EscStopsAfterTheCurrentRecordAndSkipsTheOtherFiles) {
  Start("<After:0> <Esc>");
  const MapRecord a = At(6, 100, 100), b = At(1, 200, 100);
  bool abort = false;
  DrawMapRecords(*v_, {a, b}, 255, abort);
  EXPECT_TRUE(abort);
  int ax, ay;
  Screen(a, ax, ay);
  EXPECT_EQ(Pixel(ax, ay), 255);
  EXPECT_EQ(Lit(), 1);  // only a
}

TEST_F(Overlays, HomeMarkerTwiceRemovesIt) {
  DrawHomeMarker(*v_);
  int x, y;
  ASSERT_TRUE(EarthToScreen(*v_, kHomeLatitude_deg, kHomeLongitude_deg, x, y));
  EXPECT_EQ(Pixel(x - 2, y - 2), 200);
  EXPECT_EQ(Pixel(x + 2, y + 2), 200);
  EXPECT_EQ(Pixel(x, y), 0);
  EXPECT_EQ(Lit(), 16);  // the 5 x 5 square's outline
  DrawHomeMarker(*v_);
  EXPECT_EQ(Lit(), 0);
}

TEST_F(Overlays, GridCrossesOnEveryFifthDegree) {
  DrawGrid(*v_);
  int x, y;
  ASSERT_TRUE(EarthToScreen(*v_, 40, -85, x, y));
  ASSERT_TRUE(x > 2 && x < 637 && y > 2 && y < 477);
  for (int i = -2; i <= 2; ++i) {
    EXPECT_EQ(Pixel(x + i, y), 200);
    EXPECT_EQ(Pixel(x, y + i), 200);
  }
  ASSERT_TRUE(EarthToScreen(*v_, 41, -84, x, y));
  EXPECT_EQ(Pixel(x, y), 200);
  EXPECT_EQ(Pixel(x + 2, y), 0);  // no cross off the fifth degrees
}

// Each latitude of the grid starts at the longitude minimum without plotting it, so no dot and no
// cross there even on a multiple of 5; the other degrees up to the maximum are dots.
TEST_F(Overlays, GridLeavesOutTheFirstPointOfEachLatitude) {
  v_->bounds.min_latitude_deg = 39;
  v_->bounds.max_latitude_deg = 41;
  v_->bounds.min_longitude_deg = -85;
  v_->bounds.max_longitude_deg = -83;
  DrawGrid(*v_);
  for (int lat = 39; lat <= 41; ++lat) {
    int x, y;
    ASSERT_TRUE(EarthToScreen(*v_, lat, -85, x, y));
    ASSERT_TRUE(x > 2 && x < 637 && y > 2 && y < 477 && std::abs(x - 353) > 3);
    SCOPED_TRACE(lat);
    for (int i = -2; i <= 2; ++i) {
      EXPECT_EQ(Pixel(x + i, y), 0);
      EXPECT_EQ(Pixel(x, y + i), 0);
    }
    for (int lon : {-84, -83}) {
      ASSERT_TRUE(EarthToScreen(*v_, lat, lon, x, y));
      EXPECT_EQ(Pixel(x, y), 200) << lon;
      EXPECT_EQ(Pixel(x + 1, y), 0) << lon;  // a dot, not a cross
    }
  }
}

}  // namespace
}  // namespace apttess3
