// SDP4 and the deep-space routine: the report's test case, the resonance choice and integrator,
// the periodics memo, the low-inclination (Lyddane) branch and repeated preparations.
#include "models/sdp4.hpp"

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

// Hoots and Roehrich, Spacetrack Report No. 3 (1980), section 13: SDP4 output for 11801.
constexpr Expected kReportSdp4[] = {
    {0, 7473.37066650, 428.95261765, 5828.74786377, 5.10715413, 6.44468284, -0.18613096},
    {360, -3305.22537232, 32410.86328125, -24697.17675781, -1.30113538, -1.15131518, -0.28333528},
    {720, 14271.28759766, 24110.46411133, -4725.76837158, -0.32050445, 2.67984074, -2.08405289},
    {1080, -9990.05883789, 22717.35522461, -23616.89062501, -1.01667246, -2.29026759, 0.72892364},
    {1440, 9787.86975097, 33753.34667969, -15030.81176758, -1.09425066, 0.92358845, -1.52230928},
};

// The report computed in single precision with a 27-bit mantissa (8.1 digits; positions up to
// 34000 km, where the last bit is 0.25 m) and slightly different constants: 10 m and 5e-6 km/s
// over the day (the largest difference is 6.0 m, at 1080 minutes). At the epoch 7 digits of the
// position and velocity of this eccentric orbit (e = 0.73): 5 m and 5e-6 km/s.
constexpr double kPositionKm = 0.010, kVelocityKmS = 5e-6;
constexpr double kEpochPositionKm = 0.005, kEpochVelocityKmS = 5e-6;

double Distance(const shared::Vector& a, const shared::Vector& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                   (a.z - b.z) * (a.z - b.z));
}

Satellite Prepare(const test::SetFields& f) {
  Satellite sat;
  EXPECT_EQ(PrepareSatellite(test::Line1(f), test::Line2(f), sat, {}), ModelFault::kNone);
  return sat;
}

Propagation At(Satellite& sat, double tsince_min) {
  return PropagateSatellite(sat, sat.elements.epoch_jd + tsince_min / 1440);
}

void ExpectReportTable(Satellite& sat) {
  for (const Expected& e : kReportSdp4) {
    const Propagation p = At(sat, e.tsince_min);
    ASSERT_TRUE(p.ok()) << e.tsince_min;
    const double dr = e.tsince_min == 0 ? kEpochPositionKm : kPositionKm;
    const double dv = e.tsince_min == 0 ? kEpochVelocityKmS : kVelocityKmS;
    const shared::Vector& r = p.state.position_km;
    const shared::Vector& v = p.state.velocity_km_s;
    EXPECT_NEAR(r.x, e.x, dr) << "tsince " << e.tsince_min;
    EXPECT_NEAR(r.y, e.y, dr) << "tsince " << e.tsince_min;
    EXPECT_NEAR(r.z, e.z, dr) << "tsince " << e.tsince_min;
    EXPECT_NEAR(v.x, e.xdot, dv) << "tsince " << e.tsince_min;
    EXPECT_NEAR(v.y, e.ydot, dv) << "tsince " << e.tsince_min;
    EXPECT_NEAR(v.z, e.zdot, dv) << "tsince " << e.tsince_min;
  }
}

// The report's own test set of this model in str3.tle.
Satellite PrepareReportSet() { return test::PrepareDataSet("str3.tle", 1); }

TEST(Sdp4Test, ReproducesTheReportsTestCase) {
  Satellite sat = PrepareReportSet();
  ASSERT_EQ(sat.elements.deep_space, 1);
  EXPECT_EQ(sat.deep.IRESFL, 0);  // 630 minutes, outside both resonance windows
  ExpectReportTable(sat);
}

