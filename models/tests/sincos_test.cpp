// The models' sine and cosine against the standard library's.
#include "models/sincos.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace models {
namespace {

// The bound is absolute, so near a zero of the sine or cosine it says little about the relative
// error.
constexpr double kTolerance = 2.5e-16;  // two units in the last place near 1

// The ASSERT macros return from this helper only, so a caller's loop carries on with its next
// angle after a failure.
void ExpectLibraryValues(double x, SinCos t) {
  ASSERT_NEAR(t.s, std::sin(x), kTolerance) << "x = " << x;
  ASSERT_NEAR(t.c, std::cos(x), kTolerance) << "x = " << x;
}

TEST(SinCosTest, AgreesWithTheLibraryOverTheRangeOfUse) {
  // The fixed seed repeats the same angles on every run.
  std::mt19937_64 random(20260530);
  for (double range : {1.0, 10.0, 1000.0, 999999.0}) {
    std::uniform_real_distribution<double> angle(-range, range);
    for (int i = 0; i < 200000; ++i) {
      const double x = angle(random);
      ExpectLibraryValues(x, SinCosOf(x));
    }
  }
}

TEST(SinCosTest, NearMultiplesOfAQuarterTurn) {
  for (int k = -4000; k <= 4000; ++k) {
    // 0.7853981 is just under an eighth of a turn (0.78539816...), so those offsets land close to
    // the midpoints between multiples.
    for (double dx : {0.0, 1e-13, -1e-13, 0.7853981, -0.7853981}) {
      const double x = k * 1.5707963267948966 + dx;
      ExpectLibraryValues(x, SinCosOf(x));
    }
  }
  EXPECT_EQ(SinCosOf(0.0).s, 0.0);
  EXPECT_EQ(SinCosOf(0.0).c, 1.0);
}

TEST(SinCosTest, LargeAndSpecialArgumentsGoToTheLibrary) {
  for (double x : {1e6, -1e6, 3.0e9, 1e300}) ExpectLibraryValues(x, SinCosOf(x));
  EXPECT_TRUE(std::isnan(SinCosOf(std::numeric_limits<double>::infinity()).s));
  EXPECT_TRUE(std::isnan(SinCosOf(std::nan("")).c));
}

TEST(SinCosTest, SmallAnglesAndTheAdditionTheorem) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> small(-0.02, 0.02), angle(-10, 10);
  for (int i = 0; i < 200000; ++i) {
    const double d = small(random), a = angle(random);
    ExpectLibraryValues(d, SinCosOfSmall(d));
    // The sum itself in extended precision, where the platform has it.
    const long double exact = static_cast<long double>(a) + static_cast<long double>(d);
    const SinCos sum = AddAngle(SinCosOf(a), d);
    // Adding in double could shift an angle between 8 and 16 by up to 8.9e-16, more than the 4e-16
    // allowed, and a correct AddAngle could then fail.
    ASSERT_NEAR(sum.s, static_cast<double>(std::sin(exact)), 4e-16) << a << " + " << d;
    ASSERT_NEAR(sum.c, static_cast<double>(std::cos(exact)), 4e-16) << a << " + " << d;
  }
}

}  // namespace
}  // namespace models
