// Registration of a picture against the orbit: the forward and inverse mappings agree, a time
// correction shifts the registration, the ground bounds of pictures with a pole in them, the
// choice of the element set across year boundaries and what happens without a usable set.
#include "apttess3/registration.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "apttess3/constants.hpp"
#include "apttess3/element_archive.hpp"
#include "apttess3/screen_mapping.hpp"
#include "apttess3/tests/demo_pass.hpp"
#include "platform/testing/scratch_directory.hpp"
#include "shared/calendar.hpp"

namespace apttess3 {
namespace {

namespace fs = std::filesystem;

using testing::kDemoStart_min;
constexpr const char* kLine1 = testing::kDemoLine1;
constexpr const char* kLine2 = testing::kDemoLine2;
const shared::JulianDate kFeb4 = testing::kDemoDay;

double Deg(double rad) { return rad * 180 / shared::kPi; }

Registration Prepared(double start_min, const ScreenMapping& m, double correction_min = 0) {
  Registration reg;
  reg.correction_min = correction_min;
  SetUpOrbitFromSet(reg, kLine1, kLine2, kFeb4, start_min, m);
  return reg;
}

// Every point of the screen, mapped to the earth and back, comes back within one line and one
// pixel, in both orientations, in the smallest and the widest mode, wherever the window sits.
TEST(Registration, ImageToEarthAndBackWithinOnePixel) {
  struct Mode {
    int max_x_px, max_y_px;
  };
  for (const Mode mode : {Mode{319, 199}, Mode{1023, 767}}) {
    for (bool ascending : {false, true}) {
      for (int y_offset = 0; y_offset + mode.max_y_px < kNominalLines; y_offset += 167) {
        const ScreenMapping m =
            SetUpScreenMapping(0, y_offset, ascending, mode.max_x_px, mode.max_y_px);
        Registration reg = Prepared(kDemoStart_min, m);
        ASSERT_TRUE(reg.ready);
        for (int y = 0; y <= mode.max_y_px; y += 9) {
          for (int x = 0; x <= mode.max_x_px; x += 11) {
            const double L = ScreenToLine(m, y), p = ScreenToPixel(m, x);
            if (p < 0 || p > 908) continue;
            const GeodeticPoint g = ImageToEarth(reg, L, p);
            const ImagePoint back = EarthToImage(reg, g.lat_rad, g.lon_rad);
            ASSERT_TRUE(back.ok);
            ASSERT_NEAR(back.L, L, 1.0) << "x " << x << " y " << y << " offset " << y_offset;
            ASSERT_NEAR(back.p, p, 1.0) << "x " << x << " y " << y << " offset " << y_offset;
          }
        }
      }
    }
  }
}

// The demo pass crosses 39.6 N near 83.5 W going south six minutes after its start: line 720
// (hand reckoning from the sub-satellite track at 13:33:00 UT).
TEST(Registration, DemoPassCrossesOhioAtLine720) {
  const ScreenMapping m = SetUpScreenMapping(0, 480, false, 639, 479);
  Registration reg = Prepared(kDemoStart_min, m);
  const GeodeticPoint g = ImageToEarth(reg, 720, kMiddlePixel);
  EXPECT_NEAR(Deg(g.lat_rad), 39.6, 0.3);
  EXPECT_NEAR(Deg(g.lon_rad), -83.5, 0.5);
  EXPECT_LT(reg.sat.angular_rate_rad_s, 0);  // southbound
}

TEST(Registration, CorrectionOfOneMinuteMovesEverything120Lines) {
  const ScreenMapping m = SetUpScreenMapping(0, 480, false, 639, 479);
  Registration plain = Prepared(kDemoStart_min, m);
  Registration corrected = Prepared(kDemoStart_min, m);
  SetTimeCorrection(corrected, 120 / 120.0, m);
  for (double L : {500.0, 720.0, 950.0}) {
    for (double p : {50.0, 455.0, 850.0}) {
      const GeodeticPoint g = ImageToEarth(plain, L, p);
      const ImagePoint a = EarthToImage(plain, g.lat_rad, g.lon_rad);
      const ImagePoint b = EarthToImage(corrected, g.lat_rad, g.lon_rad);
      // The inverse is prepared around the middle row's time, a minute apart here: its spherical
      // model moves by a tenth of a line at most.
      EXPECT_NEAR(a.L - b.L, 120, 0.1) << L << " " << p;
      EXPECT_NEAR(a.p, b.p, 0.1);
      const GeodeticPoint h = ImageToEarth(corrected, L - 120, p);
      EXPECT_NEAR(h.lat_rad, g.lat_rad, 1e-9);
      EXPECT_NEAR(h.lon_rad, g.lon_rad, 1e-9);
    }
  }
}

// The time of the satellite's most northerly (or southerly) point on the day, to the minute.
double TurningTime(bool north) {
  const ScreenMapping m = SetUpScreenMapping(0, 0, false, 1023, 767);
  Registration reg = Prepared(0, m);
  double best_t = 0, best = north ? -10 : 10;
  for (double t = 0; t < 200; t += 0.25) {
    Propagate(reg, t);
    const double lat = reg.sat.sub.lat_rad;
    if (north ? lat > best : lat < best) best = lat, best_t = t;
  }
  return best_t;
}

// Round trip over a whole screen, within `tolerance` lines and pixels.
void ExpectRoundTrip(Registration& reg, const ScreenMapping& m, double tolerance, int step) {
  for (int y = 0; y <= m.max_y_px; y += step) {
    for (int x = 0; x <= m.max_x_px; x += step) {
      const double L = ScreenToLine(m, y), p = ScreenToPixel(m, x);
      if (p < 0 || p > 908) continue;
      const GeodeticPoint g = ImageToEarth(reg, L, p);
      const ImagePoint back = EarthToImage(reg, g.lat_rad, g.lon_rad);
      ASSERT_TRUE(back.ok) << "x " << x << " y " << y;
      ASSERT_NEAR(back.L, L, tolerance) << "x " << x << " y " << y;
      ASSERT_NEAR(back.p, p, tolerance) << "x " << x << " y " << y;
    }
  }
}

// Where the track turns (about 80.8 degrees), the latitude hardly changes along it and the node
// found from the middle row's latitude depends on the inclination of the orbit plane there, which
// the short-period terms move by 0.006 degrees from the set's mean value. Pictures whose middle
// row lies anywhere near the turning point still come back within one line and one pixel.
TEST(Registration, RoundTripWhereTheTrackTurns) {
  for (bool north : {true, false}) {
    for (double minutes_off : {-2.0, -1.0, -0.5, 0.0, 0.5, 1.0, 2.0}) {
      for (bool ascending : {false, true}) {
        const ScreenMapping m = SetUpScreenMapping(0, 0, ascending, 1023, 767);
        Registration reg = Prepared(TurningTime(north) - 384 / 120.0 + minutes_off, m);
        ASSERT_TRUE(reg.ready);
        SCOPED_TRACE(std::string(north ? "north " : "south ") + std::to_string(minutes_off));
        ExpectRoundTrip(reg, m, 1.0, 16);
      }
    }
  }
}

// A prograde orbit (the Meteor-2 and -3 series flew at 81-82.5 degrees): NOAA 19's elements with
// the inclination of its mirror image, 180 - 99.165 = 80.835 degrees. The inverse mapping works
// it as the mirror image of a retrograde orbit and agrees with the forward one as well.
TEST(Registration, RoundTripOfAProgradeOrbit) {
  std::string line2 = kLine2;
  line2.replace(8, 8, " 80.8350");
  for (double start : {0.0, 20.0, 40.0, 60.0, 80.0}) {
    for (bool ascending : {false, true}) {
      const ScreenMapping m = SetUpScreenMapping(0, 0, ascending, 1023, 767);
      Registration reg;
      SetUpOrbitFromSet(reg, kLine1, line2, kFeb4, start, m);
      ASSERT_TRUE(reg.ready);
      SCOPED_TRACE(start);
      ExpectRoundTrip(reg, m, 1.0, 16);
    }
  }
}

TEST(Registration, BoundsOfAPictureWithThePoleInIt) {
  for (bool north : {true, false}) {
    // The satellite passes 9 degrees (about 1000 km) from the pole: the 1024 x 768 screen,
    // centred there, shows it.
    const ScreenMapping m = SetUpScreenMapping(0, 0, false, 1023, 767);
    const double start = TurningTime(north) - 384 / 120.0;
    Registration reg = Prepared(start, m);
    const GroundBounds b = ComputeBounds(reg, m);
    SCOPED_TRACE(north ? "north" : "south");
    if (north) {
      EXPECT_EQ(b.max_latitude_deg, 90);
    } else {
      EXPECT_EQ(b.min_latitude_deg, -90);
    }
    EXPECT_EQ(b.min_longitude_deg, -180);
    EXPECT_EQ(b.max_longitude_deg, 180);
  }
}

TEST(Registration, BoundsOfAMidLatitudePicture) {
  const ScreenMapping m = SetUpScreenMapping(0, 480, false, 639, 479);
  Registration reg = Prepared(kDemoStart_min, m);
  const GroundBounds b = ComputeBounds(reg, m);
  // The screen shows lines 480-959, 4 to 8 minutes into the pass: the track runs from about
  // 46.7 N to 32.5 N (3.55 degrees a minute); the swath of 2 x 1400 km (+-12.6 degrees) is tilted
  // by the track's heading, which moves its corners by about +-2.6 degrees of latitude; the bounds
  // are one degree wider.
  EXPECT_GT(b.max_latitude_deg, 45);
  EXPECT_LT(b.max_latitude_deg, 53);
  EXPECT_GT(b.min_latitude_deg, 26);
  EXPECT_LT(b.min_latitude_deg, 34);
  EXPECT_GT(b.min_longitude_deg, -110);
  EXPECT_LT(b.min_longitude_deg, -95);
  EXPECT_GT(b.max_longitude_deg, -75);
  EXPECT_LT(b.max_longitude_deg, -60);
}

TEST(Registration, InverseIterationAlwaysEnds) {
  const ScreenMapping m = SetUpScreenMapping(0, 480, false, 639, 479);
  Registration reg = Prepared(kDemoStart_min, m);
  // Points the pass never sees: the far side of the earth, the poles, nonsense.
  for (double lat : {-89.9, -45.0, 0.0, 45.0, 89.9}) {
    for (double lon : {-180.0, -90.0, 0.0, 96.0, 180.0}) {
      const ImagePoint p = EarthToImage(reg, shared::Radians(lat), shared::Radians(lon));
      if (p.ok) {
        EXPECT_TRUE(std::isfinite(p.L));
        EXPECT_TRUE(std::isfinite(p.p));
      }
    }
  }
  EXPECT_FALSE(EarthToImage(reg, NAN, 0).ok);
  // A failed point does not spoil the next one.
  const GeodeticPoint g = ImageToEarth(reg, 700, 300);
  const ImagePoint back = EarthToImage(reg, g.lat_rad, g.lon_rad);
  EXPECT_TRUE(back.ok);
  EXPECT_NEAR(back.L, 700, 1);
}

class ArchiveTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream((dir_ / name).string(), std::ios::binary) << text;
    return (dir_ / name).string();
  }
  const platform::testing::ScratchDirectory scratch_{"apttess3_archive"};
  const fs::path dir_ = scratch_.path();
  platform::FileSystem files_;
};