// The same satellite is prepared again for every observer site: the second preparation has the
// same epoch day, skips the lunar orbit and must give the same results.
TEST(Sdp4Test, SecondPreparationOfADeepSpaceSet) {
  const test::DataFile c = test::LoadDataFile("str3.tle");
  Satellite sat;
  ASSERT_EQ(PrepareSatellite(c, 1, sat, {}), ModelFault::kNone);
  const Propagation first = At(sat, 1080);
  ASSERT_EQ(PrepareSatellite(c, 1, sat, {}), ModelFault::kNone);
  const Propagation second = At(sat, 1080);
  EXPECT_EQ(first.state.position_km.x, second.state.position_km.x);
  EXPECT_EQ(first.state.velocity_km_s.z, second.state.velocity_km_s.z);
  ExpectReportTable(sat);

  // With another deep-space set of another day in between, and the near-earth set.
  test::SetFields geo;
  geo.epoch = "80100.50000000";
  geo.n_rev_day = 1.0027;
  geo.inclination_deg = 1;
  ASSERT_EQ(PrepareSatellite(test::Line1(geo), test::Line2(geo), sat, {}), ModelFault::kNone);
  ASSERT_EQ(PrepareSatellite(c, 2, sat, {}), ModelFault::kNone);
  ASSERT_EQ(PrepareSatellite(c, 1, sat, {}), ModelFault::kNone);
  ExpectReportTable(sat);
}

TEST(Sdp4Test, ResonanceChoice) {
  const struct {
    double n_rev_day;
    long e7;
    double inclination_deg;
    int IRESFL, ISYNFL;
  } kCases[] = {
      {1.0027, 2000, 0.1, 1, 1},      // geostationary: synchronous
      {1.05, 2000, 10, 1, 1},         // drifting, still in the 20-30 hour window
      {2.006, 7000000, 63.4, 1, 0},   // Molniya, e = 0.7: half-day
      {2.006, 5000000, 63.4, 1, 0},   // e = 0.5 exactly: half-day
      {2.006, 3000000, 55.0, 0, 0},   // 12 hours but e = 0.3: not resonant
      {2.2854, 7318036, 46.8, 0, 0},  // the report's 11801
      {0.75, 1000, 10, 0, 0},         // 32 hours: not resonant
      {6.0, 1000, 30, 0, 0},
  };
  for (const auto& k : kCases) {
    test::SetFields f;
    f.n_rev_day = k.n_rev_day;
    f.eccentricity_e7 = k.e7;
    f.inclination_deg = k.inclination_deg;
    const Satellite sat = Prepare(f);
    ASSERT_EQ(sat.elements.deep_space, 1);
    EXPECT_EQ(sat.deep.IRESFL, k.IRESFL) << k.n_rev_day << " " << k.e7;
    EXPECT_EQ(sat.deep.ISYNFL, k.ISYNFL) << k.n_rev_day << " " << k.e7;
  }
}

// The lunar-solar periodics are computed again only when the time has moved 30 minutes.
TEST(Sdp4Test, PeriodicsMemo) {
  Satellite sat = PrepareReportSet();
  Satellite fresh = PrepareReportSet();
  EXPECT_EQ(sat.deep.SAVTSN, 1e20);
  ASSERT_TRUE(At(sat, 0).ok());
  EXPECT_EQ(sat.deep.SAVTSN, 0);
  const double pe_at_0 = sat.deep.PE;
  const Propagation reused = At(sat, 10);
  EXPECT_EQ(sat.deep.SAVTSN, 0);
  EXPECT_EQ(sat.deep.PE, pe_at_0);
  const Propagation computed = At(fresh, 10);  // its first call computes them at 10
  EXPECT_EQ(fresh.deep.SAVTSN, computed.tsince_min);
  EXPECT_NE(reused.state.position_km.x, computed.state.position_km.x);
  EXPECT_LT(Distance(reused.state.position_km, computed.state.position_km), 1.0);

  const Propagation later = At(sat, 30);
  EXPECT_EQ(sat.deep.SAVTSN, later.tsince_min);
  Satellite fresh30 = PrepareReportSet();
  const Propagation later_fresh = At(fresh30, 30);
  EXPECT_EQ(later.state.position_km.x, later_fresh.state.position_km.x);
  EXPECT_EQ(later.state.velocity_km_s.y, later_fresh.state.velocity_km_s.y);
  At(sat, 59.9);  // 29.9 minutes on: reused
  EXPECT_EQ(sat.deep.SAVTSN, later.tsince_min);
  At(sat, 0.1);  // 29.9 minutes back: reused
  EXPECT_EQ(sat.deep.SAVTSN, later.tsince_min);
  At(sat, 60.1);  // 30.1 minutes on: computed again
  EXPECT_NEAR(sat.deep.SAVTSN, 60.1, 1e-6);
}

