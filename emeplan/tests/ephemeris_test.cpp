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
  EXPECT_NEAR(MoonSeries(T).Longitude, 256.1, kTenth);
  EXPECT_NEAR(SunLongitude(T), 280.1, kTenth);
  PlannerSettings s;
  EXPECT_NEAR(ComputeStep(kJd2003, 0, s).MoonDec, -23.4, kTenth);
}

TEST(Ephemeris, MoonAndSunAtHour18FromLasVegas) {
  PlannerSettings s;  // latitude 36, longitude 115 west
  const StepPosition p = ComputeStep(kJd2003, 18, s);
  EXPECT_NEAR(p.MoonEl, 28.2, kTenth);
  EXPECT_NEAR(p.MoonAz, 169.3, kTenth);
  EXPECT_NEAR(p.SunEl, 26.1, kTenth);
  EXPECT_NEAR(p.SunAz, 153.4, kTenth);
  EXPECT_NEAR(p.Offset, std::hypot(p.MoonAz - p.SunAz, p.MoonEl - p.SunEl), 1e-3);
  EXPECT_GE(p.MoonRa, 0);
  EXPECT_LT(p.MoonRa, 360);
  EXPECT_GE(p.MoonHourAngle, 0);
  EXPECT_LT(p.MoonHourAngle, 720);
  EXPECT_NEAR(p.MoonParallax, 0.95, 0.07);  // mean 0.9507, range about 0.90-1.01
}

TEST(ToHorizontal, AzimuthQuadrantsFromNorthThroughEast) {
  const float lat = 36 * kRad;
  // On the meridian south of the zenith: azimuth 180, elevation 90 - (36 - dec).
  Horizontal h = ToHorizontal(0, 0, lat);
  EXPECT_NEAR(h.Az, 180, 1e-3);
  EXPECT_NEAR(h.El, 54, 1e-3);
  // East of the meridian (negative hour angle) the azimuth is below 180, west above.
  EXPECT_LT(ToHorizontal(0, -1, lat).Az, 180);
  EXPECT_GT(ToHorizontal(0, 1, lat).Az, 180);
  // Rising due east at dec 0 and hour angle -90 degrees.
  h = ToHorizontal(0, -90 * kRad, lat);
  EXPECT_NEAR(h.Az, 90, 1e-3);
  EXPECT_NEAR(h.El, 0, 1e-3);
  h = ToHorizontal(0, 90 * kRad, lat);
  EXPECT_NEAR(h.Az, 270, 1e-3);
  // Lower culmination of a circumpolar star: due north.
  h = ToHorizontal(80 * kRad, 180 * kRad, lat);
  EXPECT_NEAR(std::fmod(h.Az + 180, 360), 180, 1e-3);
  EXPECT_NEAR(h.El, 36 - 10, 1e-3);
}

TEST(OffsetDegrees, FoldsPast180) {
  EXPECT_NEAR(OffsetDegrees(350, 20, 10, 20), 20, 1e-4);
  EXPECT_NEAR(OffsetDegrees(10, 20, 13, 24), 5, 1e-4);
}

TEST(WindowLetters, AllNinePlacesInOrder) {
  // Declination 0 and a Greenwich hour angle that puts every watched place within 90 degrees of
  // the moon's meridian; the moonrise location 10 degrees east.
  PlannerSettings s;
  s.RiseName = "N=NEW YORK CITY";
  s.RiseLatitude = 40.8f;
  s.RiseLongitude = -10;
  const float gha = 2 * 3.14159265f - 1.2f;
  EXPECT_EQ(WindowLetters(0, gha, s), "UPDGESNVJ");
  s.RiseName.clear();
  EXPECT_EQ(WindowLetters(0, gha, s), "UPDGESVJ");
  // Half a turn later none of Europe sees it.
  s.RiseName = "N=NEW YORK CITY";
  EXPECT_EQ(WindowLetters(0, gha + 3.14159265f, s).find_first_of("UPDGES"), std::string::npos);
}

TEST(ComputeStep, AbsurdDatesStayFinite) {
  PlannerSettings s;
  s.HomeLatitude = 1e9f;
  for (float year : {99999.0f, -99999.0f, 1e9f}) {
    const StepPosition p = ComputeStep(JulianDayOfDate(1, 1, year), 12, s);
    EXPECT_TRUE(std::isfinite(p.MoonEl) && std::isfinite(p.MoonAz) && std::isfinite(p.SunEl))
        << year;
    EXPECT_LE(p.Window.size(), 9u);
  }
}

}  // namespace
}  // namespace emeplan
