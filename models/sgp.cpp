/*
 * Computes a near-earth state straight from the mean elements. Sgp recovers the semi-major axis,
 * advances the elements with drag and J2, adds the J3 terms, has SolveKepler solve for the
 * anomaly, applies the J2 short-period terms and rotates the result into the inertial frame. The
 * quantities a0, p0 and q0 belong to the epoch, those from a onwards to tsince.
 */
#include "models/sgp.hpp"

#include <cmath>

#include "models/sgp_constants.hpp"
#include "shared/time_constants.hpp"

namespace models {

using namespace sgp;
using shared::AcTan;
using shared::kTwoPi;
using shared::Modulus;
using shared::Power;

double SolveKepler(double U, double axn, double ayn, int& steps) {
  constexpr double kTolerance_rad = 1e-15;
  constexpr double kRoundingFloor_rad = 1e-13;  // below this a step that does not shrink is noise
  constexpr int kMaxSteps = 50;
  constexpr double kMaxStep_rad = 1.0;
  double E = U;
  double last = INFINITY;
  for (steps = 1; steps <= kMaxSteps; ++steps) {
    const double sinE = std::sin(E), cosE = std::cos(E);
    // Newton's step: the numerator is U minus the left side of the equation at E, the denominator
    // that side's derivative. With axn = ayn = 0 the first step is 0 and E stays U.
    double dE = (U - ayn * cosE + axn * sinE - E) / (1 - ayn * sinE - axn * cosE);
    if (!std::isfinite(dE)) break;
    if (dE > kMaxStep_rad) dE = kMaxStep_rad;
    if (dE < -kMaxStep_rad) dE = -kMaxStep_rad;
    E += dE;
    const double size = std::fabs(dE);
    if (size < kTolerance_rad) break;
    // last starts infinite, so the first step cannot end the loop here.
    if (size < kRoundingFloor_rad && size >= last) break;
    last = size;
  }
  // A loop that runs out leaves steps at 51.
  if (steps > kMaxSteps) steps = kMaxSteps;
  return E;
}

SgpResult Sgp(const ModelElements& m, double tsince, const shared::MessageHook& hook) {
  const double n0 = m.mean_motion_rad_min, e0 = m.eccentricity, i0 = m.inclination_rad;
  // These are already divided by 2 and 6, hence the factors further on: the mean motion is n0 + 2
  // ndot t + 3 nddot t^2, and its integral, used in Ls, is n0 t + ndot t^2 + nddot t^3.
  const double ndot = m.mean_motion_dot_rad_min2, nddot = m.mean_motion_ddot_rad_min3;
  SgpResult out;

  // Recovery of the original semi-major axis and the secular rates.
  const double cosi = std::cos(i0), sini = std::sin(i0);
  const double a1 = Power(XKE / n0, 2.0 / 3.0, hook);
  const double d1 =
      0.75 * kJ2 * (AE / a1) * (AE / a1) * (3 * cosi * cosi - 1) / Power(1 - e0 * e0, 1.5, hook);
  const double a0 = a1 * (1 - d1 * (1.0 / 3.0 + d1 * (1 + 1.654320987654321 * d1)));
  const double p0 = a0 * (1 - e0 * e0);
  const double q0 = a0 * (1 - e0);
  const double L0 = m.mean_anomaly_rad + m.argument_of_perigee_rad + m.ascending_node_rad;
  const double k = kJ2 * (AE / p0) * (AE / p0) * n0;
  const double OMEGADOT = -1.5 * k * cosi;
  // Zero where cos^2 i = 1/5: the perigee recedes between about 63.4 and 116.6 degrees and
  // advances outside them.
  const double omegadot = 0.75 * k * (5 * cosi * cosi - 1);
  out.nodal_rate_rad_min = OMEGADOT;

  // Secular effects of drag and gravity.
  const double a =
      a0 * Power(n0 / (n0 + tsince * (2 * ndot + 3 * nddot * tsince)), 2.0 / 3.0, hook);
  // Drag shrinks the orbit with the perigee distance held at q0, and a = a0 gives back e0. With a0
  // = 1.1 and e0 = 0.01, q0 is 1.089; an a of 1.08 would make e negative, so E6A takes over.
  const double e = a > q0 ? 1 - q0 / a : E6A;
  const double p = a * (1 - e * e);
  const double OMEGAs = m.ascending_node_rad + OMEGADOT * tsince;
  const double omegas = m.argument_of_perigee_rad + omegadot * tsince;
  const double Ls =
      Modulus(L0 + tsince * (n0 + omegadot + OMEGADOT + tsince * (ndot + nddot * tsince)), kTwoPi);

  // Long-period periodics (J3).
  const double axn = e * std::cos(omegas);
  const double c6p = (kJ3 / kJ2) * (AE / p) * sini;
  const double ayn = e * std::sin(omegas) - 0.5 * c6p;
  const double L = Modulus(Ls - 0.25 * c6p * axn * (3 + 5 * cosi) / (1 + cosi), kTwoPi);
  const double U = Modulus(L - OMEGAs, kTwoPi);

  // U is counted from the node, so E is the eccentric anomaly plus the argument of perigee.
  // Working with axn and ayn avoids dividing by e, so a circular orbit needs no special case.
  const double E = SolveKepler(U, axn, ayn, out.kepler_steps);

  // Short-period preliminary quantities.
  const double sinE = std::sin(E), cosE = std::cos(E);
  const double ecosE = axn * cosE + ayn * sinE;
  const double esinE = axn * sinE - ayn * cosE;
  const double el2 = axn * axn + ayn * ayn;
  const double pl = a * (1 - el2);
  const double r = a * (1 - ecosE);
  const double rdot = XKE * std::sqrt(a) * esinE / r;
  const double rvdot = XKE * std::sqrt(pl) / r;
  const double w = esinE / (1 + std::sqrt(1 - el2));
  const double sinu = (a / r) * (sinE - ayn - axn * w);
  const double cosu = (a / r) * (cosE - axn + ayn * w);
  const double u = AcTan(sinu, cosu);

  // Short-period perturbations (J2).
  const double s2 = std::sin(2 * u), c2 = std::cos(2 * u);
  const double q = kJ2 * (AE / pl) * (AE / pl);
  const double rk = r + 0.25 * kJ2 * (AE * sini) * (AE * sini) * c2 / pl;
  const double uk = u - 0.125 * q * (7 * cosi * cosi - 1) * s2;
  const double OMEGAk = OMEGAs + 0.75 * q * cosi * s2;
  const double ik = i0 + 0.75 * q * cosi * sini * c2;

  // Orientation vectors and the state.
  const double sinuk = std::sin(uk), cosuk = std::cos(uk);
  const double sinOk = std::sin(OMEGAk), cosOk = std::cos(OMEGAk);
  const double sinik = std::sin(ik), cosik = std::cos(ik);
  const double mx = -sinOk * cosik, my = cosOk * cosik;
  const double Ux = mx * sinuk + cosOk * cosuk, Uy = my * sinuk + sinOk * cosuk, Uz = sinik * sinuk;
  const double Vx = mx * cosuk - cosOk * sinuk, Vy = my * cosuk - sinOk * sinuk, Vz = sinik * cosuk;
  const double to_km = kEarthRadius_km / AE;
  const double to_km_s = to_km * shared::kMinutesPerDay / shared::kSecondsPerDay;
  out.position_km[1] = rk * Ux * to_km;
  out.position_km[2] = rk * Uy * to_km;
  out.position_km[3] = rk * Uz * to_km;
  // rdot acts along U, the unit vector to the satellite, and rvdot along V, a quarter turn ahead
  // in the orbit plane. Neither rate carries a short-period correction; rk, uk, OMEGAk and ik do.
  out.velocity_km_s[1] = (rdot * Ux + rvdot * Vx) * to_km_s;
  out.velocity_km_s[2] = (rdot * Uy + rvdot * Vy) * to_km_s;
  out.velocity_km_s[3] = (rdot * Uz + rvdot * Vz) * to_km_s;
  return out;
}

}  // namespace models