// At one-minute steps (times start + k x 1/1440 day, as the tracker takes them) the periodics are
// computed again at every 30th step. The minutes since an epoch that is not on a whole minute
// come out 30 +- 1e-9 apart, about half of them short of 30; they still count as 30.
TEST(Sdp4Test, PeriodicsComputedAgainEveryThirtyMinuteSteps) {
  Satellite sat = test::PrepareDataSet("amateur.tle", 30);  // epoch 09:51:53.51 UT
  ASSERT_NE(std::fmod(sat.elements.epoch_jd * 1440, 1.0), 0.0);
  int short_of_thirty = 0, steps = 0;
  for (const shared::JulianDate start_jd : {2461376.5, 2461370.0 + 7.0 / 1440, 2461400.25}) {
    double refreshed_at_min = 0;
    for (int k = 0; k <= 1440; ++k) {
      const Propagation p = PropagateSatellite(sat, start_jd + k * (1.0 / 1440));
      ASSERT_TRUE(p.ok());
      if (k % 30 == 0) {
        if (k > 0 && p.tsince_min - refreshed_at_min < 30) ++short_of_thirty;
        refreshed_at_min = p.tsince_min;
      }
      ASSERT_EQ(sat.deep.SAVTSN, refreshed_at_min) << "step " << k << " from " << start_jd;
      ++steps;
    }
  }
  EXPECT_GT(short_of_thirty, 10) << "of " << steps / 30 << " moves of 30 steps";
}

test::SetFields GeoFields(double inclination_deg, double node_deg) {
  test::SetFields f;
  f.epoch = "26150.50000000";
  f.n_rev_day = 1.00271;
  f.eccentricity_e7 = 2000;
  f.inclination_deg = inclination_deg;
  f.node_deg = node_deg;
  f.perigee_deg = 100;
  f.anomaly_deg = 200;
  return f;
}

test::SetFields MolniyaFields() {
  test::SetFields f;
  f.epoch = "22034.50000000";
  f.n_rev_day = 2.0060;
  f.eccentricity_e7 = 7000000;
  f.inclination_deg = 63.4;
  f.node_deg = 100;
  f.perigee_deg = 280;
  f.anomaly_deg = 10;
  return f;
}

// The integrator keeps its state across calls: it continues forward, steps back toward the epoch
// when a time closer to it is asked for, and restarts at the epoch for the other side.
TEST(Sdp4Test, ResonanceIntegratorStepsBackAndRestarts) {
  for (const test::SetFields& f : {GeoFields(0.5, 80), MolniyaFields()}) {
    Satellite sat = Prepare(f);
    ASSERT_EQ(sat.deep.IRESFL, 1);
    ASSERT_TRUE(At(sat, 3000).ok());
    EXPECT_EQ(sat.deep.ATIME, 2880);
    const Propagation back = At(sat, 1000);
    EXPECT_EQ(sat.deep.ATIME, 720);
    Satellite fresh = Prepare(f);
    const Propagation direct = At(fresh, 1000);
    EXPECT_EQ(fresh.deep.ATIME, 720);
    // Stepping back three steps instead of forward one: the same to well under a metre.
    EXPECT_LT(Distance(back.state.position_km, direct.state.position_km), 0.001);

    const Propagation before = At(sat, -500);  // other side of the epoch: restart
    EXPECT_EQ(sat.deep.ATIME, 0);
    Satellite fresh_before = Prepare(f);
    const Propagation direct_before = At(fresh_before, -500);
    EXPECT_EQ(before.state.position_km.x, direct_before.state.position_km.x);
    EXPECT_EQ(before.state.velocity_km_s.z, direct_before.state.velocity_km_s.z);
    At(sat, -2000);
    EXPECT_EQ(sat.deep.ATIME, -1440);
    At(sat, 100);
    EXPECT_EQ(sat.deep.ATIME, 0);
    At(sat, 1500);
    EXPECT_EQ(sat.deep.ATIME, 1440);
    At(sat, 1440 + 719);
    EXPECT_EQ(sat.deep.ATIME, 1440);
  }
}

