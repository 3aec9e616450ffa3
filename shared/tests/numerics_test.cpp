// Numeric helpers: signs, power with its messages, inverse trigonometry, modulus, vectors, fit.
#include "shared/numerics.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace shared {
namespace {

TEST(MinMaxInt, PickTheSmallerAndTheLarger) {
  EXPECT_EQ(MinInt(-3, 7), -3);
  EXPECT_EQ(MaxInt(-3, 7), 7);
  EXPECT_EQ(MinInt(-32768, 32767), -32768);
  EXPECT_EQ(MaxInt(-32768, 32767), 32767);
}

TEST(Sign, TheTwoEditionsDifferOnlyAtZero) {
  const struct {
    double x;
    int sign, sign_nz;
  } cases[] = {{2.5, 1, 1}, {-0.1, -1, -1}, {0.0, 0, 1}, {-0.0, 0, 1}, {1e-300, 1, 1}};
  // Negative zero compares equal to zero, so it must give 0 from Sign and 1 from SignNZ just as
  // 0.0 does. The 1e-300 row shows that there is no tolerance around zero: the smallest positive
  // value still counts as positive.
  for (const auto& c : cases) {
    EXPECT_EQ(Sign(c.x), c.sign) << c.x;
    EXPECT_EQ(SignNZ(c.x), c.sign_nz) << c.x;
  }
}

TEST(Cube, IsThreeFactors) {
  EXPECT_EQ(Cube(3), 27);
  EXPECT_EQ(Cube(-2), -8);
  EXPECT_EQ(Cube(0.5), 0.125);
}

struct MessageLog {
  std::vector<std::string> lines;
  MessageHook Hook(Edition edition) {
    MessageHook hook;
    // The hook keeps a pointer to this log, so the log must stay in place and outlive each hook
    // made from it. The line is copied into a string because a view need not stay valid after the
    // call.
    hook.write_line = [this](std::string_view line) { lines.emplace_back(line); };
    hook.edition = edition;
    return hook;
  }
};

TEST(Power, RealExponentsOfPositiveBases) {
  MessageLog log;
  const MessageHook hook = log.Hook(Edition::kTracker);
  EXPECT_NEAR(Power(10, -3, hook), 0.001, 1e-18);
  EXPECT_NEAR(Power(2, 0.5, hook), std::sqrt(2.0), 1e-15);
  EXPECT_NEAR(Power(10, 4, hook), 10000, 1e-10);
  EXPECT_NEAR(Power(0.5, 2.0 / 3.0, hook), 0.6299605249474366, 1e-15);
  EXPECT_TRUE(log.lines.empty());
}

TEST(Power, NonPositiveBaseWritesTheEditionsMessageAndGoesOn) {
  const struct {
    Edition edition;
    const char* message;
  } editions[] = {{Edition::kTracker, "Invalid argument in Function Power!"},
                  {Edition::kViewer, "Invalid argument in function Power!"}};
  for (const auto& e : editions) {
    // A fresh log for each edition keeps the count of three lines below from including the other
    // edition's messages.
    MessageLog log;
    const MessageHook hook = log.Hook(e.edition);
    EXPECT_EQ(Power(0, 2, hook), 0);
    EXPECT_EQ(Power(-8, 1.0 / 3.0, hook), 0);
    // NaN makes each ordered comparison false, so a test written as x <= 0 would let it through to
    // the logarithm; it has to be refused like zero and the negative base.
    EXPECT_EQ(Power(NAN, 2, hook), 0);
    EXPECT_EQ(log.lines, (std::vector<std::string>(3, e.message)));
  }
  EXPECT_EQ(Power(0, 2, MessageHook{}), 0);  // no hook: the message is dropped
}

TEST(AngleUnits, DegreesAndRadians) {
  EXPECT_DOUBLE_EQ(Radians(180), kPi);
  EXPECT_DOUBLE_EQ(Degrees(kPi / 2), 90);
  EXPECT_DOUBLE_EQ(Degrees(Radians(-37.25)), -37.25);
  EXPECT_NEAR(Tan(kPi / 4), 1, 1e-15);
  EXPECT_NEAR(Tan(-kPi / 3), -std::sqrt(3.0), 1e-14);
}

TEST(ArcSinArcCos, EndsAreExactAndTheRangeIsKept) {
  EXPECT_EQ(ArcSin(1), kPi / 2);
  EXPECT_EQ(ArcSin(-1), -kPi / 2);
  EXPECT_EQ(ArcSin(0), 0);
  EXPECT_NEAR(ArcSin(0.5), kPi / 6, 1e-15);
  EXPECT_NEAR(ArcSin(-0.5), -kPi / 6, 1e-15);
  EXPECT_NEAR(ArcSin(std::sqrt(0.5)), kPi / 4, 1e-15);

  EXPECT_EQ(ArcCos(0), kPi / 2);
  EXPECT_EQ(ArcCos(-1), kPi);
  EXPECT_EQ(ArcCos(1), 0);
  EXPECT_NEAR(ArcCos(0.5), kPi / 3, 1e-15);
  EXPECT_NEAR(ArcCos(-0.5), 2 * kPi / 3, 1e-15);
}

// Rounding in the callers' geometry can give a cosine a hair beyond 1.
TEST(ArcSinArcCos, JustOutsideTheDomainCountAsTheEnds) {
  // This is the next double above 1, where std::asin and std::acos would return NaN. The results
  // are compared exactly, so the argument has to be brought back to the end itself.
  const double beyond = std::nextafter(1.0, 2.0);
  EXPECT_EQ(ArcSin(beyond), kPi / 2);
  EXPECT_EQ(ArcSin(-beyond), -kPi / 2);
  EXPECT_EQ(ArcCos(beyond), 0);
  EXPECT_EQ(ArcCos(-beyond), kPi);
}

TEST(AcTan, FourQuadrantsInItsOwnRange) {
  const struct {
    double s, c, expected;
  } cases[] = {
      {0, 0, 3 * kPi / 2},   {-1, 0, 3 * kPi / 2}, {1, 0, kPi / 2},
      {-1, 1, -kPi / 4},     {1, -1, 3 * kPi / 4}, {1, 1, kPi / 4},
      {-1, -1, 5 * kPi / 4}, {0, -2, kPi},         {0, 3, 0},
  };
  // The sine comes first. The expected angles run from below zero up to 3 pi / 2, unlike atan2,
  // which would give -3 pi / 4 for (-1, -1) where 5 pi / 4 is expected here. The pair (0, 0) gives
  // the same angle as (-1, 0).
  for (const auto& c : cases) {
    EXPECT_NEAR(AcTan(c.s, c.c), c.expected, 1e-15) << "s " << c.s << " c " << c.c;
  }
}

TEST(Modulus, ReducesIntoZeroToB) {
  const struct {
    double a, b, expected;
  } cases[] = {{-1, 360, 359},       {720, 360, 0},  {-360, 360, 0}, {370, 360, 10},
               {5.5, 2, 1.5},        {-5.5, 2, 0.5}, {0, 360, 0},    {359.5, 360, 359.5},
               {1e12 + 10, 360, 290}};  // a quotient beyond 32 bits: 1e12 = 2777777777 x 360 + 280
  // The result takes the sign of b, not of a: -5.5 by 2 leaves a truncated remainder of -1.5, and
  // adding 2 gives 0.5. An exact negative multiple such as -360 must give 0 and not 360.
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(Modulus(c.a, c.b), c.expected) << c.a << " mod " << c.b;
  }
  // A remainder so slightly negative that adding b rounds to b itself.
  const double tiny = Modulus(-1e-20, 360);
  // Doubles near 360 are about 5.7e-14 apart, so 360 - 1e-20 is 360. The bounds accept 0 or a
  // value just under 360, but not b.
  EXPECT_GE(tiny, 0);
  EXPECT_LT(tiny, 360);
}

