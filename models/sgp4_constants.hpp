// Constants of the SGP4 and SDP4 orbit models: the WGS-72 earth model of Hoots and Roehrich,
// Spacetrack Report No. 3 (1980), with the report's names, and the models' own limits. The models
// work in earth radii and minutes; the tracker converts to kilometres and seconds at the edge
// (satellite.cpp). The earth's figure and rotation at the end serve the geometry on the models'
// frame (the tracker's observer sites, sub-satellite points and the earth's shadow).
#pragma once

#include "shared/numerics.hpp"
#include "shared/time_constants.hpp"

namespace models::wgs72 {

constexpr double XKMPER = 6378.135;  // km per earth radius
constexpr double AE = 1.0;           // distance unit of the models, earth radii
constexpr double GM = 398600.8;      // km^3/s^2
// Earth gravity constant, earth radii^1.5 per minute: sqrt(3600 GM / XKMPER^3), the double that
// std::sqrt gives for it (a model test checks this).
constexpr double XKE = 0.074366916133173408;

// (q0 - s0)^4, with q0 - s0 = 120 km - 78 km in earth radii.
constexpr double kQ0MinusS0_er = 0.006584997024992416;
constexpr double QOMS2T = kQ0MinusS0_er * kQ0MinusS0_er * kQ0MinusS0_er * kQ0MinusS0_er;  // er^4

constexpr double J2 = 1.0826158e-3;   // second zonal harmonic
constexpr double J3 = -2.53881e-6;    // third zonal harmonic
constexpr double CK2 = 5.413079e-4;   // J2 / 2, earth radii^2
constexpr double CK4 = 6.2098875e-7;  // -3/8 J4, earth radii^4
static_assert(CK2 == J2 / 2);
// Products of CK2 and CK4 as the report stores them.
constexpr double CK2_X2 = 0.0010826158;  // J2
static_assert(CK2_X2 == J2);
constexpr double CK2_X3 = 0.0016239237;
constexpr double CK2_X1_5 = 0.00081196185;
constexpr double CK2_X0_75 = 0.000405980925;
constexpr double CK4_X1_25 = 7.762359375e-7;
constexpr double A3OVK2 = 0.004690140306468832;  // -J3 / CK2 (times AE^3 = 1), as stored

constexpr double S = 1.0122292801892716;  // s0 as a radius: 1 + 78 km / XKMPER, earth radii
constexpr double kLowPerigeeLimit_er = 1.034492841559484;  // 1 + 220 km / XKMPER
constexpr double kS4Threshold_km = 156.0;      // perigee height below which S4 follows the perigee
constexpr double kS4FloorThreshold_km = 98.0;  // perigee height at or below which S4 is the floor
constexpr double kS4Floor_km = 20.0;
constexpr double kS0_km = 78.0;   // s0 above the surface
constexpr double kQ0_km = 120.0;  // q0 above the surface

constexpr double kKeplerTolerance_rad = 1e-6;
constexpr int kKeplerPasses = 10;

constexpr double kDeepSpacePeriod_min = 225.0;  // periods of this or more are deep space (SDP4)

// SGP4's C3 and XMCOF divide by EO and by EO times ETA. Below half the smallest eccentricity the
// element-set field holds (1e-7), that is for a circular orbit or a damaged field, they are
// dropped: such an orbit has no perigee for them to turn, and the next representable eccentricity,
// which keeps them, lies within metres of it. Every other set keeps the report's terms.
constexpr double kCircularEccentricity = 5.0e-8;
// Smallest |1 + cos i| used where the long-period coefficient divides by it (i = 180 deg).
constexpr double kMinOnePlusCosI = 1.5e-12;

// The earth's figure: flattening f = 1 / 298.26.
constexpr double kInverseFlattening = 298.26;
constexpr double kOneMinusF = 0.9966472205458325;              // 1 - f
constexpr double kFTimesFMinus2 = -0.006694317778266722;       // f (f - 2)
constexpr double kEccentricitySquared = 0.006694317778266722;  // e^2 = f (2 - f)
static_assert(kOneMinusF == 1 - 1 / kInverseFlattening);
// Its rotation, rad/s: one turn a sidereal day.
constexpr double kRotation_rad_s = shared::kSiderealRatio * shared::kTwoPi / shared::kSecondsPerDay;
static_assert(kRotation_rad_s == 7.292115855228083e-5);

}  // namespace models::wgs72
