// SGP4 against the report's test case, its drag parameters and simplified branch, circular
// orbits and the failures of a decaying orbit.
#include "models/sgp4.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "models/satellite.hpp"
#include "models/sgp4_constants.hpp"
#include "models/tests/test_sets.hpp"

namespace models {
namespace {

struct Expected {
  double tsince_min, x, y, z, xdot, ydot, zdot;  // km, km/s
};

// Hoots and Roehrich, Spacetrack Report No. 3 (1980), section 13: SGP4 output for 88888.
constexpr Expected kReportSgp4[] = {
    {0, 2328.97048951, -5995.22076416, 1719.97067261, 2.91207230, -0.98341546, -7.09081703},
    {360, 2456.10705566, -6071.93853760, 1222.89727783, 2.67938992, -0.44829041, -7.22879231},
    {720, 2567.56195068, -6112.50384522, 713.96397400, 2.44024599, 0.09810869, -7.31995916},
    {1080, 2663.09078980, -6115.48229980, 196.39640427, 2.19611958, 0.65241995, -7.36282432},
    {1440, 2742.55133057, -6079.67144775, -326.38095856, 1.94850229, 1.21106251, -7.35619372},
};

// The report computed in single precision with a 27-bit mantissa (8.1 digits: every position it
// prints lies within 1e-8 km of a 27-bit number) and slightly different constants (CK2 =
// 5.413080e-4, an 8-digit 2 pi; 0.1 m here): 10 m and 1e-5 km/s over the day, 1 m at the epoch.
// At 1440 minutes the mean longitude has grown to 106 rad, whose last bit at 27 bits is 9.5e-7
// rad, 6.4 m along the track; there 15 m and 1.5e-5 km/s. The equations evaluated with 120-bit
// arithmetic (tools/sgp4_reference.py) give the same as this program to 1e-8 km.
constexpr double kPositionKm = 0.010, kVelocityKmS = 1e-5;
constexpr double kEpochPositionKm = 0.001, kEpochVelocityKmS = 1e-6;
constexpr double kDayPositionKm = 0.015, kDayVelocityKmS = 1.5e-5;

// The report's own test set of this model in str3.tle.
Satellite PrepareReportSet() { return test::PrepareDataSet("str3.tle", 2); }

TEST(Sgp4Test, ReproducesTheReportsTestCase) {
  Satellite sat = PrepareReportSet();
  ASSERT_EQ(sat.elements.deep_space, 0);
  for (const Expected& e : kReportSgp4) {
    const Propagation p = PropagateSatellite(sat, sat.elements.epoch_jd + e.tsince_min / 1440);
    ASSERT_TRUE(p.ok()) << e.tsince_min;
    const double dr = e.tsince_min == 0      ? kEpochPositionKm
                      : e.tsince_min == 1440 ? kDayPositionKm
                                             : kPositionKm;
    const double dv = e.tsince_min == 0      ? kEpochVelocityKmS
                      : e.tsince_min == 1440 ? kDayVelocityKmS
                                             : kVelocityKmS;
    const shared::Vector& r = p.state.position_km;
    const shared::Vector& v = p.state.velocity_km_s;
    EXPECT_NEAR(r.x, e.x, dr) << "tsince " << e.tsince_min;
    EXPECT_NEAR(r.y, e.y, dr) << "tsince " << e.tsince_min;
    EXPECT_NEAR(r.z, e.z, dr) << "tsince " << e.tsince_min;
    EXPECT_NEAR(v.x, e.xdot, dv) << "tsince " << e.tsince_min;
    EXPECT_NEAR(v.y, e.ydot, dv) << "tsince " << e.tsince_min;
    EXPECT_NEAR(v.z, e.zdot, dv) << "tsince " << e.tsince_min;
    EXPECT_NEAR(r.w, std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z), dr);
    EXPECT_NEAR(v.w, std::sqrt(e.xdot * e.xdot + e.ydot * e.ydot + e.zdot * e.zdot), dv);
  }
}

// What separates this program from the report's table is a shift along the track alone (0.1, 1.9,
// 2.4, -2.8 and 11.1 m at 0 to 1440 minutes, within two units in the last place of the report's
// mean longitude at each time, not growing as a wrong rate or drag term would): radial and
// cross-track positions agree to 0.3 m, and the velocity differs only by that shift turning it,
// -(v / r) times the shift, radially. A fault in any term other than the mean longitude's phase
// (drag on the semi-major axis or the eccentricity, node, inclination, short-period terms) would
// show in one of these.
TEST(Sgp4Test, ReportResidualIsAShiftAlongTheTrack) {
  Satellite sat = PrepareReportSet();
  for (const Expected& e : kReportSgp4) {
    const Propagation p = PropagateSatellite(sat, sat.elements.epoch_jd + e.tsince_min / 1440);
    ASSERT_TRUE(p.ok());
    const double r[3] = {e.x, e.y, e.z}, v[3] = {e.xdot, e.ydot, e.zdot};
    const shared::Vector& rp = p.state.position_km;
    const shared::Vector& vp = p.state.velocity_km_s;
    const double dr[3] = {rp.x - e.x, rp.y - e.y, rp.z - e.z};
    const double dv[3] = {vp.x - e.xdot, vp.y - e.ydot, vp.z - e.zdot};
    auto dot = [](const double* a, const double* b) {
      return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    };
    const double r_km = std::sqrt(dot(r, r)), v_km_s = std::sqrt(dot(v, v));
    const double radial[3] = {r[0] / r_km, r[1] / r_km, r[2] / r_km};
    double normal[3] = {r[1] * v[2] - r[2] * v[1], r[2] * v[0] - r[0] * v[2],
                        r[0] * v[1] - r[1] * v[0]};
    const double h = std::sqrt(dot(normal, normal));
    for (double& n : normal) n /= h;
    const double along[3] = {normal[1] * radial[2] - normal[2] * radial[1],
                             normal[2] * radial[0] - normal[0] * radial[2],
                             normal[0] * radial[1] - normal[1] * radial[0]};
    const double shift_km = dot(dr, along);
    EXPECT_LT(std::fabs(shift_km), e.tsince_min == 1440 ? 0.015 : 0.010) << e.tsince_min;
    EXPECT_LT(std::fabs(dot(dr, radial)), 0.001) << e.tsince_min;
    EXPECT_LT(std::fabs(dot(dr, normal)), 0.001) << e.tsince_min;
    EXPECT_NEAR(dot(dv, radial), -v_km_s / r_km * shift_km, 1e-6) << e.tsince_min;
    EXPECT_LT(std::fabs(dot(dv, along)), 1e-6) << e.tsince_min;
    EXPECT_LT(std::fabs(dot(dv, normal)), 1e-6) << e.tsince_min;
  }
}

TEST(Sgp4Test, CallsDoNotChangeTheStateAndMayComeInAnyOrder) {
  Satellite sat = PrepareReportSet();
  ModelVectors first, again, other;
  ASSERT_EQ(Sgp4(sat.driver, sat.near_earth, 720, first), ModelFault::kNone);
  ASSERT_EQ(Sgp4(sat.driver, sat.near_earth, -4000, other), ModelFault::kNone);
  ASSERT_EQ(Sgp4(sat.driver, sat.near_earth, 720, again), ModelFault::kNone);
  EXPECT_EQ(first.position_er.x, again.position_er.x);
  EXPECT_EQ(first.velocity_er_min.z, again.velocity_er_min.z);
}

// Perigee heights in km and the density parameter s (km above the surface) they give.
TEST(Sgp4Test, PerigeeDependentDragParameter) {
  using namespace wgs72;
  const struct {
    double perigee_km, s_km;
  } kCases[] = {{200, 78}, {156, 78}, {155.9, 77.9}, {150, 72}, {98.5, 20.5}, {98, 20}, {90, 20}};
  for (const auto& k : kCases) {
    double S4 = 0, QOMS24 = 0;
    PerigeeDragParameters(k.perigee_km, S4, QOMS24);
    EXPECT_NEAR((S4 - 1) * XKMPER, k.s_km, 1e-9) << k.perigee_km;
    const double q = (120 - k.s_km) / XKMPER;
    EXPECT_NEAR(QOMS24, q * q * q * q, 1e-12 * q * q * q * q) << k.perigee_km;
  }
}

// A set of the given perigee height (km) at an apogee of 600 km.
Satellite LowPerigeeSet(double perigee_km, const char* bstar = " 10000-3") {
  const double a_km = wgs72::XKMPER + (perigee_km + 600) / 2;
  const double e = (600 - perigee_km) / (2 * a_km);
  // Mean motion of that semi-major axis, rev/day (two-body; the model's correction is small).
  const double n_rad_s = std::sqrt(wgs72::GM / (a_km * a_km * a_km));
  test::SetFields f;
  f.n_rev_day = n_rad_s * 86400 / 6.283185307179586;
  f.eccentricity_e7 = std::lround(e * 1e7);
  f.inclination_deg = 51.6;
  f.bstar = bstar;
  Satellite sat;
  EXPECT_EQ(PrepareSatellite(test::Line1(f), test::Line2(f), sat, {}), ModelFault::kNone);
  return sat;
}

double PerigeeKm(const Satellite& sat) {
  return (sat.driver.AODP * (1 - sat.driver.EO) - 1) * wgs72::XKMPER;
}

TEST(Sgp4Test, SimplifiedDragBelow220KmPerigee) {
  const Satellite low = LowPerigeeSet(200);
  ASSERT_NEAR(PerigeeKm(low), 200, 5);
  EXPECT_EQ(low.near_earth.ISIMP, 1);
  EXPECT_EQ(low.near_earth.D2, 0.0);
  EXPECT_EQ(low.near_earth.T5COF, 0.0);
  const Satellite high = LowPerigeeSet(240);
  ASSERT_NEAR(PerigeeKm(high), 240, 5);
  EXPECT_EQ(high.near_earth.ISIMP, 0);
  EXPECT_NE(high.near_earth.D2, 0.0);

  for (const Satellite& sat : {low, high}) {
    ModelVectors v;
    EXPECT_EQ(Sgp4(sat.driver, sat.near_earth, 1440, v), ModelFault::kNone);
    EXPECT_EQ(Sgp4(sat.driver, sat.near_earth, -1440, v), ModelFault::kNone);
  }
}

// A circular orbit has no perigee: the terms that divide by the eccentricity are dropped for it
// alone; the field's smallest eccentricity (1e-7) and all above keep them.
TEST(Sgp4Test, CircularOrbits) {
  for (long e7 : {0L, 1L, 999L, 1001L}) {
    test::SetFields f;
    f.n_rev_day = 15.5;
    f.inclination_deg = 51.6;
    f.eccentricity_e7 = e7;
    f.bstar = " 30000-3";
    Satellite sat;
    ASSERT_EQ(PrepareSatellite(test::Line1(f), test::Line2(f), sat, {}), ModelFault::kNone) << e7;
    EXPECT_EQ(sat.near_earth.XMCOF == 0, e7 == 0) << e7;
    for (double t = -1440; t <= 1440; t += 60) {
      const Propagation p = PropagateSatellite(sat, sat.elements.epoch_jd + t / 1440);
      ASSERT_TRUE(p.ok()) << e7 << " at " << t << ": " << ModelFaultText(p.fault);
      EXPECT_NEAR(p.state.position_km.w, sat.driver.AODP * wgs72::XKMPER, 25) << e7 << " " << t;
    }
  }
}

// An eccentricity of 0 drops the terms, the field's next value (1e-7) keeps them. They shift XMP
// and OMEGA by equal and opposite amounts, turning a perigee of a e = 0.7 m, and through
// BSTAR C5 sin XMP change the eccentricity by up to 2 BSTAR C5 = 7e-7: a few metres.
TEST(Sgp4Test, CircularOrbitThresholdIsContinuous) {
  Satellite below, above;
  for (auto [sat, e7] : {std::pair{&below, 0L}, std::pair{&above, 1L}}) {
    test::SetFields f;
    f.n_rev_day = 15.5;
    f.inclination_deg = 51.6;
    f.eccentricity_e7 = e7;
    f.perigee_deg = 80;
    f.anomaly_deg = 20;
    f.bstar = " 30000-3";
    ASSERT_EQ(PrepareSatellite(test::Line1(f), test::Line2(f), *sat, {}), ModelFault::kNone);
  }
  for (double t = -1440; t <= 1440; t += 120) {
    const Propagation a = PropagateSatellite(below, below.elements.epoch_jd + t / 1440);
    const Propagation b = PropagateSatellite(above, above.elements.epoch_jd + t / 1440);
    const double dx = a.state.position_km.x - b.state.position_km.x;
    const double dy = a.state.position_km.y - b.state.position_km.y;
    const double dz = a.state.position_km.z - b.state.position_km.z;
    EXPECT_LT(std::sqrt(dx * dx + dy * dy + dz * dz), 0.010) << t;
  }
}

TEST(Sgp4Test, BeforeTheEpochWithTheSameEquations) {
  Satellite sat = PrepareReportSet();
  const Propagation p = PropagateSatellite(sat, sat.elements.epoch_jd - 1.0);
  ASSERT_TRUE(p.ok());
  // Still on an orbit of perigee 6378 + 160 km and apogee 6378 + 280 km or so.
  EXPECT_GT(p.state.position_km.w, 6378.135 + 100);
  EXPECT_LT(p.state.position_km.w, 6378.135 + 400);
}

// A heavy-drag set decays within days; the propagation then fails with the time it was asked
// for and never gives numbers.
TEST(Sgp4Test, DecayIsReportedAsAFailureWithItsTime) {
  for (double perigee_km : {150.0, 250.0}) {
    Satellite sat = LowPerigeeSet(perigee_km, " 50000-1");
    bool failed = false;
    for (double day = 0; day <= 60 && !failed; day += 0.01) {
      const shared::JulianDate t = sat.elements.epoch_jd + day;
      const Propagation p = PropagateSatellite(sat, t);
      if (!p.ok()) {
        failed = true;
        EXPECT_EQ(p.time_jd, t);
        EXPECT_NEAR(p.tsince_min, day * 1440, 1e-6);
        EXPECT_TRUE(p.fault == ModelFault::kSemiMajorAxis || p.fault == ModelFault::kEccentricity)
            << ModelFaultText(p.fault);
      } else {
        EXPECT_TRUE(std::isfinite(p.state.position_km.w));
        EXPECT_TRUE(std::isfinite(p.state.velocity_km_s.w));
      }
    }
    EXPECT_TRUE(failed) << perigee_km;
  }
}

TEST(Sgp4Test, NonFiniteTimeIsAFailure) {
  Satellite sat = PrepareReportSet();
  EXPECT_EQ(PropagateSatellite(sat, std::nan("")).fault, ModelFault::kNonFinite);
  EXPECT_EQ(PropagateSatellite(sat, HUGE_VAL).fault, ModelFault::kNonFinite);
  EXPECT_EQ(PropagateSatellite(sat, 1e300).fault, ModelFault::kTimeOutOfRange);
}

TEST(Sgp4Test, ResetByHandInitialisesAgain) {
  Satellite sat = PrepareReportSet();
  sat.elements.bstar_per_er = 0;
  sat.elements.model_reset = 1;
  const Propagation p = PropagateSatellite(sat, sat.elements.epoch_jd + 1);
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(sat.elements.model_reset, 0);
  EXPECT_EQ(sat.driver.C1, 0.0);
}

}  // namespace
}  // namespace models
