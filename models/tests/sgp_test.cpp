// The SGP model against the test case of Hoots and Roehrich, Spacetrack Report No. 3 (1980):
// the near-earth set 88888 propagated to 0, 360, ... 1440 minutes, the report's SGP table.
#include "models/sgp.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace models {
namespace {

constexpr const char* kLine1 =
    "1 88888U          80275.98708465  .00073094  13844-3  66816-4 0    87";
constexpr const char* kLine2 =
    "2 88888  72.8435 115.9689 0086731  52.6988 110.5714 16.05824518  1058";

struct Row {
  double tsince_min, x, y, z, xdot, ydot, zdot;  // km, km/s
  bool zdot_checked;
};
// Spacetrack Report No. 3, SGP test case output, in the copy at hand (typed in, not taken from a
// verified source). Positions and the x and y velocities are checked on every row. The z
// velocities of the 1080 and 1440 rows are not: with the rows' own positions they put the
// osculating semi-major axis (vis-viva, GM = 398600.8) at 6625.4 and 6612.5 km, where the other
// rows give 6640.3 +- 0.1 km and the set's drag (n-dot / 2 = 0.00073 rev/day^2) takes off about
// 0.4 km a day. The z velocity comes from the same inclination and argument of latitude as the
// z position, which agrees to 3 m, and from the same rates as x and y, which agree to 4e-6 km/s:
// no term can move it alone by 0.01-0.02 km/s. Those two entries are most likely miscopied.
constexpr Row kReportTable[] = {
    {0, 2328.96594238, -5995.21600342, 1719.97894287, 2.91110113, -0.98164053, -7.09049922, true},
    {360, 2456.00610352, -6071.94232177, 1222.95977784, 2.67852119, -0.44705850, -7.22800565, true},
    {720, 2567.39477539, -6112.49725342, 713.97710419, 2.43952477, 0.09884824, -7.31889641, true},
    {1080, 2663.03179932, -6115.37414551, 195.73919105, 2.19531813, 0.65333930, -7.35252403, false},
    {1440, 2742.85470581, -6079.13580322, -328.86091614, 1.94707947, 1.21346101, -7.33793870,
     false},
};

ModelElements ReportElements() {
  ModelElements m;
  ReadModelElements(kLine1, kLine2, shared::MessageHook{}, m);
  return m;
}

TEST(Sgp, ReportTestCase) {
  static_assert(sizeof(kReportTable) / sizeof(Row) == 5);
  const ModelElements m = ReportElements();
  shared::MessageHook hook;
  for (const Row& r : kReportTable) {
    const SgpResult s = Sgp(m, r.tsince_min, hook);
    SCOPED_TRACE(r.tsince_min);
    // The report printed single-precision results: agreement to a few metres and mm/s.
    EXPECT_NEAR(s.position_km[1], r.x, 0.01);
    EXPECT_NEAR(s.position_km[2], r.y, 0.01);
    EXPECT_NEAR(s.position_km[3], r.z, 0.01);
    EXPECT_NEAR(s.velocity_km_s[1], r.xdot, 1e-5);
    EXPECT_NEAR(s.velocity_km_s[2], r.ydot, 1e-5);
    if (r.zdot_checked) {
      EXPECT_NEAR(s.velocity_km_s[3], r.zdot, 1e-5);
    }
  }
}

// SGP's velocity is r-dot U + r nu-dot V with the Keplerian rates: the rates of the short-period
// terms (radius, argument of latitude, node, inclination) and the secular turning of the node and
// perigee are left out. For this orbit those terms amount to a few m/s (J2 / (4 pL) sin^2 i x 2n
// is about 3.5 m/s for the radius alone, the node's secular rate about 3.4 m/s), so the velocity
// follows the derivative of the positions within 8 m/s all day; any fault in the rates or their
// units is far larger.
TEST(Sgp, VelocityFollowsThePositions) {
  const ModelElements m = ReportElements();
  shared::MessageHook hook;
  constexpr double h_min = 0.01;
  for (double t = 0; t <= 1440; t += 7.5) {
    const SgpResult s = Sgp(m, t, hook), after = Sgp(m, t + h_min, hook),
                    before = Sgp(m, t - h_min, hook);
    for (int i = 1; i <= 3; ++i) {
      const double derivative_km_s =
          (after.position_km[i] - before.position_km[i]) / (2 * h_min * 60);
      ASSERT_NEAR(s.velocity_km_s[i], derivative_km_s, 0.008) << "t " << t << " axis " << i;
    }
  }
}

}  // namespace
}  // namespace models

namespace models {
namespace {

// Kepler's equation E - axn sin E + ayn cos E = U: the solution satisfies it, and the iteration
// ends even where Newton's method cannot settle (an eccentricity near 1).
TEST(Sgp, KeplerSolutionAndSafeStop) {
  struct Case {
    double U, axn, ayn;
  };
  const Case cases[] = {{0.3, 0.001, 0.0005},
                        {6.2, 0.0012, -0.0004},
                        {3.1, 0.2, 0.1},
                        {1e-9, 0.0, 0.0},
                        {5.0, 0.7, 0.69}};
  for (const Case& c : cases) {
    int steps = 0;
    const double E = SolveKepler(c.U, c.axn, c.ayn, steps);
    SCOPED_TRACE(c.U);
    EXPECT_LE(steps, 50);
    EXPECT_TRUE(std::isfinite(E));
    if (std::hypot(c.axn, c.ayn) < 0.5) {
      EXPECT_NEAR(E - c.axn * std::sin(E) + c.ayn * std::cos(E), c.U, 1e-13);
      EXPECT_LT(steps, 10);
    }
  }
}

}  // namespace
}  // namespace models
