// The parts of the SGP4 model that its deep-space counterpart SDP4 shares: the recovery of the
// Brouwer mean motion and semi-major axis, the drag and secular-rate coefficients, and, at every
// call, the long-period periodics, Kepler's equation, the short-period terms and the orientation
// vectors. Hoots and Roehrich, Spacetrack Report No. 3 (1980), sections 6 and 7.
//
// Units: radians, minutes, earth radii (AE = 1); velocities in earth radii per minute.
#pragma once

#include <cstdint>

#include "models/model_elements.hpp"
#include "shared/numerics.hpp"

namespace models {

// Why a set cannot be prepared or a propagation left the model's domain. kNone: all is well.
enum class ModelFault : uint8_t {
  kNone,
  kMeanMotion,      // mean motion zero or negative
  kEccentricity,    // eccentricity outside 0..1
  kSemiMajorAxis,   // the orbit has decayed: perigee (or semi-major axis) under one earth radius
  kNonFinite,       // a quantity of the model is not a finite number
  kTimeOutOfRange,  // more than kMaxTsince_min from the epoch
};
// The models are not asked for times further from the epoch than this (about 1900 years), so
// that the resonance integrator's steps from the epoch stay countable.
constexpr double kMaxTsince_min = 1.0e9;
// A short English description ("eccentricity outside 0 to 1").
const char* ModelFaultText(ModelFault fault);

// A model's output: position in earth radii, velocity in earth radii per minute. w is not set.
struct ModelVectors {
  shared::Vector position_er;
  shared::Vector velocity_er_min;
};

// Initialisation quantities that SGP4 and SDP4 both keep for every call.
struct DriverState {
  // The epoch elements (ModelElements) in the report's names.
  double XMO = 0, XNODEO = 0, OMEGAO = 0, EO = 0, XINCL = 0, BSTAR = 0;
  double XNODP = 0;  // recovered mean motion, rad/min
  double AODP = 0;   // recovered semi-major axis, earth radii
  double COSIO = 0, SINIO = 0, X3THM1 = 0, X1MTH2 = 0, X7THM1 = 0;
  double XMDOT = 0, OMGDOT = 0, XNODOT = 0;  // secular rates, rad/min
  double XNODCF = 0;                         // node drag coefficient, rad/min^2
  double C1 = 0, C4 = 0, T2COF = 0;          // drag coefficients
  double XLCOF = 0, AYCOF = 0;               // long-period coefficients
  double A2ODP = 0;  // SDP4: (XKE / XNODP)^(2/3), the semi-major axis before drag, earth radii
};

// Initialisation quantities that only the initialisation of SGP4 or SDP4 reads further.
struct DriverScratch {
  double A1 = 0, THETA2 = 0, EOSQ = 0, BETAO2 = 0, BETAO = 0, DEL1 = 0, AO = 0, DELO = 0;
  double S4 = 0, QOMS24 = 0, PERIGE = 0;  // PERIGE: perigee height, km
  double PINVSQ = 0, TSI = 0, ETA = 0, ETASQ = 0, EETA = 0, PSISQ = 0, COEF = 0, COEF1 = 0;
  double C2 = 0, THETA4 = 0, TEMP1 = 0, TEMP2 = 0, TEMP3 = 0, X1M5TH = 0, XHDOT1 = 0;
};

// Step 3: the drag parameter S4 (earth radii) and (q0 - S4)^4 (QOMS24) for a perigee height of
// PERIGE km: s0 = 78 km above 156 km, perigee - 78 km below it, 20 km at or below 98 km.
void PerigeeDragParameters(double PERIGE, double& S4, double& QOMS24);

// The initialisation both models share (SGP4's steps 1 and 3 to 13 without C3, C5, OMGCOF and
// XMCOF). Refuses a set outside the model's domain: mean motion not positive, eccentricity
// outside 0..1, a perigee under the earth's surface, or a quantity that is not finite.
ModelFault InitialiseDriver(const ModelElements& elements, const shared::MessageHook& hook,
                            DriverState& d, DriverScratch& s);

// The elements after the secular, drag (and, in SDP4, lunar-solar) terms at one time.
struct SecularElements {
  double A = 0;                     // semi-major axis, earth radii
  double E = 0;                     // eccentricity
  double OMEGA = 0;                 // argument of perigee, rad
  double XL = 0;                    // mean longitude XMP + OMEGA + XNODE (+ XNODP TEMPL), rad
  double XNODE = 0;                 // right ascension of the node, rad
  double XINC = 0;                  // inclination, rad (SGP4: the epoch's XINCL)
  double SINXINC = 0, COSXINC = 1;  // its sine and cosine
};

// SGP4's propagation steps 3 (from XN) to 9: long-period periodics, Kepler's equation in ten
// passes at most, short-period terms and orientation. Where an angle is a small correction away
// from one whose sine and cosine are at hand (the iterates of Kepler's equation, UK from U,
// XINCK from XINC, XNODEK from XNODE) they come from the addition theorem (sincos.hpp), and U
// itself, of which only the sine and cosine are used, is not formed. Fails (and leaves `out`
// unchanged) when the eccentricity leaves 0..1, the semi-major axis is under one earth radius, or
// the result is not finite. An eccentricity a little below 0 (to -0.001, the rounding of a circular
// orbit under drag) is propagated as it is: these equations use it only through E^2, E cos and E
// sin.
ModelFault PeriodicsAndOrientation(const DriverState& d, const SecularElements& s,
                                   ModelVectors& out);

}  // namespace models
