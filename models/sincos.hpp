// Sine and cosine for the orbit models' per-call path: both of one angle at once, and those of
// an angle plus a small correction from those of the angle (the addition theorem).
//
// SinCosOf reduces the angle by multiples of pi/2 held in three parts (Cody and Waite's method;
// the products with the first two parts are exact below 2^20 quarter turns) and sums the Taylor
// series of sin and cos on [-pi/4, pi/4] to degree 17 and 18, whose remainders are below 1e-19.
// Results are within 2.5e-16 of the library's (2 units in the last place of numbers near 1);
// angles of 1e6 rad or more, infinities and NaN go to the standard library.
#pragma once

#include <cmath>
#include <cstdint>

namespace models {

struct SinCos {
  double s = 0, c = 1;
};

namespace sincos_detail {

// pi/2 = P1 + P2 + P3: P1 and P2 hold 33 significant bits each.
constexpr double P1 = 0x1.921fb54400000p+0;
constexpr double P2 = 0x1.0b4611a600000p-34;
constexpr double P3 = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPi = 0.6366197723675814;
constexpr double kRoundingShift = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to integer
constexpr double kLimit = 1.0e6;                       // rad, under 2^20 quarter turns

// Taylor coefficients (-1)^n / (2n + 1)! and (-1)^n / (2n)!, held as products, not quotients.
constexpr double S3 = -1.0 / 6, S5 = 1.0 / 120, S7 = -1.0 / 5040, S9 = 1.0 / 362880,
                 S11 = -1.0 / 39916800, S13 = 1.0 / 6227020800, S15 = -1.0 / 1307674368000,
                 S17 = 1.0 / 355687428096000;
constexpr double C2 = -0.5, C4 = 1.0 / 24, C6 = -1.0 / 720, C8 = 1.0 / 40320, C10 = -1.0 / 3628800,
                 C12 = 1.0 / 479001600, C14 = -1.0 / 87178291200, C16 = 1.0 / 20922789888000,
                 C18 = -1.0 / 6402373705728000;

// sin r and cos r for |r| <= pi/4, the series grouped in pairs for a short chain of operations.
inline SinCos Kernel(double r) {
  const double z = r * r, w = z * z, w2 = w * w;
  const double S = (S3 + z * S5) + w * (S7 + z * S9) + w2 * ((S11 + z * S13) + w * (S15 + z * S17));
  const double C =
      (C2 + z * C4) + w * (C6 + z * C8) + w2 * ((C10 + z * C12) + w * ((C14 + z * C16) + w * C18));
  return {r + r * z * S, 1 + z * C};
}

}  // namespace sincos_detail

inline SinCos SinCosOf(double x) {
  using namespace sincos_detail;
  if (!(std::fabs(x) < kLimit)) return {std::sin(x), std::cos(x)};
  const double shifted = x * kTwoOverPi + kRoundingShift;
  const double k = shifted - kRoundingShift;  // nearest whole number of quarter turns
  const double r = ((x - k * P1) - k * P2) - k * P3;
  const SinCos t = Kernel(r);
  const int quadrant = static_cast<int>(static_cast<int64_t>(k) & 3);
  constexpr double kSinSign[4] = {1, 1, -1, -1}, kCosSign[4] = {1, -1, -1, 1};
  const double parts[2] = {t.s, t.c};
  const int odd = quadrant & 1;
  return {kSinSign[quadrant] * parts[odd], kCosSign[quadrant] * parts[odd ^ 1]};
}

// Below this (1/64 rad) the series of sin d and cos d to d^7 and d^8 are exact to the last bit.
constexpr double kSmallAngle = 0.015625;

// sin d and cos d; the series for |d| < kSmallAngle, SinCosOf beyond.
inline SinCos SinCosOfSmall(double d) {
  if (!(std::fabs(d) < kSmallAngle)) return SinCosOf(d);
  using namespace sincos_detail;
  const double d2 = d * d, d4 = d2 * d2;
  const double sin_d = d * ((1 + d2 * S3) + d4 * (S5 + d2 * S7));
  const double cos_d = (1 + d2 * C2) + d4 * ((C4 + d2 * C6) + d4 * C8);
  return {sin_d, cos_d};
}

// sin (a + d) and cos (a + d) from sin a and cos a, for a small correction d.
inline SinCos AddAngle(SinCos a, double d) {
  const SinCos e = SinCosOfSmall(d);
  return {a.s * e.c + a.c * e.s, a.c * e.c - a.s * e.s};
}

}  // namespace models
