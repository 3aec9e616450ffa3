/*
 * Reduces a set's epoch elements to fixed coefficients once, then turns the elements at a given
 * time into position and velocity at each call. The initialisation runs its helpers in a strict
 * order, since each reads what earlier ones left in DriverState and DriverScratch: the recovered
 * axis gives the perigee height, that gives S4, and S4 gives the density and drag terms. The
 * per-call part only reads DriverState and keeps nothing between calls. Both parts report trouble
 * by returning a ModelFault.
 */
#include "models/model_driver.hpp"

#include <cmath>

#include "models/sgp4_constants.hpp"
#include "models/sincos.hpp"

namespace models {

using namespace wgs72;

namespace {

// Below this the eccentricity is no longer the rounding of a circular orbit under drag.
constexpr double kLowestEccentricity = -1.0e-3;

bool AllFinite(const DriverState& d) {
  for (double v : {d.XNODP, d.AODP, d.COSIO, d.SINIO, d.X3THM1, d.X1MTH2, d.X7THM1, d.XMDOT,
                   d.OMGDOT, d.XNODOT, d.XNODCF, d.C1, d.C4, d.T2COF, d.XLCOF, d.AYCOF}) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// Step 1: the Brouwer mean motion XNODP and semi-major axis AODP from the published XNO.
void RecoverMeanMotion(double XNO, const shared::MessageHook& hook, DriverState& d,
                       DriverScratch& s) {
  // Kepler's third law: one revolution in 1440 minutes is 0.0043633 rad/min, which gives A1 of
  // about 6.62 earth radii. DEL1 and DELO then take the oblateness out of the published value, and
  // DELO must use the improved AO, not A1.
  s.A1 = shared::Power(XKE / XNO, 2.0 / 3.0, hook);
  d.COSIO = std::cos(d.XINCL);
  s.THETA2 = d.COSIO * d.COSIO;
  d.X3THM1 = 3 * s.THETA2 - 1;
  s.EOSQ = d.EO * d.EO;
  s.BETAO2 = 1 - s.EOSQ;
  s.BETAO = std::sqrt(s.BETAO2);
  s.DEL1 = CK2_X1_5 * d.X3THM1 / (s.A1 * s.A1 * s.BETAO * s.BETAO2);
  s.AO = s.A1 * (1 - s.DEL1 * (1.0 / 3.0 + s.DEL1 * (1 + 134.0 / 81.0 * s.DEL1)));
  s.DELO = CK2_X1_5 * d.X3THM1 / (s.AO * s.AO * s.BETAO * s.BETAO2);
  d.XNODP = XNO / (1 + s.DELO);
  d.AODP = s.AO / (1 - s.DELO);
}

// Step 4: the drag quantities of the atmosphere's density function.
void DensityTerms(DriverState& d, DriverScratch& s) {
  // PINVSQ is 1 / p^2 with p = AODP (1 - EO^2). ETA reaches 1 when the perigee radius equals S4
  // and exceeds 1 below it; the absolute value in PSISQ keeps the later power of 3.5 real there.
  s.PINVSQ = 1 / (d.AODP * d.AODP * s.BETAO2 * s.BETAO2);
  s.TSI = 1 / (d.AODP - s.S4);
  s.ETA = d.AODP * d.EO * s.TSI;
  s.ETASQ = s.ETA * s.ETA;
  s.EETA = d.EO * s.ETA;
  s.PSISQ = std::fabs(1 - s.ETASQ);
  const double TSI2 = s.TSI * s.TSI;
  s.COEF = s.QOMS24 * TSI2 * TSI2;
}

// Steps 5 (without C3) and 6: the drag coefficients C2, C1 and C4.
void DragCoefficients(DriverState& d, DriverScratch& s) {
  s.C2 = s.COEF1 * d.XNODP *
         (d.AODP * (1 + 1.5 * s.ETASQ + s.EETA * (4 + s.ETASQ)) +
          CK2_X0_75 * s.TSI / s.PSISQ * d.X3THM1 * (8 + 3 * s.ETASQ * (8 + s.ETASQ)));
  // B* enters the shared coefficients only through C1, so a set with B* = 0 gets C1, T2COF and
  // XNODCF of zero. C4 is left without the factor.
  d.C1 = d.BSTAR * s.C2;
  d.SINIO = std::sin(d.XINCL);
  d.X1MTH2 = 1 - s.THETA2;
  d.C4 = 2 * d.XNODP * s.COEF1 * d.AODP * s.BETAO2 *
         (s.ETA * (2 + 0.5 * s.ETASQ) + d.EO * (0.5 + 2 * s.ETASQ) -
          CK2_X2 * s.TSI / (d.AODP * s.PSISQ) *
              (-3 * d.X3THM1 * (1 - 2 * s.EETA + s.ETASQ * (1.5 - 0.5 * s.EETA)) +
               0.75 * d.X1MTH2 * (2 * s.ETASQ - s.EETA * (1 + s.ETASQ)) * std::cos(2 * d.OMEGAO)));
}

// Steps 8 to 11: the secular rates of the mean anomaly, the perigee and the node.
void SecularRates(DriverState& d, DriverScratch& s) {
  s.THETA4 = s.THETA2 * s.THETA2;
  // The scales of the three groups of terms: TEMP1 is first order in CK2, TEMP2 second order, and
  // TEMP3 belongs to CK4.
  s.TEMP1 = CK2_X3 * s.PINVSQ * d.XNODP;
  s.TEMP2 = s.TEMP1 * CK2 * s.PINVSQ;
  s.TEMP3 = CK4_X1_25 * s.PINVSQ * s.PINVSQ * d.XNODP;
  const double THETA2 = s.THETA2, THETA4 = s.THETA4;
  d.XMDOT = d.XNODP + 0.5 * s.TEMP1 * s.BETAO * d.X3THM1 +
            0.0625 * s.TEMP2 * s.BETAO * (13 - 78 * THETA2 + 137 * THETA4);
  // Zero where cos^2 i = 1/5, near 63.4 degrees, so the leading perigee rate vanishes there. On
  // the equator it is -4 and that rate is +2 TEMP1; over the poles it is 1 and the rate is -0.5
  // TEMP1.
  s.X1M5TH = 1 - 5 * THETA2;
  d.OMGDOT = -0.5 * s.TEMP1 * s.X1M5TH + 0.0625 * s.TEMP2 * (7 - 114 * THETA2 + 395 * THETA4) +
             s.TEMP3 * (3 - 36 * THETA2 + 49 * THETA4);
  // Kept apart from XNODOT because XNODCF is built on this first-order node rate alone.
  s.XHDOT1 = -s.TEMP1 * d.COSIO;
  d.XNODOT =
      s.XHDOT1 + (0.5 * s.TEMP2 * (4 - 19 * THETA2) + 2 * s.TEMP3 * (3 - 7 * THETA2)) * d.COSIO;
}

}  // namespace

// Returns string literals, which the caller must not free. A value outside the enumeration falls
// through the switch to the last return, so the result is never null.
const char* ModelFaultText(ModelFault fault) {
  switch (fault) {
    case ModelFault::kNone: return "no fault";
    case ModelFault::kMeanMotion: return "mean motion not positive";
    case ModelFault::kEccentricity: return "eccentricity outside 0 to 1";
    case ModelFault::kSemiMajorAxis: return "orbit decayed (perigee under the earth's surface)";
    case ModelFault::kNonFinite: return "orbit model out of range";
    case ModelFault::kTimeOutOfRange: return "time too far from the epoch";
  }
  return "unknown fault";
}

// The three ranges join without a jump: at 156 km, 156 - 78 gives the standard 78 km, and at 98
// km, 98 - 78 gives the floor of 20 km. For a perigee of 120 km, S4 is 42 km and QOMS24 is (78 /
// 6378.135)^4.
void PerigeeDragParameters(double PERIGE, double& S4, double& QOMS24) {
  S4 = S;
  QOMS24 = QOMS2T;
  if (PERIGE < kS4Threshold_km) {
    S4 = PERIGE - kS0_km;
    if (PERIGE <= kS4FloorThreshold_km) S4 = kS4Floor_km;
    const double q = (kQ0_km - S4) * AE / XKMPER;
    QOMS24 = q * q * q * q;
    // S4 stays a height in km until q has been formed, and only then becomes a radius in earth
    // radii.
    S4 = S4 / XKMPER + AE;
  }
}

ModelFault InitialiseDriver(const ModelElements& elements, const shared::MessageHook& hook,
                            DriverState& d, DriverScratch& s) {
  // Clearing both records first means that nothing of a set prepared earlier in them survives,
  // even when this one is refused early.
  d = DriverState{};
  s = DriverScratch{};
  d.XMO = elements.mean_anomaly_rad;
  d.XNODEO = elements.ascending_node_rad;
  d.OMEGAO = elements.argument_of_perigee_rad;
  d.EO = elements.eccentricity;
  d.XINCL = elements.inclination_rad;
  d.BSTAR = elements.bstar_per_er;
  const double XNO = elements.mean_motion_rad_min;
  // Written as a negated comparison so that NaN is refused too; the same holds for the
  // eccentricity test.
  if (!(XNO > 0)) return ModelFault::kMeanMotion;
  if (!(d.EO >= 0 && d.EO < 1)) return ModelFault::kEccentricity;

  RecoverMeanMotion(XNO, hook, d, s);
  // A perigee under the earth's surface: the orbit has decayed, or the set is damaged. Tested on
  // the two-body semi-major axis A1 too, which keeps the recovery's series in its domain (DEL1
  // is then at most 1.6e-3; a mean motion far too high makes it enormous and AODP meaningless).
  if (!(s.A1 * (1 - d.EO) >= AE)) return ModelFault::kSemiMajorAxis;
  if (!std::isfinite(d.AODP)) return ModelFault::kNonFinite;
  // The recovery shifts the axis a little, so a perigee just above the surface by A1 can lie below
  // it by AODP. Passing this test makes PERIGE zero or more.
  if (d.AODP * (1 - d.EO) < AE) return ModelFault::kSemiMajorAxis;

  s.PERIGE = (d.AODP * (1 - d.EO) - AE) * XKMPER;
  PerigeeDragParameters(s.PERIGE, s.S4, s.QOMS24);
  DensityTerms(d, s);
  // PSISQ is zero when the perigee radius equals S4, and TSI is infinite when AODP does. Both must
  // be caught before the division below.
  if (!(s.PSISQ > 0) || !std::isfinite(s.COEF)) return ModelFault::kNonFinite;
  s.COEF1 = s.COEF / shared::Power(s.PSISQ, 3.5, hook);

  DragCoefficients(d, s);
  SecularRates(d, s);
  d.XNODCF = 3.5 * s.BETAO2 * s.XHDOT1 * d.C1;
  d.T2COF = 1.5 * d.C1;
  // Step 13. At an inclination of 180 degrees 1 + COSIO vanishes; keep the quotient finite.
  double one_plus_cosio = 1 + d.COSIO;
  // At 180 degrees SINIO is about 1.2e-16 in double precision, so with the substitute divisor
  // XLCOF comes out tiny instead of infinite or NaN.
  if (std::fabs(one_plus_cosio) < kMinOnePlusCosI) one_plus_cosio = kMinOnePlusCosI;
  d.XLCOF = 0.125 * A3OVK2 * d.SINIO * (3 + 5 * d.COSIO) / one_plus_cosio;
  d.AYCOF = 0.25 * A3OVK2 * d.SINIO;
  d.X7THM1 = 7 * s.THETA2 - 1;
  return AllFinite(d) ? ModelFault::kNone : ModelFault::kNonFinite;
}

ModelFault PeriodicsAndOrientation(const DriverState& d, const SecularElements& s,
                                   ModelVectors& out) {
  const double A = s.A, E = s.E;
  // This test comes first because comparisons with NaN are false, so the range tests below would
  // let it through.
  if (!std::isfinite(A) || !std::isfinite(E)) return ModelFault::kNonFinite;
  if (E >= 1 || E < kLowestEccentricity) return ModelFault::kEccentricity;
  if (A < AE) return ModelFault::kSemiMajorAxis;
  const double BETA2 = 1 - E * E;  // BETA squared
  const double SQRTA = std::sqrt(A);
  const double XN = XKE / (A * SQRTA);
  const SinCos node = SinCosOf(s.XNODE);  // for XNODEK, needed only at the end

  // Long-period periodics.
  const SinCos omega = SinCosOf(s.OMEGA);
  const double AXN = E * omega.c;
  double TEMP = 1 / (A * BETA2);
  const double XLL = TEMP * d.XLCOF * AXN;
  const double AYNL = TEMP * d.AYCOF;
  const double XLT = s.XL + XLL;
  const double AYN = E * omega.s + AYNL;
  const double ELSQ = AXN * AXN + AYN * AYN;
  // AYNL can push the sum past 1 even when E is below it. Below 1, the divisor in Kepler's
  // equation, R and PL stay positive and BETAL is real.
  if (!(ELSQ < 1)) return ModelFault::kEccentricity;

  // Kepler's equation: ten passes at most; the sines and cosines used afterwards are those of
  // the last TEMP2, not of the final EPW.
  const double CAPU = shared::FMod2p(XLT - s.XNODE);
  double TEMP2 = CAPU;
  SinCos epw = SinCosOf(TEMP2);
  double TEMP3 = 0, TEMP4 = 0, TEMP5 = 0, TEMP6 = 0;
  for (int pass = 1;; ++pass) {
    TEMP3 = AXN * epw.s;
    TEMP4 = AYN * epw.c;
    TEMP5 = AXN * epw.c;
    TEMP6 = AYN * epw.s;
    // A Newton step. With AXN = 0.1, AYN = 0 and CAPU = 1, the first pass gives 1.08895, the
    // second 1.08860, and the third moves it by less than 1e-8.
    const double EPW = (CAPU - TEMP4 + TEMP3 - TEMP2) / (1 - TEMP5 - TEMP6) + TEMP2;
    const double step = EPW - TEMP2;
    // Leaving before TEMP2 and epw change keeps TEMP3 to TEMP6 consistent with epw. Reaching the
    // pass limit is not a fault; the last values are used.
    if (std::fabs(step) <= kKeplerTolerance_rad || pass == kKeplerPasses) break;
    TEMP2 = EPW;
    epw = std::fabs(step) < kSmallAngle ? AddAngle(epw, step) : SinCosOf(EPW);
  }
  const double SINEPW = epw.s, COSEPW = epw.c;

  // Short-period preliminaries.
  const double ECOSE = TEMP5 + TEMP6;
  const double ESINE = TEMP3 - TEMP4;
  TEMP = 1 - ELSQ;
  const double PL = A * TEMP;
  const double R = A * (1 - ECOSE);
  double TEMP1 = 1 / R;
  const double BETAL = std::sqrt(TEMP);
  const double RDOT = XKE * SQRTA * ESINE * TEMP1;
  const double RFDOT = XKE * SQRTA * BETAL * TEMP1;  // sqrt PL = sqrt A BETAL
  TEMP2 = A * TEMP1;
  TEMP3 = 1 / (1 + BETAL);
  const double COSU = TEMP2 * (COSEPW - AXN + AYN * ESINE * TEMP3);
  const double SINU = TEMP2 * (SINEPW - AYN - AXN * ESINE * TEMP3);
  const double SIN2U = 2 * SINU * COSU;
  const double COS2U = 2 * COSU * COSU - 1;
  // TEMP, TEMP1 and TEMP2 are reused from here as 1 / PL, CK2 / PL and CK2 / PL^2, so everything
  // that needs 1 / R or A / R must be formed above.
  TEMP = 1 / PL;
  TEMP1 = CK2 * TEMP;
  TEMP2 = TEMP1 * TEMP;

  // Short-period update: UK = U + DUK, XINCK = XINC + DIK.
  const double RK = R * (1 - 1.5 * TEMP2 * BETAL * d.X3THM1) + 0.5 * TEMP1 * d.X1MTH2 * COS2U;
  const double DUK = -0.25 * TEMP2 * d.X7THM1 * SIN2U;
  const double DNODEK = 1.5 * TEMP2 * d.COSIO * SIN2U;  // XNODEK = XNODE + DNODEK
  const double DIK = 1.5 * TEMP2 * d.COSIO * d.SINIO * COS2U;
  const double RDOTK = RDOT - XN * TEMP1 * d.X1MTH2 * SIN2U;
  const double RFDOTK = RFDOT + XN * TEMP1 * (d.X1MTH2 * COS2U + 1.5 * d.X3THM1);

  // Orientation vectors.
  const SinCos uk = AddAngle({SINU, COSU}, DUK);
  const SinCos ik = AddAngle({s.SINXINC, s.COSXINC}, DIK);
  const SinCos nodek = AddAngle(node, DNODEK);
  const double SINUK = uk.s, COSUK = uk.c;
  const double SINIK = ik.s, COSIK = ik.c;
  const double SINNOK = nodek.s, COSNOK = nodek.c;
  const double XMX = -SINNOK * COSIK;
  const double XMY = COSNOK * COSIK;
  // U points from the earth's centre to the satellite, and V is perpendicular to it in the orbit
  // plane, in the direction of motion. With node, inclination and UK all zero, U is (1, 0, 0) and
  // V is (0, 1, 0).
  const double UX = XMX * SINUK + COSNOK * COSUK;
  const double UY = XMY * SINUK + SINNOK * COSUK;
  const double UZ = SINIK * SINUK;
  const double VX = XMX * COSUK - COSNOK * SINUK;
  const double VY = XMY * COSUK - SINNOK * SINUK;
  const double VZ = SINIK * COSUK;

  const shared::Vector position{RK * UX, RK * UY, RK * UZ, 0};
  const shared::Vector velocity{RDOTK * UX + RFDOTK * VX, RDOTK * UY + RFDOTK * VY,
                                RDOTK * UZ + RFDOTK * VZ, 0};
  // The results are tested in locals and copied only afterwards, which is what leaves out
  // untouched on failure.
  if (!(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z) &&
        std::isfinite(velocity.x) && std::isfinite(velocity.y) && std::isfinite(velocity.z))) {
    return ModelFault::kNonFinite;
  }
  out.position_er = position;
  out.velocity_er_min = velocity;
  return ModelFault::kNone;
}

}  // namespace models