// Lyddane's form below 0.2 rad: the node from the arc tangent is taken on the branch nearest the
// incoming node, so the position moves smoothly as the node passes 3 pi / 2 and 2 pi (without it,
// 2 pi (1 - cos i) of mean longitude at one of them: 160 km at 2 deg, 10 km at 0.5 deg).
// The second difference of positions 0.002 deg of node apart is 0.05 m; where the element node
// wraps from 359.998 to 0 deg the report's equations leave a step of pi PINC^2 cos i in the
// mean longitude (PINC, the periodic inclination, about 3e-4 rad here): 15 m.
TEST(Sdp4Test, LyddaneBranchIsContinuousThroughTheNodeRange) {
  for (double inclination : {2.0, 0.5, 11.0}) {
    for (double centre : {270.0, 360.0, 90.0, 180.0}) {
      shared::Vector previous[2];
      for (int k = -10; k <= 10; ++k) {
        double node = centre + 0.002 * k;
        if (node >= 360) node -= 360;
        Satellite sat = Prepare(GeoFields(inclination, node));
        ASSERT_LT(sat.deep.XQNCL, 0.2);
        const Propagation p = At(sat, 600);
        ASSERT_TRUE(p.ok());
        const shared::Vector r = p.state.position_km;
        if (k >= -8) {
          const shared::Vector second{r.x - 2 * previous[1].x + previous[0].x,
                                      r.y - 2 * previous[1].y + previous[0].y,
                                      r.z - 2 * previous[1].z + previous[0].z, 0};
          EXPECT_LT(std::sqrt(second.x * second.x + second.y * second.y + second.z * second.z),
                    0.100)
              << inclination << " deg, node " << node;
        }
        previous[0] = previous[1];
        previous[1] = r;
      }
    }
  }
}

// Either side of 0.2 rad the two forms of the periodics describe the same orbit.
TEST(Sdp4Test, LyddaneAndDirectFormsAgreeAtTheirBoundary) {
  const double boundary_deg = 0.2 * 180 / 3.14159265358979323846;
  Satellite low = Prepare(GeoFields(boundary_deg - 0.0001, 120));
  Satellite high = Prepare(GeoFields(boundary_deg + 0.0001, 120));
  ASSERT_LT(low.deep.XQNCL, 0.2);
  ASSERT_GE(high.deep.XQNCL, 0.2);
  for (double t : {0.0, 720.0, 4320.0}) {
    // 0.0002 deg of inclination move the satellite by at most 0.15 km.
    EXPECT_LT(Distance(At(low, t).state.position_km, At(high, t).state.position_km), 0.5) << t;
  }
}

// How smoothly a satellite moves over one-minute steps: each position component against the
// cubic through the three steps before it, and the orbit's pole (the x and y of the unit angular
// momentum r x v: inclination and node together, defined also at inclination 0) from step to
// step. The node (the pole's direction) is followed where the inclination is not near zero.
struct Smoothness {
  double worst_position_km = 0;  // largest miss of the cubic
  double worst_pole_step = 0;    // largest move of the pole in one step
  double worst_node_step_deg = 0;
  double least_pole = 1;  // smallest sine of the inclination met
};

