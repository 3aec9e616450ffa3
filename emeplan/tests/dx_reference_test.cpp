// The DX page's rows against an independent computation (data/dx_reference.txt, made by
// tools/dx_reference.py with astropy: its built-in moon, ERFA's precession-nutation and earth
// rotation with the IERS values, vector geometry for the rest), at the accuracy the page aims
// for: angles within 0.05 degree, Doppler within 2 Hz at 144 MHz (the same range rate at the
// other bands), delay within 1 ms, polarisation offset within 1 degree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "emeplan/calendar.hpp"
#include "emeplan/dx_row.hpp"
#include "emeplan/moon_elp.hpp"
#include "emeplan/nutation.hpp"
#include "emeplan/sidereal_time.hpp"

namespace emeplan {
namespace {

struct ReferenceRow {
  int year = 0, month = 0, day = 0;
  double hour = 0, home_lat = 0, home_wlon = 0, dx_lat = 0, dx_wlon = 0, freq_mhz = 0;
  double home_az = 0, home_el = 0, dx_az = 0, dx_el = 0;
  double echo_hz = 0, dx_hz = 0, delay_s = 0, pol_deg = 0;
  double home_ha = 0, home_dec = 0, home_q = 0, dx_q = 0;
};

std::vector<ReferenceRow> LoadReference() {
  std::ifstream in(std::string(ORBKIT_SOURCE_DIR) + "/emeplan/tests/data/dx_reference.txt");
  std::vector<ReferenceRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    ReferenceRow r;
    std::string bar;
    s >> r.year >> r.month >> r.day >> r.hour >> r.home_lat >> r.home_wlon >> r.dx_lat >>
        r.dx_wlon >> r.freq_mhz >> bar >> r.home_az >> r.home_el >> r.dx_az >> r.dx_el >>
        r.echo_hz >> r.dx_hz >> r.delay_s >> r.pol_deg >> r.home_ha >> r.home_dec >> r.home_q >>
        r.dx_q;
    if (!s || bar != "|") {
      ADD_FAILURE() << "unreadable reference row: " << line;
      continue;
    }
    rows.push_back(r);
  }
  return rows;
}

double Wrap180(double degrees) { return degrees - 360 * std::round(degrees / 360); }

PlannerSettings SettingsOf(const ReferenceRow& r) {
  PlannerSettings s;
  s.home_latitude_deg = static_cast<float>(r.home_lat);
  s.home_west_longitude_deg = static_cast<float>(r.home_wlon);
  s.rise_latitude_deg = static_cast<float>(r.dx_lat);
  s.rise_west_longitude_deg = static_cast<float>(r.dx_wlon);
  s.frequency_mhz = static_cast<float>(r.freq_mhz);
  return s;
}

// An azimuth error as an angle on the sky, where the moon stands at `el_deg`.
double AzimuthErrorOnSky(double az_deg, double reference_az_deg, double el_deg) {
  return std::fabs(Wrap180(az_deg - reference_az_deg)) * std::cos(el_deg * std::numbers::pi / 180);
}

TEST(DxReference, RowsAgreeWithAnIndependentEphemeris) {
  const std::vector<ReferenceRow> rows = LoadReference();
  ASSERT_EQ(rows.size(), 40u);
  double worst_angle = 0, worst_doppler_at_144 = 0, worst_delay = 0, worst_pol = 0;
  for (const ReferenceRow& r : rows) {
    const PlannerSettings settings = SettingsOf(r);
    const double jd =
        JulianDayOfDate(static_cast<float>(r.day), static_cast<float>(r.month), r.year);
    const DxRow row = ComputeDxRow(jd, static_cast<float>(r.hour), settings);
    std::ostringstream where;
    where << r.year << "-" << r.month << "-" << r.day << " " << r.hour << "h home " << r.home_lat
          << "," << r.home_wlon << " dx " << r.dx_lat << "," << r.dx_wlon;
    SCOPED_TRACE(where.str());

    const double angles[] = {std::fabs(row.home.el_deg - r.home_el),
                             std::fabs(row.dx.el_deg - r.dx_el),
                             AzimuthErrorOnSky(row.home.az_deg, r.home_az, r.home_el),
                             AzimuthErrorOnSky(row.dx.az_deg, r.dx_az, r.dx_el)};
    for (double a : angles) {
      EXPECT_LT(a, 0.05);
      worst_angle = std::max(worst_angle, a);
    }
    // 2 Hz at 144 MHz is a range rate of about 2 m/s; the same rate at the set frequency.
    const double doppler_tolerance_hz = 2 * r.freq_mhz / 144;
    EXPECT_NEAR(row.echo_doppler_hz, r.echo_hz, doppler_tolerance_hz);
    EXPECT_NEAR(row.dx_doppler_hz, r.dx_hz, doppler_tolerance_hz);
    worst_doppler_at_144 = std::max({worst_doppler_at_144,
                                     std::fabs(row.echo_doppler_hz - r.echo_hz) * 144 / r.freq_mhz,
                                     std::fabs(row.dx_doppler_hz - r.dx_hz) * 144 / r.freq_mhz});
    EXPECT_NEAR(row.echo_delay_s, r.delay_s, 1e-3);
    worst_delay = std::max(worst_delay, std::fabs(row.echo_delay_s - r.delay_s));
    // Both ends of (-90, 90] stand for the same plane.
    const double pol_error = std::fabs(ReduceToHalfTurn(row.polarisation_offset_deg - r.pol_deg));
    EXPECT_LT(pol_error, 1.0);
    worst_pol = std::max(worst_pol, pol_error);
    EXPECT_GT(row.polarisation_offset_deg, -90);
    EXPECT_LE(row.polarisation_offset_deg, 90);
    // The parallactic angles themselves, and the topocentric place they come from.
    EXPECT_LT(std::fabs(Wrap180(row.home.parallactic_deg - r.home_q)), 1.0);
    EXPECT_LT(std::fabs(Wrap180(row.dx.parallactic_deg - r.dx_q)), 1.0);
    EXPECT_LT(std::fabs(Wrap180(row.home.hour_angle_rad * 180 / std::numbers::pi - r.home_ha)),
              0.05);
    EXPECT_LT(std::fabs(row.home.dec_rad * 180 / std::numbers::pi - r.home_dec), 0.05);
  }
  // Well inside the aims: what the two computations agree to (about 0.002 degree, 0.01 Hz,
  // 3 microseconds, 0.003 degree), with a margin, so that a slip in the chain that the aims would
  // still let pass shows: the nutation, delta T or the equation of the equinoxes left out, or
  // the mean earth radius of 6371 km for 6378.14, each fails here.
  EXPECT_LT(worst_angle, 0.005);
  EXPECT_LT(worst_doppler_at_144, 0.05);
  EXPECT_LT(worst_delay, 20e-6);
  EXPECT_LT(worst_pol, 0.02);
  std::cout << "worst: angle " << worst_angle << " deg, Doppler " << worst_doppler_at_144
            << " Hz at 144 MHz, delay " << worst_delay << " s, offset " << worst_pol << " deg\n";
}

// The tables term by term: the lunar theory, the nutation and the sidereal time at 50 instants of
// 1900-2100 against ERFA (data/moon_series_reference.txt, tools/dx_reference.py series). A slip
// of a few units in any coefficient that the instants bring out shows here, far below what the
// page itself would show.
TEST(DxReference, SeriesAgreeWithErfaAtFiftyInstants) {
  std::ifstream in(std::string(ORBKIT_SOURCE_DIR) +
                   "/emeplan/tests/data/moon_series_reference.txt");
  constexpr double kJ2000 = 2451545.0, kArcsec = 1.0 / 3600;
  int count = 0;
  double worst[7] = {};
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    double jd = 0, lon = 0, lat = 0, dist = 0, nut_lon = 0, nut_obl = 0, mean_obl = 0, gmst = 0;
    std::string bar;
    s >> jd >> bar >> lon >> lat >> dist >> nut_lon >> nut_obl >> mean_obl >> gmst;
    ASSERT_TRUE(s && bar == "|") << line;
    SCOPED_TRACE(line);
    ++count;
    const double T = (jd - kJ2000) / 36525;
    const MoonElpPosition m = MoonElp(T);
    // The same abridged theory as ERFA transcribes it: a unit of the tables is 1e-6 degree
    // (0.0036") or a metre.
    EXPECT_LT(std::fabs(Wrap180(m.longitude_deg - lon)) / kArcsec, 0.002);
    EXPECT_LT(std::fabs(m.latitude_deg - lat) / kArcsec, 0.002);
    EXPECT_NEAR(m.distance_km, dist, 0.001);
    // The 63 largest terms of the 106 of IAU 1980.
    const Nutation n = NutationAt(T);
    EXPECT_NEAR(n.longitude_deg / kArcsec, nut_lon, 0.003);
    EXPECT_NEAR(n.obliquity_deg / kArcsec, nut_obl, 0.003);
    EXPECT_NEAR(n.mean_obliquity_deg / kArcsec, mean_obl, 1e-4);
    EXPECT_LT(std::fabs(Wrap180(MeanSiderealDeg(jd - kJ2000) - gmst)) / kArcsec, 1e-3);
    const double errors[7] = {std::fabs(Wrap180(m.longitude_deg - lon)) / kArcsec,
                              std::fabs(m.latitude_deg - lat) / kArcsec,
                              std::fabs(m.distance_km - dist),
                              std::fabs(n.longitude_deg / kArcsec - nut_lon),
                              std::fabs(n.obliquity_deg / kArcsec - nut_obl),
                              std::fabs(n.mean_obliquity_deg / kArcsec - mean_obl),
                              std::fabs(Wrap180(MeanSiderealDeg(jd - kJ2000) - gmst)) / kArcsec};
    for (int i = 0; i < 7; ++i) worst[i] = std::max(worst[i], errors[i]);
  }
  EXPECT_EQ(count, 50);
  std::cout << "worst: moon longitude " << worst[0] << "\", latitude " << worst[1]
            << "\", distance " << worst[2] << " km; nutation " << worst[3] << "\" and " << worst[4]
            << "\", mean obliquity " << worst[5] << "\", sidereal time " << worst[6] << "\"\n";
}

}  // namespace
}  // namespace emeplan
