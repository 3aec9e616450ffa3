// APT pixel <-> scanner sample, scan angle and time, and the screen mapping in both orientations.
#include <gtest/gtest.h>

#include <cmath>

#include "apttess3/constants.hpp"
#include "apttess3/scan_geometry.hpp"
#include "apttess3/screen_mapping.hpp"

namespace apttess3 {
namespace {

// The breakpoints of the sampling table, where two rows meet (worked by hand from either row).
struct TablePoint {
  double pixel, sample;
};
constexpr TablePoint kTable[] = {
    {0, 0},          {100, 100},      {120.5, 120.5}, {150, 164.75},   {182.5, 213.5},
    {265.5, 379.5},  {375.5, 709.5},  {455, 1027.5},  {532.5, 1337.5}, {642.5, 1667.5},
    {725.5, 1833.5}, {787.5, 1926.5}, {800, 1939},    {908, 2047},
};

TEST(ScanGeometry, PixelSampleTableBothWays) {
  for (const TablePoint& t : kTable) {
    SCOPED_TRACE(t.pixel);
    EXPECT_DOUBLE_EQ(PixelToSample(t.pixel), t.sample);
    EXPECT_DOUBLE_EQ(SampleToPixel(t.sample), t.pixel);
  }
}

TEST(ScanGeometry, RulesAreInverseAndContinuous) {
  for (double p = 0; p <= 908; p += 0.25) {
    EXPECT_NEAR(SampleToPixel(PixelToSample(p)), p, 1e-9) << p;
    // Continuity: a quarter pixel never moves the sample by more than 4 x 0.25.
    EXPECT_LE(PixelToSample(p + 0.25) - PixelToSample(p), 1.0 + 1e-9) << p;
  }
}

TEST(ScanGeometry, AngleAndTime) {
  EXPECT_DOUBLE_EQ(ScanAngleAndTime(0, 1023.5, 0).theta_rad, 0);
  EXPECT_NEAR(ScanAngleAndTime(0, 2047, 0).theta_rad, 0.0009439882 * 1023.5, 1e-15);
  // Line L is scan 3L - 1: one line is half a second of the pass.
  const ScanPoint a = ScanAngleAndTime(LineToScan(100), 0, 500);
  const ScanPoint b = ScanAngleAndTime(LineToScan(220), 0, 500);
  EXPECT_NEAR(b.T_min - a.T_min, 1.0, 1e-12);
  double n = 0, s = 0;
  SampleAndScan(ScanAngleAndTime(299, 1500.25, 812.5), 812.5, n, s);
  EXPECT_NEAR(n, 299, 1e-9);
  EXPECT_NEAR(s, 1500.25, 1e-9);
}

TEST(ScreenMapping, DescendingShowsTheFileAsStored) {
  const ScreenMapping m = SetUpScreenMapping(40, 300, false, 639, 479);
  EXPECT_DOUBLE_EQ(ScreenToLine(m, 0), 300);
  EXPECT_DOUBLE_EQ(ScreenToLine(m, 479), 779);
  EXPECT_EQ(LineToScreen(m, 300), 0);
  // Column c = p k + 3: screen x = c - x offset.
  EXPECT_EQ(PixelToScreen(m, 0), 3 - 40);
  EXPECT_EQ(PixelToScreen(m, 455), 353 - 40);  // 455 x 0.7692 + 3 = 353.0
  EXPECT_NEAR(ScreenToPixel(m, 313), 455, 1e-9);
}

TEST(ScreenMapping, AscendingIsTurnedHalfARound) {
  const ScreenMapping m = SetUpScreenMapping(0, 100, true, 639, 479);
  EXPECT_DOUBLE_EQ(ScreenToLine(m, 479), 100);  // the bottom row shows the first line
  EXPECT_DOUBLE_EQ(ScreenToLine(m, 0), 579);
  EXPECT_EQ(LineToScreen(m, 579), 0);
  EXPECT_EQ(PixelToScreen(m, 0), 636);  // 639 - 3
}

TEST(ScreenMapping, WidestModePutsPixelZeroAt1020WhenAscending) {
  const ScreenMapping up = SetUpScreenMapping(0, 0, true, 1023, 767);
  EXPECT_EQ(PixelToScreen(up, 0), 1020);
  EXPECT_EQ(PixelToScreen(up, 908), 1023 - 701);  // 908 x 0.76923 + 3 = 701.46
  const ScreenMapping down = SetUpScreenMapping(0, 0, false, 1023, 767);
  EXPECT_EQ(PixelToScreen(down, 0), 3);
}

TEST(ScreenMapping, PixelToScreenAndBackWithinAColumn) {
  for (bool ascending : {false, true}) {
    const ScreenMapping m = SetUpScreenMapping(0, 0, ascending, 1023, 767);
    for (double p = 0; p <= 908; p += 0.5) {
      EXPECT_NEAR(ScreenToPixel(m, PixelToScreen(m, p)), p, 1.3 / 2 + 1e-9) << p;
    }
  }
}

TEST(ScreenMapping, WildValuesLandFarOffTheScreen) {
  const ScreenMapping m = SetUpScreenMapping(0, 0, false, 639, 479);
  EXPECT_EQ(PixelToScreen(m, NAN), kFarOffScreen);
  EXPECT_EQ(LineToScreen(m, 1e300), kFarOffScreen);
}

}  // namespace
}  // namespace apttess3
