// Field reading, units and the deep-space choice of PrepareSatellite.
#include "models/model_elements.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "models/satellite.hpp"
#include "models/tests/test_sets.hpp"
#include "shared/numerics.hpp"

namespace models {
namespace {

constexpr double kRadPerDeg = 3.14159265358979323846 / 180;
constexpr double kTwoPi = 6.283185307179586;

ModelElements Read(const std::string& line1, const std::string& line2) {
  ModelElements m;
  ReadModelElements(line1, line2, shared::MessageHook{}, m);
  return m;
}

// Spacetrack Report No. 3, section 13: the SGP4 test set 88888.
TEST(ModelElementsTest, ReadsTheReportsNearEarthSetInModelUnits) {
  const test::DataFile c = test::LoadDataFile("str3.tle");
  Satellite sat;
  ASSERT_EQ(PrepareSatellite(c, 2, sat, shared::MessageHook{}), ModelFault::kNone);
  const ModelElements& m = sat.elements;
  EXPECT_EQ(m.sat_number_text, "88888");
  EXPECT_EQ(m.element_number_text, "008");
  EXPECT_DOUBLE_EQ(m.epoch_yyddd, 80275.98708465);
  // 1980 January 0.0 is JD 2444238.5 (Trunc(365.25 * 1979) + 428 + 1720994.5 - 13).
  EXPECT_NEAR(m.epoch_jd, 2444238.5 + 275.98708465, 1e-8);
  EXPECT_NEAR(m.mean_motion_dot_rad_min2, 0.00073094 * kTwoPi / (1440.0 * 1440.0), 1e-20);
  EXPECT_NEAR(m.mean_motion_ddot_rad_min3, 0.13844e-3 * kTwoPi / (1440.0 * 1440.0 * 1440.0), 1e-24);
  EXPECT_NEAR(m.bstar_per_er, 0.66816e-4, 1e-18);
  EXPECT_NEAR(m.inclination_rad, 72.8435 * kRadPerDeg, 1e-15);
  EXPECT_NEAR(m.ascending_node_rad, 115.9689 * kRadPerDeg, 1e-15);
  EXPECT_NEAR(m.eccentricity, 0.0086731, 1e-16);
  EXPECT_NEAR(m.argument_of_perigee_rad, 52.6988 * kRadPerDeg, 1e-15);
  EXPECT_NEAR(m.mean_anomaly_rad, 110.5714 * kRadPerDeg, 1e-15);
  EXPECT_NEAR(m.mean_motion_rad_min, 16.05824518 * kTwoPi / 1440, 1e-15);
  EXPECT_EQ(m.deep_space, 0);
  EXPECT_EQ(m.model_reset, 0);  // the initialisation has run
}

TEST(ModelElementsTest, ReportsDeepSpaceSetIsDeepSpace) {
  const test::DataFile c = test::LoadDataFile("str3.tle");
  Satellite sat;
  ASSERT_EQ(PrepareSatellite(c, 1, sat, shared::MessageHook{}), ModelFault::kNone);
  EXPECT_EQ(sat.elements.sat_number_text, "11801");
  EXPECT_EQ(sat.elements.element_number_text, "001");
  EXPECT_NEAR(sat.elements.bstar_per_er, 0.14311e-1, 1e-16);
  EXPECT_EQ(sat.elements.deep_space, 1);
}

TEST(ModelElementsTest, ExponentFields) {
  const struct {
    const char* field;
    double value;
  } kCases[] = {{" 12345-3", 0.12345e-3}, {" 12345+0", 0.12345}, {"-12345-4", -0.12345e-4},
                {"+12345-4", 0.12345e-4}, {" 00000-0", 0.0},     {" 00000+0", 0.0}};
  for (const auto& k : kCases) {
    test::SetFields f;
    f.bstar = k.field;
    f.nddot = k.field;
    f.n_rev_day = 15;
    const ModelElements m = Read(test::Line1(f), test::Line2(f));
    EXPECT_NEAR(m.bstar_per_er, k.value, 1e-18) << k.field;
    EXPECT_NEAR(m.mean_motion_ddot_rad_min3, k.value * kTwoPi / (1440.0 * 1440.0 * 1440.0), 1e-24)
        << k.field;
  }
}

TEST(ModelElementsTest, ElementNumberHasLeadingZeros) {
  test::SetFields f;
  f.element_number = 7;
  EXPECT_EQ(Read(test::Line1(f), test::Line2(f)).element_number_text, "007");
  f.element_number = 999;
  EXPECT_EQ(Read(test::Line1(f), test::Line2(f)).element_number_text, "999");
}

TEST(ModelElementsTest, SatelliteNumberKeepsItsBlanks) {
  test::SetFields f;
  f.number = "  123";
  EXPECT_EQ(Read(test::Line1(f), test::Line2(f)).sat_number_text, "  123");
}

// The choice is made on the period of the recovered mean motion XNODP. At 6.4 rev/day exactly
// (225.0 minutes) it is deep space where 3 cos^2 i - 1 > 0 (i below 54.7356 deg).
TEST(ModelElementsTest, DeepSpaceChoiceOnTheCorrectedPeriod) {
  const struct {
    double n_rev_day, inclination_deg;
    int deep;
  } kCases[] = {
      {6.4, 0.0, 1},   {6.4, 54.70, 1},   {6.4, 54.78, 0}, {6.4, 90.0, 0},    {6.41, 0.0, 0},
      {6.39, 90.0, 1}, {1.0027, 0.05, 1}, {15.0, 51.6, 0}, {2.0056, 55.0, 1},
  };
  for (const auto& k : kCases) {
    test::SetFields f;
    f.n_rev_day = k.n_rev_day;
    f.inclination_deg = k.inclination_deg;
    EXPECT_EQ(Read(test::Line1(f), test::Line2(f)).deep_space, k.deep)
        << k.n_rev_day << " rev/day at " << k.inclination_deg << " deg";
  }
}

TEST(ModelElementsTest, RefusesSetsNoModelCanTake) {
  test::SetFields f;
  f.n_rev_day = 0;
  Satellite sat;
  EXPECT_EQ(PrepareSatellite(test::Line1(f), test::Line2(f), sat, {}), ModelFault::kMeanMotion);
  EXPECT_FALSE(PropagateSatellite(sat, sat.elements.epoch_jd).ok());
  EXPECT_EQ(PropagateSatellite(sat, sat.elements.epoch_jd).fault, ModelFault::kMeanMotion);

  f.n_rev_day = 15;
  std::string line2 = test::Line2(f);
  line2.replace(26, 7, "1.0e+07");  // an eccentricity field that reads as 1
  EXPECT_EQ(PrepareSatellite(test::Line1(f), line2, sat, {}), ModelFault::kEccentricity);
  line2.replace(26, 7, "-000001");
  EXPECT_EQ(PrepareSatellite(test::Line1(f), line2, sat, {}), ModelFault::kEccentricity);

  f.n_rev_day = 18;  // the orbit would lie inside the earth
  EXPECT_EQ(PrepareSatellite(test::Line1(f), test::Line2(f), sat, {}), ModelFault::kSemiMajorAxis);

  // Found by the fuzzer: a mean-motion field of 4e52 rev/day made DEL1 of the mean-motion recovery
  // 1e65, its series gave a semi-major axis of 1e162 earth radii, and the positions, 1e165 km,
  // had an infinite magnitude.
  line2 = test::Line2(f);
  line2.replace(52, 11, "4.10968e+52");
  EXPECT_EQ(PrepareSatellite(test::Line1(f), line2, sat, {}), ModelFault::kSemiMajorAxis);
  // Eccentricities near 1 put the perigee inside the earth at any ordinary mean motion: 2 rev/day
  // at e = 0.9999999 (DEL1 = -2e5), and 10 rev/day (a = 1.427 earth radii) at e = 0.3.
  f.n_rev_day = 2;
  f.inclination_deg = 63.4;
  f.eccentricity_e7 = 9999999;
  EXPECT_EQ(PrepareSatellite(test::Line1(f), test::Line2(f), sat, {}), ModelFault::kSemiMajorAxis);
  f.n_rev_day = 10;
  f.eccentricity_e7 = 3000000;
  EXPECT_EQ(PrepareSatellite(test::Line1(f), test::Line2(f), sat, {}), ModelFault::kSemiMajorAxis);
  f.eccentricity_e7 = 2500000;  // perigee 1.427 x 0.75 = 1.07 earth radii: a real orbit
  EXPECT_EQ(PrepareSatellite(test::Line1(f), test::Line2(f), sat, {}), ModelFault::kNone);

  // Empty lines (an empty catalogue entry) are refused too, without any message from Power.
  int messages = 0;
  shared::MessageHook hook{[&](std::string_view) { ++messages; }};
  EXPECT_EQ(PrepareSatellite("", "", sat, hook), ModelFault::kMeanMotion);
  EXPECT_EQ(messages, 0);
}

TEST(ModelElementsTest, TimeSinceEpochIsZeroAtTheEpoch) {
  const test::DataFile c = test::LoadDataFile("str3.tle");
  Satellite sat;
  ASSERT_EQ(PrepareSatellite(c, 2, sat, {}), ModelFault::kNone);
  const Propagation p = PropagateSatellite(sat, sat.elements.epoch_jd);
  EXPECT_EQ(p.tsince_min, 0.0);
  EXPECT_EQ(p.time_jd, sat.elements.epoch_jd);
  const Propagation later = PropagateSatellite(sat, sat.elements.epoch_jd - 0.5);
  EXPECT_NEAR(later.tsince_min, -720.0, 1e-6);
}

}  // namespace
}  // namespace models
