// The real element sets of the sample files propagate over three days either side of their
// epochs, and what they give is physically sound.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "models/satellite.hpp"
#include "models/sgp4_constants.hpp"
#include "models/tests/test_sets.hpp"

namespace models {
namespace {

// The two decaying amateur sets (mean motion above 16 rev/day, very high drag): they may fail,
// but only cleanly.
bool IsDecaying(const std::string& name) {
  return name.find("MESAT1") != std::string::npos || name.find("RTU MIREA") != std::string::npos;
}

class RealSetsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RealSetsTest, PropagateThreeDaysEitherSide) {
  const test::DataFile c = test::LoadDataFile(GetParam());
  ASSERT_GT(c.SetCount, 30);
  int decaying = 0;
  for (int i = 1; i <= c.SetCount; ++i) {
    const std::string& name = c.SatName[i];
    Satellite sat;
    ASSERT_EQ(PrepareSatellite(c, i, sat, {}), ModelFault::kNone) << name;
    const DriverState& d = sat.driver;
    const double a_km = d.AODP * wgs72::XKMPER;
    // Drag, the short-period terms (J2 (R/a)^2, under 0.2 %) and, for deep-space orbits, the
    // moon and the sun change the radius by a few kilometres to a few hundred in three days.
    const double margin_km = 30 + 0.01 * a_km;
    const double perigee_km = a_km * (1 - d.EO) - margin_km;
    const double apogee_km = a_km * (1 + d.EO) + margin_km;
    const double step_min = sat.elements.deep_space ? 30 : 7;
    decaying += IsDecaying(name);
    for (double t = -3 * 1440; t <= 3 * 1440; t += step_min) {
      const Propagation p = PropagateSatellite(sat, sat.elements.epoch_jd + t / 1440);
      if (IsDecaying(name) && !p.ok()) continue;
      ASSERT_TRUE(p.ok()) << name << " at " << t << " min: " << ModelFaultText(p.fault);
      const double r = p.state.position_km.w, v = p.state.velocity_km_s.w;
      ASSERT_TRUE(std::isfinite(r) && std::isfinite(v)) << name;
      if (IsDecaying(name)) continue;
      ASSERT_GT(r, perigee_km) << name << " at " << t;
      ASSERT_LT(r, apogee_km) << name << " at " << t;
      // Vis-viva: the osculating semi-major axis stays within 2 % of the mean one.
      const double a_osc = 1 / (2 / r - v * v / wgs72::GM);
      ASSERT_NEAR(a_osc, a_km, 0.02 * a_km) << name << " at " << t;
      // The velocity is at right angles to the position for a circular orbit and at most
      // asin(e) away from it otherwise (plus a little for the perturbations).
      const shared::Vector& rv = p.state.position_km;
      const shared::Vector& vv = p.state.velocity_km_s;
      const double cos_angle = (rv.x * vv.x + rv.y * vv.y + rv.z * vv.z) / (r * v);
      ASSERT_LT(std::fabs(cos_angle), d.EO + 0.01) << name << " at " << t;
    }
  }
  if (std::string(GetParam()) == "amateur.tle") {
    EXPECT_EQ(decaying, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(SampleFiles, RealSetsTest,
                         ::testing::Values("amateur.tle", "weather.tle", "geo.tle", "misc.tle"),
                         [](const auto& info) {
                           std::string s = info.param;
                           return s.substr(0, s.find('.'));
                         });

// A station-kept geostationary satellite comes back to the same inertial place after one
// sidereal day, to within its daily drift (under 0.1 deg, 75 km, at 0.0002 rev/day off).
TEST(RealGeoTest, GeostationaryReturnsAfterASiderealDay) {
  const test::DataFile c = test::LoadDataFile("geo.tle");
  constexpr double kSiderealDayMin = 1436.0682;
  int checked = 0;
  for (int i = 1; i <= c.SetCount; ++i) {
    Satellite sat;
    ASSERT_EQ(PrepareSatellite(c, i, sat, {}), ModelFault::kNone);
    const double n_rev_day = sat.elements.mean_motion_rad_min * 1440 / 6.283185307179586;
    if (std::fabs(n_rev_day - 1.0027379) > 0.0002) continue;
    ++checked;
    ASSERT_EQ(sat.deep.ISYNFL, 1) << c.SatName[i];
    for (double t = -4320; t + kSiderealDayMin <= 4320; t += 500) {
      const Propagation a = PropagateSatellite(sat, sat.elements.epoch_jd + t / 1440);
      const Propagation b =
          PropagateSatellite(sat, sat.elements.epoch_jd + (t + kSiderealDayMin) / 1440);
      ASSERT_TRUE(a.ok() && b.ok());
      const double dx = a.state.position_km.x - b.state.position_km.x;
      const double dy = a.state.position_km.y - b.state.position_km.y;
      const double dz = a.state.position_km.z - b.state.position_km.z;
      EXPECT_LT(std::sqrt(dx * dx + dy * dy + dz * dz), 100) << c.SatName[i] << " at " << t;
    }
  }
  EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace models