TEST(FMod2p, FoldsAnglesIntoOneTurn) {
  EXPECT_NEAR(FMod2p(-kPi / 2), 3 * kPi / 2, 1e-15);
  // Two whole turns come off 5 pi and leave pi; the wider tolerance allows for the digits lost in
  // subtracting larger numbers.
  EXPECT_NEAR(FMod2p(5 * kPi), kPi, 1e-14);
  EXPECT_EQ(FMod2p(1), 1);
}

TEST(Vectors, DotIgnoresMagnitudeAndMagnitudeChangesOnlyW) {
  Vector u{3, 4, 12, 99};
  const Vector v{1, 2, 3, -7};
  // Counting w would add 99 * -7 = -693 to the expected 47.
  EXPECT_EQ(Dot(u, v), 3 + 8 + 36);
  Magnitude(u);
  // The old 99 is overwritten with sqrt(9 + 16 + 144) = 13.
  EXPECT_EQ(u.w, 13);
  EXPECT_EQ(u.x, 3);
  EXPECT_EQ(u.y, 4);
  EXPECT_EQ(u.z, 12);
}

TEST(Vectors, TriplesMagnitudeUnitCross) {
  Triple t;
  t[1] = 2, t[2] = -3, t[3] = 6;
  EXPECT_EQ(VecMag(t), 7);
  Triple u;
  Unit(t, u);
  EXPECT_DOUBLE_EQ(u[1], 2.0 / 7);
  EXPECT_DOUBLE_EQ(u[2], -3.0 / 7);
  EXPECT_DOUBLE_EQ(u[3], 6.0 / 7);

  Triple i, j, k;
  // Only one component of each is set, so the expected (0, 0, 1) relies on a new Triple holding
  // zeros. Indices run from 1 to 3.
  i[1] = 1, j[2] = 1;
  Cross(i, j, k);
  EXPECT_EQ(k[1], 0);
  EXPECT_EQ(k[2], 0);
  EXPECT_EQ(k[3], 1);

  Triple a, b;
  a[1] = 1, a[2] = 2, a[3] = 3;
  b[1] = 4, b[2] = 5, b[3] = 6;
  // Writing a[1] = -3 before a[2] is computed would give 3 * 4 + 3 * 6 = 30 in place of 6, so the
  // products must be formed before the arguments are overwritten.
  Cross(a, b, a);  // the result may be one of the arguments
  EXPECT_EQ(a[1], 2 * 6 - 3 * 5);
  EXPECT_EQ(a[2], 3 * 4 - 1 * 6);
  EXPECT_EQ(a[3], 1 * 5 - 2 * 4);
}

