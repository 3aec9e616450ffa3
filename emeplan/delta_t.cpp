/*
 * Picks one polynomial by year and evaluates it around that span's own origin; the tests run in
 * ascending order, so each needs only its upper bound.
 */
#include "emeplan/delta_t.hpp"

namespace emeplan {

double DeltaTSeconds(double y) {
  const auto long_term = [](double year) {
    const double u = (year - 1820) / 100;
    return -20 + 32 * u * u;
  };
  if (y < 1900 || y >= 2150) return long_term(y);
  if (y < 1920) {
    const double t = y - 1900;
    return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t -
           0.000197 * t * t * t * t;
  }
  if (y < 1941) {
    const double t = y - 1920;
    return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
  }
  if (y < 1961) {
    const double t = y - 1950;
    return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
  }
  if (y < 1986) {
    const double t = y - 1975;
    return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
  }
  if (y < 2005) {
    const double t = y - 2000;
    return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t +
           0.000651814 * t * t * t * t + 0.00002373599 * t * t * t * t * t;
  }
  if (y < 2050) {
    const double t = y - 2000;
    return 62.92 + 0.32217 * t + 0.005589 * t * t;
  }
  // The correction shrinks to 0 at 2150, where the plain parabola takes over. At 2050 it gives
  // 149.28 - 56.28 = 93.0, meeting the preceding polynomial's 93.0.
  return long_term(y) - 0.5628 * (2150 - y);
}

}  // namespace emeplan