// Two sets of one satellite differing only in the epoch.
std::string SetWithEpoch(const std::string& epoch) {
  std::string l1 = kLine1;
  l1.replace(18, 14, epoch);
  return l1 + "\r\n" + kLine2 + "\r\n";
}

TEST_F(ArchiveTest, NearestSetAcrossTheYearBoundary) {
  // For 2022 January 1 the set of 2021 December 31 is one day before, the one of January 3 two
  // days after; as YYDDD numbers they would be 636 and 2 days away.
  const std::string path =
      Write("SAT33591.D22", SetWithEpoch("21365.50000000") + SetWithEpoch("22003.50000000"));
  const shared::JulianDate jan1 = shared::JulianDateOfYear(2022) + 1;
  const ChosenSet nearest = ChooseElementSet(files_, path, "33591", jan1);
  ASSERT_TRUE(nearest.found);
  EXPECT_EQ(nearest.number, 1);
  EXPECT_NEAR(nearest.distance_days, -0.5, 1e-6);
  EXPECT_EQ(ChooseElementSet(files_, path, "33591", jan1, SetChoice::kAtOrAfter).number, 2);
  EXPECT_EQ(ChooseElementSet(files_, path, "33591", jan1, SetChoice::kBefore).number, 1);
}

TEST_F(ArchiveTest, CenturyRuleForTwoDigitYears) {
  const std::string path =
      Write("SAT33591.D00", SetWithEpoch("99365.00000000") + SetWithEpoch("00001.00000000"));
  const shared::JulianDate jan1_2000 = shared::JulianDateOfYear(2000) + 1;
  const ChosenSet c = ChooseElementSet(files_, path, "33591", jan1_2000);
  EXPECT_EQ(c.number, 2);
  EXPECT_NEAR(c.distance_days, 0, 1e-6);
}

