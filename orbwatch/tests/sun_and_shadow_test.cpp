#include "orbwatch/sun_and_shadow.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "orbwatch/observer_geometry.hpp"

namespace orbwatch {
namespace {

using shared::Degrees;
using shared::Radians;
using shared::Vector;

constexpr double kTheoryAccuracy_deg = 0.015;  // of the low-precision solar theory, "0.01 deg"

double RightAscensionDeg(const Vector& v) {
  const double a = Degrees(std::atan2(v.y, v.x));
  return a < 0 ? a + 360 : a;
}
double DeclinationDeg(const Vector& v) { return Degrees(std::asin(v.z / v.w)); }

TEST(SunPosition, MatchesMeeusExample25a) {
  // J. Meeus, Astronomical Algorithms (1991), example 25.a: 1992 October 13.0 TD (JDE
  // 2448908.5): apparent right ascension 13h 13m 31.4s = 198.38083 deg, declination
  // -7 deg 47' 06" = -7.78507 deg, distance 0.99766 AU. The theory counts ephemeris time, so the
  // UT instant is 0h TD less DeltaT (58.0 s in 1992.78).
  const Vector sun = SunPosition(2448908.5 - 58.0 / 86400);
  EXPECT_NEAR(RightAscensionDeg(sun), 198.38083, kTheoryAccuracy_deg);
  EXPECT_NEAR(DeclinationDeg(sun), -7.78507, kTheoryAccuracy_deg);
  EXPECT_NEAR(sun.w / kKmPerAu, 0.99766, 2e-5);
  EXPECT_NEAR(std::sqrt(sun.x * sun.x + sun.y * sun.y + sun.z * sun.z), sun.w, 1e-3);
}

TEST(SunPosition, StandsAtTheEquinoxOnTheEquatorAndAtTheSolsticeAtTheTropic) {
  // March equinox 2000 March 20, 7h 35m UT; June solstice 2000 June 21, 1h 48m UT (U.S. Naval
  // Observatory, Astronomical Almanac 2000): right ascension 0 and 6h.
  const Vector equinox = SunPosition(2451623.5 + (7 + 35 / 60.0) / 24);
  EXPECT_NEAR(DeclinationDeg(equinox), 0, kTheoryAccuracy_deg);
  EXPECT_NEAR(std::remainder(RightAscensionDeg(equinox), 360), 0, kTheoryAccuracy_deg);
  const Vector solstice = SunPosition(2451716.5 + (1 + 48 / 60.0) / 24);
  EXPECT_NEAR(RightAscensionDeg(solstice), 90, kTheoryAccuracy_deg);
  EXPECT_NEAR(DeclinationDeg(solstice), 23.4393, kTheoryAccuracy_deg);  // obliquity of 2000
}

TEST(EarthShadow, SatelliteStraightBehindTheEarthIsInside) {
  // 7000 km behind the earth: k = 7000 / 149597870 = 4.679e-5, shadow radius 6378.135 +
  // 689621.865 k = 6410.404 km.
  const Vector sun{kKmPerAu, 0, 0, 0};
  const ShadowTest behind = ShadowOfSun({-7000, 0, 0, 0}, sun);
  EXPECT_TRUE(behind.eclipsed);
  EXPECT_NEAR(behind.depth_km, -6410.404, 1e-3);
  EXPECT_NEAR(behind.sun_km.w, kKmPerAu, 1e-6);
}

TEST(EarthShadow, DaySideIsNeverEclipsedAndTheBoundaryIsOutside) {
  const Vector sun{kKmPerAu, 0, 0, 0};
  // On the sun-earth line in front of the earth, and just beside it on the day side.
  EXPECT_FALSE(ShadowOfSun({7000, 0, 0, 0}, sun).eclipsed);
  EXPECT_FALSE(ShadowOfSun({1e-9, 100, 0, 0}, sun).eclipsed);
  EXPECT_FALSE(ShadowOfSun({0, 6000, 0, 0}, sun).eclipsed);  // k = 0
  // At 7000 km behind, the edge lies 6410.404 km from the line: a millimetre either side.
  const double k = 7000 / kKmPerAu;
  const double edge = 6378.135 + kSunMinusEarthRadius_km * k;
  EXPECT_TRUE(ShadowOfSun({-7000, 0, edge - 1e-6, 0}, sun).eclipsed);
  EXPECT_FALSE(ShadowOfSun({-7000, 0, edge + 1e-6, 0}, sun).eclipsed);
  EXPECT_NEAR(ShadowOfSun({-7000, 0, edge, 0}, sun).depth_km, 0, 1e-9);
}

TEST(EarthShadow, InEarthShadowUsesTheSunOfThatTime) {
  const shared::JulianDate t = 2448908.5;
  const Vector sun = SunPosition(t);
  const Vector behind{-sun.x / sun.w * 7000, -sun.y / sun.w * 7000, -sun.z / sun.w * 7000, 0};
  const ShadowTest test = InEarthShadow(t, behind);
  EXPECT_TRUE(test.eclipsed);
  EXPECT_EQ(test.sun_km.x, sun.x);
  EXPECT_FALSE(InEarthShadow(t, {-behind.x, -behind.y, -behind.z, 0}).eclipsed);
}

TEST(Twilight, DarkOnlyStrictlyBelowTheLimit) {
  struct Case {
    double sun_deg, limit_rad;
    bool dark;
  };
  const Case cases[] = {
      {-6, kCivilLimit_rad, false},         {-6.0001, kCivilLimit_rad, true},
      {-12, kNauticalLimit_rad, false},     {-12.0001, kNauticalLimit_rad, true},
      {-18, kAstronomicalLimit_rad, false}, {-18.0001, kAstronomicalLimit_rad, true},
      {-10, kNauticalLimit_rad, false},     {-10, kCivilLimit_rad, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsDark(Radians(c.sun_deg), c.limit_rad), c.dark) << c.sun_deg;
  }
}

TEST(Twilight, SunElevationAtGreenwichAtMidnightAndNoon) {
  // Greenwich on 2000 June 21 (solstice): at noon UT the sun stands 90 - 51.4769 + 23.44 =
  // 61.96 deg high in the south, at midnight 51.4769 - 90 + 23.44 = -15.08 deg low in the north
  // (nautical, not astronomical darkness); the equation of time (-1.6 min) moves it < 0.1 deg.
  ObserverSite greenwich;
  greenwich.latitude_rad = Radians(51.4769);
  const Vector at_rest{};
  const LookSet noon = LookAngles(SunPosition(2451717.0), at_rest, greenwich, 2451717.0);
  EXPECT_NEAR(Degrees(noon.elevation_rad), 61.96, 0.1);
  EXPECT_NEAR(Degrees(noon.azimuth_rad), 180, 1);
  const LookSet midnight = LookAngles(SunPosition(2451716.5), at_rest, greenwich, 2451716.5);
  EXPECT_NEAR(Degrees(midnight.elevation_rad), -15.08, 0.1);
  EXPECT_TRUE(IsDark(midnight.elevation_rad, kNauticalLimit_rad));
  EXPECT_FALSE(IsDark(midnight.elevation_rad, kAstronomicalLimit_rad));
}

}  // namespace
}  // namespace orbwatch
