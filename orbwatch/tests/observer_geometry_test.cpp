#include "orbwatch/observer_geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "shared/calendar.hpp"

namespace orbwatch {
namespace {

using shared::Degrees;
using shared::kPi;
using shared::Radians;
using shared::Vector;

constexpr shared::JulianDate kJ2000 = 2451545.0;
// Greenwich mean sidereal time at 2000 January 1, 12h UT: 18h 41m 50.54841s (Aoki et al. 1982).
constexpr double kGmstJ2000_deg = 280.46061837;

ObserverSite Site(double latitude_deg, double longitude_deg, double altitude_km) {
  ObserverSite s;
  s.name = "Test site";
  s.latitude_rad = Radians(latitude_deg);
  s.east_longitude_rad = Radians(longitude_deg);
  s.altitude_km = altitude_km;
  return s;
}

Vector Make(double x, double y, double z) {
  Vector v{x, y, z, 0};
  shared::Magnitude(v);
  return v;
}

TEST(SitePosition, SiteAtZeroLatitudeLongitudeAltitudeLiesOnTheEquatorAtTheSiderealAngle) {
  ObserverSite site = Site(0, 0, 0);
  Vector r, v;
  SitePosition(site, kJ2000, r, v);
  const double theta = Radians(kGmstJ2000_deg);
  EXPECT_NEAR(Degrees(site.sidereal_angle_rad), kGmstJ2000_deg, 1e-6);
  EXPECT_NEAR(r.x, 6378.135 * std::cos(theta), 1e-6);
  EXPECT_NEAR(r.y, 6378.135 * std::sin(theta), 1e-6);
  EXPECT_EQ(r.z, 0);
  EXPECT_NEAR(r.w, 6378.135, 1e-9);
  // Carried round by the earth's rotation: 0.4651 km/s at the equator.
  EXPECT_NEAR(v.x, -7.292115855228083e-5 * r.y, 1e-12);
  EXPECT_NEAR(v.y, 7.292115855228083e-5 * r.x, 1e-12);
  EXPECT_NEAR(v.w, 0.465101, 1e-6);
}

TEST(SitePosition, PolarSiteSitsAtThePolarRadius) {
  ObserverSite site = Site(90, 0, 1.5);
  Vector r, v;
  SitePosition(site, kJ2000, r, v);
  EXPECT_NEAR(r.z, 6356.750520 + 1.5, 1e-6);  // a (1 - f) + altitude
  EXPECT_NEAR(std::hypot(r.x, r.y), 0, 1e-9);
}

TEST(GeodeticPosition, RecoversTheSiteAPositionWasMadeFrom) {
  struct Case {
    double latitude_deg, longitude_deg, altitude_km;
  };
  const Case cases[] = {
      {0, 0, 0}, {45, 10, 500}, {-33.8765, 285, 0.3}, {89.9, 180, 35786}, {-60, 359.5, -0.4}};
  for (const Case& c : cases) {
    ObserverSite site = Site(c.latitude_deg, c.longitude_deg, c.altitude_km);
    Vector r, v;
    SitePosition(site, kJ2000 + 0.3, r, v);
    const GeodeticSet g = GeodeticPosition(r, kJ2000 + 0.3);
    EXPECT_NEAR(Degrees(g.latitude_rad), c.latitude_deg, 1e-8) << c.latitude_deg;
    EXPECT_NEAR(Degrees(g.east_longitude_rad), c.longitude_deg, 1e-8) << c.longitude_deg;
    EXPECT_NEAR(g.altitude_km, c.altitude_km, 1e-6) << c.latitude_deg;
  }
}

TEST(GeodeticPosition, StraightAboveAPoleIsAtPlusOrMinusNinetyDegrees) {
  // R = 0: the latitude formula's limit; the altitude is above the pole at a (1 - f).
  const GeodeticSet north = GeodeticPosition(Make(0, 0, 7000), kJ2000);
  EXPECT_DOUBLE_EQ(north.latitude_rad, kPi / 2);
  EXPECT_NEAR(north.altitude_km, 7000 - 6356.750520, 1e-6);
  const GeodeticSet south = GeodeticPosition(Make(0, 0, -7000), kJ2000);
  EXPECT_DOUBLE_EQ(south.latitude_rad, -kPi / 2);
  EXPECT_NEAR(south.altitude_km, 7000 - 6356.750520, 1e-6);
  EXPECT_TRUE(std::isfinite(south.east_longitude_rad));
}

TEST(GeodeticPosition, LongitudeIsEastOfGreenwichFromZeroTo360) {
  // A point on the equator 10 degrees west of Greenwich at J2000.0.
  const double alpha = Radians(kGmstJ2000_deg - 10);
  const GeodeticSet g =
      GeodeticPosition(Make(7000 * std::cos(alpha), 7000 * std::sin(alpha), 0), kJ2000);
  EXPECT_NEAR(Degrees(g.east_longitude_rad), 350, 1e-6);
  EXPECT_NEAR(g.latitude_rad, 0, 1e-12);
  EXPECT_NEAR(g.altitude_km, 7000 - 6378.135, 1e-6);
  EXPECT_NEAR(Degrees(g.right_ascension_rad), kGmstJ2000_deg - 10 - 360, 1e-6);  // AcTan range
}

TEST(Refraction, AtTheGeometricHorizonItIsAbout29Arcminutes) {
  // 1.02 / tan(10.3 / 5.11 degrees) = 1.02 / tan(2.015656 deg) = 28.98193'.
  EXPECT_NEAR(Degrees(RefractedElevation(0)) * 60, 28.98193, 1e-4);
  // At 38.2026 degrees: 1.02 / tan(38.2026 + 10.3 / 43.3126 deg) = 1.28506'.
  EXPECT_NEAR(Degrees(RefractedElevation(Radians(38.202574)) - Radians(38.202574)) * 60, 1.28506,
              1e-4);
}

TEST(Refraction, NeverLiftsABodyFromWellBelowTheHorizon) {
  // Down to the formula's pole at -5.11 degrees and beyond it the result stays finite and
  // below the horizon; just above the pole the formula itself is unbounded.
  for (double h = -10; h <= -0.6; h += 1e-5) {
    const double refracted = RefractedElevation(Radians(h));
    ASSERT_TRUE(std::isfinite(refracted)) << h;
    ASSERT_LT(refracted, 0) << h;
  }
  EXPECT_EQ(RefractedElevation(Radians(-5.11)), Radians(-5.11));
  // Below the geometric horizon by 0.4 degrees still counts as above it: 1.02 / tan(-0.4 +
  // 10.3 / 4.71 deg) = 32.69619' of refraction.
  EXPECT_GE(RefractedElevation(Radians(-0.4)), 0);
  EXPECT_NEAR(Degrees(RefractedElevation(Radians(-0.4))), -0.4 + 32.69619 / 60, 1e-6);
}

// A site and the topocentric south, east and zenith unit vectors at its sidereal angle.
struct Topocentric {
  ObserverSite site;
  Vector position, velocity;
  Vector south, east, zenith;
};

Topocentric Around(double latitude_deg, double longitude_deg, shared::JulianDate t) {
  Topocentric f;
  f.site = Site(latitude_deg, longitude_deg, 0);
  SitePosition(f.site, t, f.position, f.velocity);
  const double p = f.site.latitude_rad, th = f.site.sidereal_angle_rad;
  f.south = Make(std::sin(p) * std::cos(th), std::sin(p) * std::sin(th), -std::cos(p));
  f.east = Make(-std::sin(th), std::cos(th), 0);
  f.zenith = Make(std::cos(p) * std::cos(th), std::cos(p) * std::sin(th), std::sin(p));
  return f;
}

Vector Offset(const Topocentric& f, double south_km, double east_km, double up_km) {
  return Make(f.position.x + south_km * f.south.x + east_km * f.east.x + up_km * f.zenith.x,
              f.position.y + south_km * f.south.y + east_km * f.east.y + up_km * f.zenith.y,
              f.position.z + south_km * f.south.z + east_km * f.east.z + up_km * f.zenith.z);
}

TEST(LookAngles, AzimuthRunsFromNorthThroughEastInAllFourQuadrants) {
  Topocentric f = Around(40, 20, kJ2000 + 0.1);
  struct Case {
    double south, east, azimuth_deg;
  };
  const Case cases[] = {{-100, 0, 0},     {-100, 100, 45},   {100, 100, 135},     {100, 0, 180},
                        {100, -100, 225}, {-100, -100, 315}, {-100, -1, 359.427}, {-100, 1, 0.573}};
  for (const Case& c : cases) {
    const LookSet look =
        LookAngles(Offset(f, c.south, c.east, 500), f.velocity, f.site, kJ2000 + 0.1);
    EXPECT_NEAR(Degrees(look.azimuth_rad), c.azimuth_deg, 1e-3) << c.south << " " << c.east;
    EXPECT_TRUE(look.above_horizon);
  }
}

TEST(LookAngles, OnTheEastWestLineTheAzimuthIsEastOrWest) {
  // Latitude 0 and a body at z = 0 make the south component exactly 0.
  Topocentric f = Around(0, 0, kJ2000);
  struct Case {
    double east_km, azimuth_deg;
  };
  for (const Case c : {Case{1000, 90}, Case{-1000, 270}}) {
    Vector r = Offset(f, 0, c.east_km, 300);
    r.z = 0;
    const LookSet look = LookAngles(r, f.velocity, f.site, kJ2000);
    EXPECT_DOUBLE_EQ(Degrees(look.azimuth_rad), c.azimuth_deg);
    // atan(300 / 1000) = 16.699244 deg, refracted by 3.300895'.
    EXPECT_NEAR(Degrees(look.elevation_rad), 16.699244 + 3.300895 / 60, 1e-6);
  }
  // Straight overhead: elevation 90 degrees (less the
  // formula's -0.00193' there).
  const LookSet up = LookAngles(Offset(f, 0, 0, 800), f.velocity, f.site, kJ2000);
  EXPECT_NEAR(Degrees(up.elevation_rad), 90 - 0.00193 / 60, 1e-6);
  EXPECT_NEAR(up.range_km, 800, 1e-6);
}

TEST(LookAngles, GeostationarySatelliteOnTheMeridianSeenFrom45DegreesNorth) {
  // Hand computation (WGS-72): at latitude 45 deg, C = 1 / sqrt(1 - e^2 / 2) = 1.00167779,
  // S = (1 - f)^2 C = 0.99497224; the site lies 4517.58939 km from the axis and 4487.34721 km
  // above the equator. A satellite on the equator at 42164 km in the site's meridian plane is
  // 37912.907 km away; the zenith component of that range is 23446.9986 km, so the geometric
  // elevation is asin(23446.9986 / 37912.907) = 38.20257 deg, due south. Refraction there is
  // 1.02 / tan(38.20257 + 10.3 / 43.31257 deg) = 1.28506', giving 38.22399 deg. A spherical-earth
  // textbook value, atan((cos 45 - 6378 / 42164) / sin 45) = 38.17 deg, agrees to the flattening.
  const shared::JulianDate t = kJ2000;
  ObserverSite site = Site(45, 0, 0);
  const double theta = Radians(kGmstJ2000_deg);  // the site's meridian at J2000.0
  const Vector r = Make(42164 * std::cos(theta), 42164 * std::sin(theta), 0);
  const double w = 7.292115855228083e-5;
  const Vector v = Make(-w * r.y, w * r.x, 0);  // turning with the earth
  const LookSet look = LookAngles(r, v, site, t);
  EXPECT_TRUE(look.above_horizon);
  EXPECT_NEAR(Degrees(look.azimuth_rad), 180, 1e-5);
  EXPECT_NEAR(Degrees(look.elevation_rad), 38.223992, 1e-5);
  EXPECT_NEAR(look.range_km, 37912.907, 1e-3);
  EXPECT_NEAR(look.range_rate_km_s, 0, 1e-9);

  // The same body in right ascension and declination: on the meridian its right ascension is
  // the local sidereal angle, and the declination, geometric -6.797426 deg, is raised by the
  // refraction along the meridian to -6.776008 deg.
  const RaDecSet radec = TopocentricRaDec(r, v, site, t);
  EXPECT_TRUE(radec.above_horizon);
  EXPECT_NEAR(Degrees(radec.right_ascension_rad), kGmstJ2000_deg, 1e-5);
  EXPECT_NEAR(Degrees(radec.declination_rad), -6.776008, 1e-5);
  EXPECT_NEAR(radec.range_km, 37912.907, 1e-3);
}

TEST(LookAngles, BodyBelowTheHorizonKeepsItsGeometricElevation) {
  Topocentric f = Around(-30, 150, kJ2000 + 2);
  const LookSet look = LookAngles(Offset(f, 0, 1000, -100), f.velocity, f.site, kJ2000 + 2);
  EXPECT_FALSE(look.above_horizon);
  EXPECT_NEAR(Degrees(look.elevation_rad), -Degrees(std::atan2(100, 1000)), 1e-6);
  const RaDecSet radec = TopocentricRaDec(Offset(f, 0, 1000, -100), f.velocity, f.site, kJ2000 + 2);
  EXPECT_FALSE(radec.above_horizon);
  EXPECT_NEAR(radec.range_km, std::hypot(1000, 100), 1e-6);
}

TEST(LookAngles, RangeRateIsPositiveWhenTheRangeGrows) {
  Topocentric f = Around(52, 5, kJ2000);
  const Vector r = Offset(f, 0, 0, 1000);
  Vector v = f.velocity;
  v.x += 2 * f.zenith.x;  // rising straight up at 2 km/s relative to the site
  v.y += 2 * f.zenith.y;
  v.z += 2 * f.zenith.z;
  EXPECT_NEAR(LookAngles(r, v, f.site, kJ2000).range_rate_km_s, 2, 1e-9);
}

}  // namespace
}  // namespace orbwatch