TEST_F(ArchiveTest, FirstOfEqualDistancesAndOtherSatellitesPassedOver) {
  std::string other = SetWithEpoch("22035.00000000");
  other.replace(2, 5, "28654");
  const std::string path =
      Write("A.D22", other + SetWithEpoch("22034.00000000") + "NOAA 19 name line\r\n" +
                         SetWithEpoch("22036.00000000"));
  const ChosenSet c = ChooseElementSet(files_, path, "33591", shared::JulianDateOfYear(2022) + 35);
  EXPECT_EQ(c.number, 2);
  EXPECT_NEAR(c.distance_days, -1, 1e-6);
}

// Archives as they come: 3-line sets, blank lines (also between a line 1 and its line 2), a set
// that lost its line 2 (a truncated copy); the sets after the damage are found and numbered as
// whole sets.
TEST_F(ArchiveTest, BlankLinesNameLinesAndADamagedSetShiftNothing) {
  const std::string cut = SetWithEpoch("22033.00000000").substr(0, 71);  // line 1 alone
  const std::string path =
      Write("SAT33591.D22", "NOAA 19\r\n" + SetWithEpoch("22030.00000000") + "\r\n" + cut +
                                "NOAA 19\r\n" +
                                SetWithEpoch("22035.00000000").insert(71, "  \r\n") + "\r\n\r\n");
  const ChosenSet c = ChooseElementSet(files_, path, "33591", shared::JulianDateOfYear(2022) + 34);
  ASSERT_TRUE(c.found);
  EXPECT_EQ(c.number, 2);
  EXPECT_NEAR(c.distance_days, 1, 1e-6);
  EXPECT_EQ(c.line2, kLine2);
}

