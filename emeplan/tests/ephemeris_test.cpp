#include "emeplan/ephemeris.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "emeplan/calendar.hpp"

namespace emeplan {
namespace {

// The planner's worked example: 1 January 2003 (JD 2452640.5). Values are given to 0.1 degree;
// the tolerance is that rounding plus single-precision noise.
constexpr double kJd2003 = 2452640.5;
constexpr double kTenth = 0.06;  // degrees

TEST(Ephemeris, TimeAndSiderealAngleAtZeroHours) {
  const double T = CenturiesSince1900(kJd2003, 0);
  EXPECT_NEAR(T, 1.02999, 1e-5);
  const double gst = SiderealDegrees(T, 0);
  EXPECT_GE(gst, 0);
  EXPECT_LT(gst, 360);
  EXPECT_NEAR(SiderealDegrees(T, 18) - gst, 270, 1e-9);
}

TEST(Ephemeris, MoonAndSunAtZeroHours) {
  const double T = CenturiesSince1900(kJd2003, 0);
  EXPECT_NEAR(MoonSeries(T).longitude_deg, 256.1, kTenth);
  EXPECT_NEAR(SunLongitude(T), 280.1, kTenth);
  PlannerSettings s;
  EXPECT_NEAR(ComputeStep(kJd2003, 0, s).moon_dec_deg, -23.4, kTenth);
}

TEST(Ephemeris, MoonAndSunAtHour18FromLasVegas) {
  PlannerSettings s;  // latitude 36, longitude 115 west
  const StepPosition p = ComputeStep(kJd2003, 18, s);
  EXPECT_NEAR(p.moon_el_deg, 28.2, kTenth);
  EXPECT_NEAR(p.moon_az_deg, 169.3, kTenth);
  EXPECT_NEAR(p.sun_el_deg, 26.1, kTenth);
  EXPECT_NEAR(p.sun_az_deg, 153.4, kTenth);
  EXPECT_NEAR(p.offset_deg, std::hypot(p.moon_az_deg - p.sun_az_deg, p.moon_el_deg - p.sun_el_deg),
              1e-3);
  EXPECT_GE(p.moon_ra_deg, 0);
  EXPECT_LT(p.moon_ra_deg, 360);
  EXPECT_GE(p.moon_gha_deg, 0);
  EXPECT_LT(p.moon_gha_deg, 720);
  EXPECT_NEAR(p.moon_parallax_deg, 0.95, 0.07);  // mean 0.9507, range about 0.90-1.01
}

TEST(ToHorizontal, AzimuthQuadrantsFromNorthThroughEast) {
  const float lat = 36 * kRad;
  // On the meridian south of the zenith: azimuth 180, elevation 90 - (36 - dec).
  Horizontal h = ToHorizontal(0, 0, lat);
  EXPECT_NEAR(h.az_deg, 180, 1e-3);
  EXPECT_NEAR(h.el_deg, 54, 1e-3);
  // East of the meridian (negative hour angle) the azimuth is below 180, west above.
  EXPECT_LT(ToHorizontal(0, -1, lat).az_deg, 180);
  EXPECT_GT(ToHorizontal(0, 1, lat).az_deg, 180);
  // Rising due east at dec 0 and hour angle -90 degrees.
  h = ToHorizontal(0, -90 * kRad, lat);
  EXPECT_NEAR(h.az_deg, 90, 1e-3);
  EXPECT_NEAR(h.el_deg, 0, 1e-3);
  h = ToHorizontal(0, 90 * kRad, lat);
  EXPECT_NEAR(h.az_deg, 270, 1e-3);
  // Lower culmination of a circumpolar star: due north.
  h = ToHorizontal(80 * kRad, 180 * kRad, lat);
  EXPECT_NEAR(std::fmod(h.az_deg + 180, 360), 180, 1e-3);
  EXPECT_NEAR(h.el_deg, 36 - 10, 1e-3);
}

TEST(OffsetDegrees, FoldsPast180) {
  EXPECT_NEAR(OffsetDegrees(350, 20, 10, 20), 20, 1e-4);
  EXPECT_NEAR(OffsetDegrees(10, 20, 13, 24), 5, 1e-4);
}

TEST(WindowLetters, AllNinePlacesInOrder) {
  // Declination 0 and a Greenwich hour angle that puts every watched place within 90 degrees of
  // the moon's meridian; the moonrise location 10 degrees east.
  PlannerSettings s;
  s.rise_name = "N=NEW YORK CITY";
  s.rise_latitude_deg = 40.8f;
  s.rise_west_longitude_deg = -10;
  const float gha = 2 * 3.14159265f - 1.2f;
  EXPECT_EQ(WindowLetters(0, gha, s), "UPDGESNVJ");
  s.rise_name.clear();
  EXPECT_EQ(WindowLetters(0, gha, s), "UPDGESVJ");
  // Half a turn later none of Europe sees it.
  s.rise_name = "N=NEW YORK CITY";
  EXPECT_EQ(WindowLetters(0, gha + 3.14159265f, s).find_first_of("UPDGES"), std::string::npos);
}

TEST(ComputeStep, AbsurdDatesStayFinite) {
  PlannerSettings s;
  s.home_latitude_deg = 1e9f;
  for (float year : {99999.0f, -99999.0f, 1e9f}) {
    const StepPosition p = ComputeStep(JulianDayOfDate(1, 1, year), 12, s);
    EXPECT_TRUE(std::isfinite(p.moon_el_deg) && std::isfinite(p.moon_az_deg) &&
                std::isfinite(p.sun_el_deg))
        << year;
    EXPECT_LE(p.window.size(), 9u);
  }
}

}  // namespace
}  // namespace emeplan