Smoothness TrackMinuteSteps(Satellite& sat, shared::JulianDate start_jd, int steps) {
  Smoothness s;
  shared::Vector r[4];
  double pole_x = 0, pole_y = 0, node = 0;
  for (int k = 0; k <= steps; ++k) {
    const Propagation p = PropagateSatellite(sat, start_jd + k / 1440.0);
    EXPECT_TRUE(p.ok()) << k;
    r[3] = p.state.position_km;
    const shared::Vector& v = p.state.velocity_km_s;
    const double hx = r[3].y * v.z - r[3].z * v.y, hy = r[3].z * v.x - r[3].x * v.z,
                 hz = r[3].x * v.y - r[3].y * v.x;
    const double h = std::sqrt(hx * hx + hy * hy + hz * hz);
    const double px = hx / h, py = hy / h, n = std::atan2(px, -py) * 180 / shared::kPi;
    if (k >= 3) {
      const double miss[3] = {r[3].x - 3 * r[2].x + 3 * r[1].x - r[0].x,
                              r[3].y - 3 * r[2].y + 3 * r[1].y - r[0].y,
                              r[3].z - 3 * r[2].z + 3 * r[1].z - r[0].z};
      for (double m : miss) s.worst_position_km = std::max(s.worst_position_km, std::fabs(m));
    }
    if (k >= 1) {
      s.worst_pole_step = std::max(s.worst_pole_step, std::hypot(px - pole_x, py - pole_y));
      if (std::hypot(px, py) > 1e-5) {
        const double turn = std::remainder(n - node, 360.0);
        s.worst_node_step_deg = std::max(s.worst_node_step_deg, std::fabs(turn));
      }
    }
    s.least_pole = std::min(s.least_pole, std::hypot(px, py));
    pole_x = px;
    pole_y = py;
    node = n;
    r[0] = r[1];
    r[1] = r[2];
    r[2] = r[3];
  }
  return s;
}

// The mean inclination of a near-equatorial orbit runs through zero: the orbit is turned over
// only after the lunar-solar periodics have been added, so neither the position nor the plane
// jumps. (Turned over before them, the periodics act on the mirrored plane: ES'HAIL 2 jumped on
// 2026 December 2 at 03:43 UT from z = -4.0 to +4.0 km, its pole by 4e-4 and its node by 180
// degrees.) Over a day the cubic misses by 0.11 km at most, where the periodics are computed
// again, the pole moves by less than 1e-6 in a step and the node by 0.11 degrees.
constexpr shared::JulianDate kDec02Jd = 2461376.5;  // 2026 December 2, 0h UT

TEST(Sdp4Test, InclinationThroughZeroMovesNeitherPositionNorPlane) {
  struct Case {
    const char* what;
    Satellite sat;
    shared::JulianDate start_jd;  // 0: `start_days` after the epoch
    double start_days;
    bool secular_crossing;  // the mean inclination crosses zero in the day
  };
  Case cases[] = {
      {"ES'HAIL 2", test::PrepareDataSet("amateur.tle", 30), kDec02Jd, 0, true},
      {"0.001 deg, node 240", Prepare(GeoFields(0.001, 240)), 0, 0, true},
      // The mean inclination grows, but the periodics take the inclination through zero (about
      // 1850 minutes after the epoch), where it is turned over after them.
      {"0.001 deg, node 60", Prepare(GeoFields(0.001, 60)), 0, 1, false},
  };
  ASSERT_EQ(cases[0].sat.elements.sat_number_text, "43700");
  for (Case& c : cases) {
    ASSERT_LT(c.sat.deep.XQNCL, 0.001) << c.what;
    if (c.start_jd == 0) c.start_jd = c.sat.elements.epoch_jd + c.start_days;
    const double start_min = (c.start_jd - c.sat.elements.epoch_jd) * 1440;
    const double crossing_min = -c.sat.deep.XQNCL / c.sat.deep.SSI;
    EXPECT_EQ(crossing_min > start_min && crossing_min < start_min + 1440, c.secular_crossing)
        << c.what << ": the mean inclination reaches zero " << crossing_min << " min after epoch";
    const Smoothness s = TrackMinuteSteps(c.sat, c.start_jd, 1440);
    EXPECT_LT(s.worst_position_km, 0.5) << c.what;
    EXPECT_LT(s.worst_pole_step, 1e-5) << c.what;
    if (c.secular_crossing) {
      EXPECT_GT(s.least_pole, 1e-5) << c.what;  // the node is defined throughout
      EXPECT_LT(s.worst_node_step_deg, 0.5) << c.what;
    } else {
      EXPECT_LT(s.least_pole, 1e-6) << c.what << ": the inclination itself runs through zero";
    }
  }
}