TEST_F(ArchiveTest, NoUsableSetLeavesThePictureUnregistered) {
  const ScreenMapping m = SetUpScreenMapping(0, 0, false, 639, 479);
  Registration reg;
  SetUpOrbit(reg, files_, (dir_ / "SAT33591.D22").string(), "33591", kFeb4, kDemoStart_min, m);
  EXPECT_FALSE(reg.ready);
  EXPECT_NE(reg.why_not.find("missing"), std::string::npos);

  const std::string other = Write("SAT12345.D22", SetWithEpoch("22035.00000000"));
  SetUpOrbit(reg, files_, other, "12345", kFeb4, kDemoStart_min, m);
  EXPECT_FALSE(reg.ready);
  EXPECT_NE(reg.why_not.find("No set for 12345"), std::string::npos);

  std::string bad = SetWithEpoch("22035.00000000");
  bad.replace(bad.find("14.12527343"), 11, " 0.00000000");  // no mean motion
  SetUpOrbit(reg, files_, Write("SAT33591.D22", bad), "33591", kFeb4, kDemoStart_min, m);
  EXPECT_FALSE(reg.ready);
  EXPECT_NE(reg.why_not.find("Bad element set"), std::string::npos);
  EXPECT_EQ(ComputeBounds(reg, m).max_latitude_deg, 0);
}

}  // namespace
}  // namespace apttess3
