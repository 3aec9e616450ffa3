// Constants of the SGP4 and SDP4 orbit models: the WGS-72 earth model of Hoots and Roehrich,
// Spacetrack Report No. 3 (1980), with the report's names. The models work in earth radii and
// minutes; the tracker converts to kilometres and seconds at the edge (satellite.cpp).
#pragma once

namespace models::wgs72 {

namespace detail {
// Square root usable in constant expressions (Newton's iteration, converged to the last bit).
constexpr double ConstSqrt(double x) {
  double r = x > 1 ? x : 1;
  for (int i = 0; i < 200; ++i) {
    const double next = 0.5 * (r + x / r);
    if (next == r) break;
    r = next;
  }
  return r;
}
}  // namespace detail

constexpr double XKMPER = 6378.135;  // km per earth radius
constexpr double AE = 1.0;           // distance unit of the models, earth radii
constexpr double GM = 398600.8;      // km^3/s^2
// Earth gravity constant, earth radii^1.5 per minute: sqrt(GM 3600 / XKMPER^3).
constexpr double XKE = detail::ConstSqrt(3600.0 * GM / (XKMPER * XKMPER * XKMPER));
static_assert(XKE > 0.07436691613 && XKE < 0.07436691614);

// (q0 - s0)^4, with q0 - s0 = 120 km - 78 km in earth radii.
constexpr double kQ0MinusS0 = 0.006584997024992416;                           // earth radii
constexpr double QOMS2T = kQ0MinusS0 * kQ0MinusS0 * kQ0MinusS0 * kQ0MinusS0;  // earth radii^4

constexpr double CK2 = 5.413079e-4;   // J2 / 2, earth radii^2
constexpr double CK4 = 6.2098875e-7;  // -3/8 J4, earth radii^4
// Products of CK2 and CK4 as the report stores them.
constexpr double CK2_X2 = 0.0010826158;  // J2
constexpr double CK2_X3 = 0.0016239237;
constexpr double CK2_X1_5 = 0.00081196185;
constexpr double CK2_X0_75 = 0.000405980925;
constexpr double CK4_X1_25 = 7.762359375e-7;
constexpr double A3OVK2 = 0.004690140306468832;  // -J3 / CK2 (times AE^3 = 1)

constexpr double S = 1.0122292801892716;  // s0 as a radius: 1 + 78 km / XKMPER, earth radii
constexpr double kLowPerigeeLimit = 1.034492841559484;  // 1 + 220 km / XKMPER, earth radii
constexpr double kS4ThresholdKm = 156.0;      // perigee height below which S4 follows the perigee
constexpr double kS4FloorThresholdKm = 98.0;  // perigee height at or below which S4 is the floor
constexpr double kS4FloorKm = 20.0;
constexpr double kS0Km = 78.0;   // s0 above the surface
constexpr double kQ0Km = 120.0;  // q0 above the surface

constexpr double kKeplerTolerance = 1e-6;  // rad
constexpr int kKeplerPasses = 10;

constexpr double kMinutesPerDay = 1440.0;
constexpr double kDeepSpacePeriodMin = 225.0;  // periods of this or more are deep space (SDP4)

// SGP4's C3 and XMCOF divide by EO and by EO times ETA. Below half the smallest eccentricity the
// element-set field holds (1e-7), that is for a circular orbit or a damaged field, they are
// dropped: such an orbit has no perigee for them to turn, and the next representable eccentricity,
// which keeps them, lies within metres of it. Every other set keeps the report's terms.
constexpr double kCircularEccentricity = 5.0e-8;
// Smallest |1 + cos i| used where the long-period coefficient divides by it (i = 180 deg).
constexpr double kMinOnePlusCosI = 1.5e-12;

}  // namespace models::wgs72