// Below 3 degrees the node gets no lunar-solar secular rate.
TEST(Sdp4Test, NoNodeRateBelowThreeDegrees) {
  EXPECT_EQ(Prepare(GeoFields(2.9, 40)).deep.SSH, 0.0);
  EXPECT_NE(Prepare(GeoFields(3.1, 40)).deep.SSH, 0.0);
}

// A far time fails at once rather than integrating the resonance for ever.
TEST(Sdp4Test, TimeFarFromTheEpochFails) {
  Satellite sat = Prepare(GeoFields(0.5, 80));
  EXPECT_EQ(At(sat, 2e9).fault, ModelFault::kTimeOutOfRange);
  EXPECT_EQ(PropagateSatellite(sat, std::nan("")).fault, ModelFault::kNonFinite);
  EXPECT_TRUE(At(sat, 1440).ok());
}

TEST(Sdp4Test, ZeroInclinationIsSafe) {
  Satellite sat = Prepare(GeoFields(0, 0));
  EXPECT_TRUE(std::isfinite(sat.deep.SSH));
  EXPECT_TRUE(std::isfinite(sat.deep.SSG));
  for (double t = -4320; t <= 4320; t += 360) {
    const Propagation p = At(sat, t);
    ASSERT_TRUE(p.ok()) << t;
    EXPECT_NEAR(p.state.position_km.w, 42164, 200) << t;
  }
}

// The eccentricity branches of the half-day functions meet within about 2 % at their switch
// points; a mistyped coefficient makes a far larger gap.
TEST(Sdp4Test, HalfDayFunctionBranchesMeet) {
  using namespace deep_space_detail;
  auto near = [](double a, double b, const char* what) {
    EXPECT_LT(std::fabs(a - b), 0.02 * std::fabs(a)) << what << ": " << a << " vs " << b;
  };
  const HalfDayG lo = HalfDayGUpTo065(0.65), hi = HalfDayGAbove065(0.65);
  near(lo.G211, hi.G211, "G211");
  near(lo.G310, hi.G310, "G310");
  near(lo.G322, hi.G322, "G322");
  near(lo.G410, hi.G410, "G410");
  near(lo.G422, hi.G422, "G422");
  near(lo.G520, hi.G520, "G520");
  near(G520UpTo0715(0.715), G520Above0715(0.715), "G520 at 0.715");
  const HalfDayG5 below = HalfDayG5Below07(0.7), from = HalfDayG5From07(0.7);
  near(below.G533, from.G533, "G533");
  near(below.G521, from.G521, "G521");
  near(below.G532, from.G532, "G532");
}

// Each satellite owns its model state: interleaved calls give what separate runs give.
TEST(Sdp4Test, SatellitesSideBySide) {
  Satellite a = Prepare(MolniyaFields()), b = Prepare(GeoFields(1, 200));
  Satellite a_alone = Prepare(MolniyaFields()), b_alone = Prepare(GeoFields(1, 200));
  for (double t = 0; t <= 4320; t += 97) {
    const Propagation pa = At(a, t), pb = At(b, t);
    EXPECT_EQ(pa.state.position_km.x, At(a_alone, t).state.position_km.x) << t;
    EXPECT_EQ(pb.state.position_km.x, At(b_alone, t).state.position_km.x) << t;
  }
}

}  // namespace
}  // namespace models