TEST(QuadFit, RecoversAnExactParabola) {
  std::vector<FitPoint> points;
  for (int i = 0; i < 10; ++i) {
    const double x = i - 3.5;
    points.push_back({x, 2 - 3 * x + 0.5 * x * x});
  }
  double c0 = 0, c1 = 0, c2 = 0;
  QuadFit(points.data(), 10, c0, c1, c2);
  EXPECT_NEAR(c0, 2, 1e-10);
  EXPECT_NEAR(c1, -3, 1e-10);
  EXPECT_NEAR(c2, 0.5, 1e-10);
}

TEST(QuadFit, FitsOnlyTheFirstNPoints) {
  std::vector<FitPoint> points = {{0, 1}, {1, 2}, {2, 5}, {3, 10}, {4, 999}};  // y = 1 + x^2
  double c0 = 0, c1 = 0, c2 = 0;
  // The fifth point is off the curve, which passes through 17 at x = 4, so reading it would pull
  // all three coefficients away.
  QuadFit(points.data(), 4, c0, c1, c2);
  EXPECT_NEAR(c0, 1, 1e-12);
  EXPECT_NEAR(c1, 0, 1e-12);
  EXPECT_NEAR(c2, 1, 1e-12);
}

TEST(QuadFit, RefusesACountOutsideItsRange) {
  std::vector<FitPoint> points(4095, FitPoint{1, 1});
  // The points lie on y = 1 + 2x, which is why c1 is expected to be 2.
  for (int i = 0; i < 4095; ++i) points[i] = {i * 0.001, 1 + i * 0.002};
  double c0 = 0, c1 = 0, c2 = 0;
  EXPECT_THROW(QuadFit(points.data(), -1, c0, c1, c2), std::out_of_range);
  // The count is one more than the vector holds, so the range check must come before the first
  // point is read.
  EXPECT_THROW(QuadFit(points.data(), 4096, c0, c1, c2), std::out_of_range);
  EXPECT_NO_THROW(QuadFit(points.data(), 4095, c0, c1, c2));
  EXPECT_NEAR(c1, 2, 1e-6);
}

}  // namespace
}  // namespace shared
