// The DX page's models against the worked examples of Meeus, Astronomical Algorithms (2nd ed.),
// and against independent computations written out here: the topocentric place by the parallax
// formulas of chapter 40, the distance by the law of cosines, the Doppler shift from distances a
// second apart, the parallactic angle by the sine and cosine rules.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "emeplan/calendar.hpp"
#include "emeplan/delta_t.hpp"
#include "emeplan/dx_row.hpp"
#include "emeplan/moon_elp.hpp"
#include "emeplan/nutation.hpp"
#include "emeplan/sidereal_time.hpp"
#include "emeplan/topocentric.hpp"

namespace emeplan {
namespace {

constexpr double kDeg = std::numbers::pi / 180;
constexpr double kJ2000 = 2451545.0;
constexpr double kArcsec = 1.0 / 3600;

double Centuries(double jd) { return (jd - kJ2000) / 36525; }

// Example 47.a: 1992 April 12, 0h TD.
constexpr double kJd47a = 2448724.5;

TEST(MoonElp, Example47a) {
  EXPECT_NEAR(Centuries(kJd47a), -0.077221081451, 1e-12);
  const MoonElpPosition m = MoonElp(Centuries(kJd47a));
  EXPECT_NEAR(m.longitude_deg, 133.162655, 1e-6);
  EXPECT_NEAR(m.latitude_deg, -3.229126, 1e-6);
  EXPECT_NEAR(m.distance_km, 368409.7, 0.05);
}

TEST(MoonElp, StaysWithinTheMoonsKnownRange) {
  // Over 2000-2030: distance between the extreme perigee and apogee (356 355 and 406 720 km
  // within the century), latitude within the orbit's inclination plus its wobble.
  double nearest = 1e9, farthest = 0, highest = 0;
  for (double jd = kJ2000; jd < kJ2000 + 30 * 365.25; jd += 0.1) {
    const MoonElpPosition m = MoonElp(Centuries(jd));
    nearest = std::min(nearest, m.distance_km);
    farthest = std::max(farthest, m.distance_km);
    highest = std::max(highest, std::fabs(m.latitude_deg));
  }
  EXPECT_GT(nearest, 356300);
  EXPECT_LT(nearest, 357000);
  EXPECT_GT(farthest, 406300);
  EXPECT_LT(farthest, 406800);
  EXPECT_GT(highest, 5.2);
  EXPECT_LT(highest, 5.35);
}

TEST(Nutation, Example22a) {
  // 1987 April 10, 0h TD: delta psi -3.788", delta epsilon +9.443", epsilon 0 23 26' 27.407",
  // epsilon 23 26' 36.850".
  const Nutation n = NutationAt(Centuries(2446895.5));
  EXPECT_NEAR(n.longitude_deg / kArcsec, -3.788, 0.001);
  EXPECT_NEAR(n.obliquity_deg / kArcsec, 9.443, 0.001);
  const double base = 23 + 26.0 / 60;
  EXPECT_NEAR((n.mean_obliquity_deg - base) / kArcsec, 27.407, 0.001);
  EXPECT_NEAR((n.TrueObliquityDeg() - base) / kArcsec, 36.850, 0.001);
}

TEST(Nutation, Example47aNutationInLongitude) {
  EXPECT_NEAR(NutationAt(Centuries(kJd47a)).longitude_deg, 0.004610, 1e-6);
  EXPECT_NEAR(NutationAt(Centuries(kJd47a)).TrueObliquityDeg(), 23.440636, 1e-6);
}

TEST(SiderealTime, Examples12aAnd12b) {
  // 1987 April 10, 0h UT: mean 13h 10m 46.3668s, apparent 13h 10m 46.1351s.
  const double d = 2446895.5 - kJ2000;
  const double seconds_per_degree = 240;
  EXPECT_NEAR(MeanSiderealDeg(d) * seconds_per_degree, 13 * 3600 + 10 * 60 + 46.3668, 0.0005);
  const Nutation n = NutationAt(Centuries(2446895.5));
  EXPECT_NEAR(ApparentSiderealDeg(d, n.longitude_deg, n.TrueObliquityDeg()) * seconds_per_degree,
              13 * 3600 + 10 * 60 + 46.1351, 0.0005);
  // 1987 April 10, 19h 21m 00s UT: 128.7378734 degrees.
  EXPECT_NEAR(MeanSiderealDeg(2446896.30625 - kJ2000), 128.7378734, 1e-6);
}

TEST(DeltaT, NearTheObservedValues) {
  // Observed Delta T: 1950 29.15 s, 1970 40.18, 1980 50.54, 1990 56.86, 2000 63.83, 2010 66.07.
  const struct {
    double year, seconds;
  } cases[] = {{1950, 29.15}, {1970, 40.18}, {1980, 50.54},
               {1990, 56.86}, {2000, 63.83}, {2010, 66.07}};
  for (const auto& c : cases) EXPECT_NEAR(DeltaTSeconds(c.year), c.seconds, 1.0) << c.year;
  // Continuous where the expressions meet.
  for (double year : {1920.0, 1941.0, 1961.0, 1986.0, 2005.0, 2050.0, 2150.0})
    EXPECT_NEAR(DeltaTSeconds(year - 1e-9), DeltaTSeconds(year), 1.0) << year;
}

TEST(ApparentMoon, Example47aApparentPlace) {
  // The example's instant is TD; the function takes UT.
  const double d_td = kJd47a - kJ2000;
  const double d_ut = d_td - DeltaTSeconds(1992.28) / 86400;
  const ApparentMoon m = ApparentMoonAt(d_ut);
  EXPECT_NEAR(m.longitude_deg, 133.167265, 2e-6);
  EXPECT_NEAR(m.latitude_deg, -3.229126, 2e-6);
  EXPECT_NEAR(m.ra_rad / kDeg, 134.688470, 2e-6);
  EXPECT_NEAR(m.dec_rad / kDeg, 13.768368, 2e-6);
  EXPECT_NEAR(m.distance_km, 368409.7, 0.05);
}

// ---- independent computations of the topocentric quantities ----

struct Place {
  double ra_rad, dec_rad, hour_angle_rad, range_km;
};

// Meeus 40.2 and 40.3 for a station on the sphere (rho sin phi' = sin phi, rho cos phi' = cos phi
// in units of the earth's radius), with sin pi = R / Delta.
Place ParallaxByMeeus40(const ApparentMoon& m, const Station& s) {
  const double phi = s.latitude_deg * kDeg;
  const double H = m.sidereal_rad - s.west_longitude_deg * kDeg - m.ra_rad;
  const double sin_pi = kEarthRadiusKm / m.distance_km;
  const double denominator = std::cos(m.dec_rad) - std::cos(phi) * sin_pi * std::cos(H);
  const double d_alpha = std::atan2(-std::cos(phi) * sin_pi * std::sin(H), denominator);
  Place p;
  p.ra_rad = m.ra_rad + d_alpha;
  p.dec_rad =
      std::atan2((std::sin(m.dec_rad) - std::sin(phi) * sin_pi) * std::cos(d_alpha), denominator);
  p.hour_angle_rad = H - d_alpha;
  // The law of cosines, with the geocentric zenith distance.
  const double cos_z =
      std::sin(phi) * std::sin(m.dec_rad) + std::cos(phi) * std::cos(m.dec_rad) * std::cos(H);
  p.range_km = std::sqrt(m.distance_km * m.distance_km + kEarthRadiusKm * kEarthRadiusKm -
                         2 * m.distance_km * kEarthRadiusKm * cos_z);
  return p;
}

double Wrap180(double degrees) { return degrees - 360 * std::round(degrees / 360); }

const Station kStations[] = {{36, 115}, {40.8, 74}, {52.520833, -13.375}, {-33.9, -18.4},
                             {0, 0},    {89.9, 10}, {-70, -140}};
const double kDays[] = {2452640.5 - kJ2000 + 0.75, -2821.5, 9125.3, 3652.0625};

TEST(Topocentric, AgreesWithTheParallaxFormulas) {
  for (double d : kDays) {
    const ApparentMoon m = ApparentMoonAt(d);
    for (const Station& s : kStations) {
      const TopocentricMoon t = TopocentricPlace(m, s);
      const Place p = ParallaxByMeeus40(m, s);
      const double phi = s.latitude_deg * kDeg;
      // Elevation and azimuth from the topocentric hour angle and declination (13.5, 13.6).
      const double el = std::asin(std::sin(phi) * std::sin(p.dec_rad) +
                                  std::cos(phi) * std::cos(p.dec_rad) * std::cos(p.hour_angle_rad));
      const double az_from_south =
          std::atan2(std::sin(p.hour_angle_rad), std::cos(p.hour_angle_rad) * std::sin(phi) -
                                                     std::tan(p.dec_rad) * std::cos(phi));
      EXPECT_NEAR(t.el_deg, el / kDeg, 1e-7) << d << " " << s.latitude_deg;
      EXPECT_NEAR(Wrap180(t.az_deg - (az_from_south / kDeg + 180)), 0, 1e-6) << d;
      EXPECT_NEAR(t.dec_rad, p.dec_rad, 1e-9);
      EXPECT_NEAR(t.range_km, p.range_km, 1e-6);
      // Parallax lowers the moon by up to about a degree.
      const double geocentric_el =
          std::asin(std::sin(phi) * std::sin(m.dec_rad) +
                    std::cos(phi) * std::cos(m.dec_rad) *
                        std::cos(m.sidereal_rad - s.west_longitude_deg * kDeg - m.ra_rad)) /
          kDeg;
      EXPECT_LE(t.el_deg, geocentric_el + 1e-9);
      EXPECT_LT(geocentric_el - t.el_deg, 1.03);
    }
  }
}

TEST(Topocentric, ParallacticAngleBySineAndCosineRules) {
  for (double d : kDays) {
    const ApparentMoon m = ApparentMoonAt(d);
    for (const Station& s : kStations) {
      const TopocentricMoon t = TopocentricPlace(m, s);
      const double phi = s.latitude_deg * kDeg, h = t.el_deg * kDeg;
      // In the triangle pole-zenith-moon: sin q cos h = sin H cos phi and
      // cos q cos delta cos h = sin phi - sin delta sin h.
      const double sin_q = std::sin(t.hour_angle_rad) * std::cos(phi) / std::cos(h);
      const double cos_q =
          (std::sin(phi) - std::sin(t.dec_rad) * std::sin(h)) / (std::cos(t.dec_rad) * std::cos(h));
      EXPECT_NEAR(Wrap180(t.parallactic_deg - std::atan2(sin_q, cos_q) / kDeg), 0, 1e-6)
          << d << " " << s.latitude_deg;
    }
  }
}

TEST(DxRow, DopplerAndDelayFromDistancesASecondApart) {
  PlannerSettings settings;
  settings.frequency_mhz = 144;
  const double f_hz = 144e6, c_km_s = 299792.458;
  const double jd = JulianDayOfDate(1, 1, 2003);
  for (const Station& home : kStations) {
    for (const Station& dx : {kStations[1], kStations[3]}) {
      settings.home_latitude_deg = static_cast<float>(home.latitude_deg);
      settings.home_west_longitude_deg = static_cast<float>(home.west_longitude_deg);
      settings.rise_latitude_deg = static_cast<float>(dx.latitude_deg);
      settings.rise_west_longitude_deg = static_cast<float>(dx.west_longitude_deg);
      for (double hour : {0.0, 6.25, 18.0}) {
        const DxRow row = ComputeDxRow(jd, hour, settings);
        const double d = jd - kJ2000 + hour / 24;
        const auto range = [&](const Station& s, double seconds) {
          return ParallaxByMeeus40(ApparentMoonAt(d + seconds / 86400), s).range_km;
        };
        const Station h = HomeStation(settings), x = DxStation(settings);
        const double rate_home = (range(h, 0.5) - range(h, -0.5)) / 1.0;
        const double rate_dx = (range(x, 0.5) - range(x, -0.5)) / 1.0;
        EXPECT_NEAR(row.echo_doppler_hz, -2 * rate_home * f_hz / c_km_s, 0.05) << hour;
        EXPECT_NEAR(row.dx_doppler_hz, -(rate_home + rate_dx) * f_hz / c_km_s, 0.05) << hour;
        EXPECT_NEAR(row.echo_delay_s, 2 * range(h, 0) / c_km_s, 1e-9);
        // The earth turns the station by at most 465 m/s and the moon moves by at most about
        // 100 m/s along the line of sight: the own echo stays within about 550 Hz at 144 MHz.
        EXPECT_LT(std::fabs(row.echo_doppler_hz), 560);
        EXPECT_GT(row.echo_delay_s, 2 * 350000 / c_km_s);
        EXPECT_LT(row.echo_delay_s, 2 * 407000 / c_km_s);
      }
    }
  }
}

TEST(DxRow, TheSameStationTwice) {
  PlannerSettings settings;
  settings.rise_latitude_deg = settings.home_latitude_deg;
  settings.rise_west_longitude_deg = settings.home_west_longitude_deg;
  const double jd = JulianDayOfDate(1, 1, 2003);
  for (double hour = 0; hour < 24; hour += 1.5) {
    const DxRow row = ComputeDxRow(jd, hour, settings);
    EXPECT_DOUBLE_EQ(row.dx_doppler_hz, row.echo_doppler_hz);
    EXPECT_EQ(row.polarisation_offset_deg, 0);
    EXPECT_EQ(row.MoonUpAtBoth(), row.home.el_deg > 0);
  }
}

TEST(DxRow, MoonriseOwnEchoIsHigherMoonsetLower) {
  // The station turns towards the rising moon and away from the setting one: at the equator the
  // turning alone is worth 2 x 465 m/s x cos(dec) x f / c, about 440 Hz at 144 MHz.
  PlannerSettings settings;
  settings.home_latitude_deg = 0;
  settings.home_west_longitude_deg = 0;
  const double jd = JulianDayOfDate(1, 1, 2003);
  double rise_hz = 0, set_hz = 0;
  DxRow previous = ComputeDxRow(jd, 0, settings);
  for (double hour = 0.1; hour < 24; hour += 0.1) {
    const DxRow row = ComputeDxRow(jd, hour, settings);
    if (previous.home.el_deg < 0 && row.home.el_deg >= 0) rise_hz = row.echo_doppler_hz;
    if (previous.home.el_deg >= 0 && row.home.el_deg < 0) set_hz = row.echo_doppler_hz;
    previous = row;
  }
  EXPECT_GT(rise_hz, 330);
  EXPECT_LT(rise_hz, 550);
  EXPECT_LT(set_hz, -330);
  EXPECT_GT(set_hz, -550);
}

TEST(DxRow, ReduceToHalfTurn) {
  const struct {
    double in, out;
  } cases[] = {{0, 0},    {90, 90},  {-90, 90}, {100, -80}, {-100, 80},
               {270, 90}, {179, -1}, {-179, 1}, {359, -1},  {89.5, 89.5}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ReduceToHalfTurn(c.in), c.out) << c.in;
}

TEST(DxRow, RowColumns) {
  DxRow row;
  row.home.az_deg = 169.25;
  row.home.el_deg = 28.2;
  row.dx.az_deg = 300;
  row.dx.el_deg = -5.5;
  row.echo_doppler_hz = 123.4;
  row.dx_doppler_hz = -45.6;
  row.echo_delay_s = 2.5123;
  row.polarisation_offset_deg = -33.4;
  EXPECT_EQ(FormatDxRow(18.5, row),
            "1830   169.25  28.20  300.00  -5.50      123      -46  2.512   -33    ");
  row.dx.el_deg = 0.01;
  const std::string both = FormatDxRow(0, row);
  ASSERT_EQ(both.size(), 70u);
  EXPECT_EQ(both.substr(0, 5), "   0 ");
  EXPECT_EQ(both.substr(66), "  Y ");
  EXPECT_EQ(DxColumnHeadings().size(), 70u);
  // Each heading ends where its column ends.
  const std::string h = DxColumnHeadings();
  for (int end : {13, 20, 28, 35, 44, 53, 60}) EXPECT_NE(h[end - 1], ' ') << end;
}

}  // namespace
}  // namespace emeplan
