// Exact decimal reading and the TLE's rounding: expected texts worked out by hand from the
// decimal digits (half away from zero).
#include "tools/omm2tle/decimal.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace omm2tle {
namespace {

TEST(ParseDecimal, TheFormsOmmFilesWriteAndNothingElse) {
  const struct {
    const char* text;
    bool negative;
    const char* digits;
    int64_t exponent;
  } good[] = {
      {"15.50103472", false, "1550103472", -8},
      {"0.0012238", false, "12238", -7},
      {".0012238", false, "12238", -7},
      {"-.4E-6", true, "4", -7},
      {"+2.5e+3", false, "25", 2},
      {"360.", false, "36", 1},
      {"25544", false, "25544", 0},
      {"007", false, "7", 0},
      {"0", false, "", 0},
      {"-0.000", true, "", 0},
      {"9.99995e-5", false, "999995", -10},
  };
  for (const auto& c : good) {
    const std::optional<Decimal> d = ParseDecimal(c.text);
    ASSERT_TRUE(d) << c.text;
    EXPECT_EQ(d->negative, c.negative) << c.text;
    EXPECT_EQ(d->digits, c.digits) << c.text;
    if (!d->IsZero()) {
      EXPECT_EQ(d->exponent, c.exponent) << c.text;
    }
  }
  for (const char* bad : {"", "-", ".", "e5", "1e", "1e+", "1.2.3", " 1", "1 ", "1,5", "inf", "nan",
                          "0x10", "1e5x", "--1", "+-1", "1d5"}) {
    EXPECT_FALSE(ParseDecimal(bad)) << '"' << bad << '"';
  }
}

TEST(ParseDecimal, HugeExponentsAreHeldNotOverflowed) {
  const std::optional<Decimal> big = ParseDecimal("1e99999999999999999999");
  ASSERT_TRUE(big);
  EXPECT_FALSE(ScaledMagnitude(*big, 0));
  EXPECT_FALSE(ExponentForm(*big));
  const std::optional<Decimal> tiny = ParseDecimal("-1e-99999999999999999999");
  ASSERT_TRUE(tiny);
  EXPECT_EQ(ScaledMagnitude(*tiny, 8), 0u);
  EXPECT_EQ(ExponentForm(*tiny), " 00000+0");
}

uint64_t Scaled(const char* text, int places) {
  const std::optional<uint64_t> v = ScaledMagnitude(*ParseDecimal(text), places);
  EXPECT_TRUE(v) << text;
  return v.value_or(0);
}

TEST(ScaledMagnitude, RoundsHalfAwayFromZeroOnTheDecimalDigits) {
  EXPECT_EQ(Scaled("15.501034725", 8), 1550103473u);  // a half rounds up
  EXPECT_EQ(Scaled("15.5010347249999", 8), 1550103472u);
  EXPECT_EQ(Scaled("-0.000000015", 8), 2u);     // the magnitude, away from zero
  EXPECT_EQ(Scaled("359.99995", 4), 3600000u);  // carry through every digit
  EXPECT_EQ(Scaled("0.00000004999", 7), 0u);
  EXPECT_EQ(Scaled("0.00000005", 7), 1u);  // the first dropped digit is the place
  EXPECT_EQ(Scaled("1e-30", 4), 0u);
  EXPECT_EQ(Scaled("12", 3), 12000u);
  EXPECT_EQ(Scaled("0.1", 17), 10000000000000000u);
  // 0.1 + 0.2 style values that binary doubles cannot hold exactly
  EXPECT_EQ(Scaled("0.00000125", 7), 13u);  // the double nearest 1.25e-6 lies below it
  EXPECT_FALSE(ScaledMagnitude(*ParseDecimal("1e18"), 0));
  EXPECT_FALSE(ScaledMagnitude(*ParseDecimal("1"), 18));
  EXPECT_EQ(Scaled("999999999999999999", 0), 999999999999999999u);
}

TEST(ExponentForm, MantissaOfFiveDigitsAndASignedExponent) {
  // No minus sign for a zero. 9.99995e-5 is 0.999995e-4: the mantissa carries to 0.10000e-3.
  // 1e-10 is the smallest normalised form; below it the mantissa takes leading zeros, and
  // -9.99995e-11 carries into the smallest exponent.
  const struct {
    const char* value;
    const char* form;
  } cases[] = {
      {"0.000123456", " 12346-3"},   {"-0.11606e-4", "-11606-4"}, {"-1.1606e-5", "-11606-4"},
      {"0.41371E-4", " 41371-4"},    {"4.1371e-05", " 41371-4"},  {"0", " 00000+0"},
      {"-0.0", " 00000+0"},          {"9.99995e-5", " 10000-3"},  {"-9.99995e-5", "-10000-3"},
      {"9.99994999e-5", " 99999-4"}, {"0.5", " 50000+0"},         {"1", " 10000+1"},
      {"0.123456789e9", " 12346+9"}, {"0.999994e9", " 99999+9"},  {"1e-10", " 10000-9"},
      {"1.234e-12", " 00123-9"},     {"4.9e-15", " 00000+0"},     {"5e-15", " 00001-9"},
      {"-9.99995e-11", "-10000-9"},  {"0.00012345", " 12345-3"},  {"12345e-8", " 12345-3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExponentForm(*ParseDecimal(c.value)), c.form) << c.value;
  }
  EXPECT_FALSE(ExponentForm(*ParseDecimal("0.999995e9")));  // carries to 0.1e10
  EXPECT_FALSE(ExponentForm(*ParseDecimal("-2e9")));
}

}  // namespace
}  // namespace omm2tle
