#include "models/deep_space.hpp"

#include <cmath>

#include "shared/calendar.hpp"
#include "shared/numerics.hpp"

namespace models {

namespace {

// Solar constants.
constexpr double ZNS = 1.19459e-5;  // rad/min
constexpr double ZES = 0.01675;
constexpr double C1SS = 2.9864797e-6;
constexpr double ZCOSIS = 0.91744867, ZSINIS = 0.39785416;
constexpr double ZCOSGS = 0.1945905, ZSINGS = -0.98088458;
// Lunar constants.
constexpr double ZNL = 1.5835218e-4;  // rad/min
constexpr double ZEL = 0.05490;
constexpr double C1L = 4.7968065e-7;
// Resonance constants.
constexpr double Q22 = 1.7891679e-6, Q31 = 2.1460748e-6, Q33 = 2.2123015e-7;
constexpr double G22 = 5.7686396, G32 = 0.95240898, G44 = 1.8014998, G52 = 1.0508330,
                 G54 = 4.4108898;
constexpr double ROOT22 = 1.7891679e-6, ROOT32 = 3.7393792e-7, ROOT44 = 7.3636953e-9,
                 ROOT52 = 1.1428639e-7, ROOT54 = 2.1765803e-9;
constexpr double THDT = 4.3752691e-3;  // earth rotation, rad/min
// Limits.
constexpr double kSynchronousLow = 0.0034906585, kSynchronousHigh = 0.0052359877;  // rad/min
constexpr double kHalfDayLow = 8.26e-3, kHalfDayHigh = 9.24e-3;                    // rad/min
constexpr double kHalfDayMinEccentricity = 0.5;
constexpr double kNoNodeRateInclination = 5.2359877e-2;  // 3 deg: SH = 0 below it
constexpr double kLyddaneInclination = 0.2;              // rad
// The periodics are computed again when the time has moved by 30 minutes. Times come from Julian
// dates, so a move of 30 minutes (one-minute steps) is 30 +- 1e-9: the slack makes it count.
constexpr double kPeriodicsInterval = 30.0 - 1e-6;  // min
constexpr double kDayOfDs50 = 18261.5;              // DS50 + this = days from 1900 January 0.5

// The satellite's side of a lunar or solar pass (DEEP's names for the driver's quantities).
struct SatelliteAngles {
  double EQ, EQSQ, SINIQ, COSIQ, RTEQSQ, BSQ, SINOMO, COSOMO, XNOI, XQNCL;
};
// The perturbing body's side of a pass.
struct BodyAngles {
  double ZCOSG, ZSING, ZCOSI, ZSINI, ZCOSH, ZSINH, CC, ZN, ZE;
};
// What a pass gives: the body's secular rates and periodic coefficients.
struct PassResult {
  double SE, SI, SL, SGH, SH;
  double EE2, E3, XI2, XI3, XL2, XL3, XL4, XGH2, XGH3, XGH4, XH2, XH3;
};

// Section 2: the lunar orbit and the mean anomalies of moon and sun on day DAY.
void LunarOrbitAtDay(double DAY, DeepSpaceState& ds) {
  ds.PREEP = DAY;
  const double XNODCE = 4.5236020 - 9.2422029e-4 * DAY;
  const double STEM = std::sin(XNODCE);
  const double CTEM = std::cos(XNODCE);
  ds.ZCOSIL = 0.91375164 - 0.03568096 * CTEM;
  ds.ZSINIL = std::sqrt(1 - ds.ZCOSIL * ds.ZCOSIL);
  ds.ZSINHL = 0.089683511 * STEM / ds.ZSINIL;
  ds.ZCOSHL = std::sqrt(1 - ds.ZSINHL * ds.ZSINHL);
  const double C = 4.7199672 + 0.22997150 * DAY;
  const double GAM = 5.8351514 + 0.0019443680 * DAY;
  ds.ZMOL = shared::FMod2p(C - GAM);
  double ZX = 0.39785416 * STEM / ds.ZSINIL;
  const double ZY = ds.ZCOSHL * CTEM + 0.91744867 * ds.ZSINHL * STEM;
  ZX = shared::AcTan(ZX, ZY);
  ZX = GAM + ZX - XNODCE;
  ds.ZCOSGL = std::cos(ZX);
  ds.ZSINGL = std::sin(ZX);
  ds.ZMOS = shared::FMod2p(6.2565837 + 0.017201977 * DAY);
}

// Section 4: one pass of the lunar-solar terms, the same equations for the sun and the moon.
PassResult LunarSolarPass(const SatelliteAngles& q, const BodyAngles& b) {
  const double EQSQ = q.EQSQ, SINIQ = q.SINIQ, COSIQ = q.COSIQ;
  const double SINOMO = q.SINOMO, COSOMO = q.COSOMO;
  // Direction cosines.
  const double A1 = b.ZCOSG * b.ZCOSH + b.ZSING * b.ZCOSI * b.ZSINH;
  const double A3 = -b.ZSING * b.ZCOSH + b.ZCOSG * b.ZCOSI * b.ZSINH;
  const double A7 = -b.ZCOSG * b.ZSINH + b.ZSING * b.ZCOSI * b.ZCOSH;
  const double A8 = b.ZSING * b.ZSINI;
  const double A9 = b.ZSING * b.ZSINH + b.ZCOSG * b.ZCOSI * b.ZCOSH;
  const double A10 = b.ZCOSG * b.ZSINI;
  const double A2 = COSIQ * A7 + SINIQ * A8;
  const double A4 = COSIQ * A9 + SINIQ * A10;
  const double A5 = -SINIQ * A7 + COSIQ * A8;
  const double A6 = -SINIQ * A9 + COSIQ * A10;
  // X1-X8.
  const double X1 = A1 * COSOMO + A2 * SINOMO;
  const double X2 = A3 * COSOMO + A4 * SINOMO;
  const double X3 = -A1 * SINOMO + A2 * COSOMO;
  const double X4 = -A3 * SINOMO + A4 * COSOMO;
  const double X5 = A5 * SINOMO;
  const double X6 = A6 * SINOMO;
  const double X7 = A5 * COSOMO;
  const double X8 = A6 * COSOMO;
  // Z1-Z33.
  const double Z31 = 12 * X1 * X1 - 3 * X3 * X3;
  const double Z32 = 24 * X1 * X2 - 6 * X3 * X4;
  const double Z33 = 12 * X2 * X2 - 3 * X4 * X4;
  double Z1 = 3 * (A1 * A1 + A2 * A2) + Z31 * EQSQ;
  double Z2 = 6 * (A1 * A3 + A2 * A4) + Z32 * EQSQ;
  double Z3 = 3 * (A3 * A3 + A4 * A4) + Z33 * EQSQ;
  const double Z11 = -6 * A1 * A5 + EQSQ * (-24 * X1 * X7 - 6 * X3 * X5);
  const double Z12 =
      -6 * (A1 * A6 + A3 * A5) + EQSQ * (-24 * (X2 * X7 + X1 * X8) - 6 * (X3 * X6 + X4 * X5));
  const double Z13 = -6 * A3 * A6 + EQSQ * (-24 * X2 * X8 - 6 * X4 * X6);
  const double Z21 = 6 * A2 * A5 + EQSQ * (24 * X1 * X5 - 6 * X3 * X7);
  const double Z22 =
      6 * (A4 * A5 + A2 * A6) + EQSQ * (24 * (X2 * X5 + X1 * X6) - 6 * (X4 * X7 + X3 * X8));
  const double Z23 = 6 * A4 * A6 + EQSQ * (24 * X2 * X6 - 6 * X4 * X8);
  Z1 = Z1 + Z1 + q.BSQ * Z31;
  Z2 = Z2 + Z2 + q.BSQ * Z32;
  Z3 = Z3 + Z3 + q.BSQ * Z33;
  // S1-S7, in the listing's order.
  const double S3 = b.CC * q.XNOI;
  const double S2 = -0.5 * S3 / q.RTEQSQ;
  const double S4 = S3 * q.RTEQSQ;
  const double S1 = -15 * q.EQ * S4;
  const double S5 = X1 * X3 + X2 * X4;
  const double S6 = X2 * X3 + X1 * X4;
  const double S7 = X2 * X4 - X1 * X3;

  PassResult r;
  // Secular contributions.
  r.SE = S1 * b.ZN * S5;
  r.SI = S2 * b.ZN * (Z11 + Z13);
  r.SL = -b.ZN * S3 * (Z1 + Z3 - 14 - 6 * EQSQ);
  r.SGH = S4 * b.ZN * (Z31 + Z33 - 6);
  r.SH = -b.ZN * S2 * (Z21 + Z23);
  if (q.XQNCL < kNoNodeRateInclination) r.SH = 0;
  // Periodic coefficients.
  r.EE2 = 2 * S1 * S6;
  r.E3 = 2 * S1 * S7;
  r.XI2 = 2 * S2 * Z12;
  r.XI3 = 2 * S2 * (Z13 - Z11);
  r.XL2 = -2 * S3 * Z2;
  r.XL3 = -2 * S3 * (Z3 - Z1);
  r.XL4 = -2 * S3 * (-21 - 9 * EQSQ) * b.ZE;
  r.XGH2 = 2 * S4 * Z32;
  r.XGH3 = 2 * S4 * (Z33 - Z31);
  r.XGH4 = -18 * S4 * b.ZE;
  r.XH2 = -2 * S2 * Z22;
  r.XH3 = -2 * S2 * (Z23 - Z21);
  return r;
}

// The node and perigee rates divide by the sine of the epoch inclination. SH is 0 below 3
// degrees, so at an inclination of exactly 0 the quotient is 0 / 0: a tiny divisor keeps it 0.
double SafeSinIq(double SINIQ) {
  constexpr double kTiny = 1e-300;
  return std::fabs(SINIQ) < kTiny ? kTiny : SINIQ;
}

// Sections 3 to 7: the solar pass, then the lunar pass, and the total secular rates.
void LunarSolarTerms(const SatelliteAngles& q, DeepSpaceState& ds) {
  const double SINIQ = SafeSinIq(q.SINIQ), COSIQ = q.COSIQ;
  const BodyAngles sun{ZCOSGS, ZSINGS, ZCOSIS, ZSINIS, ds.COSQ, ds.SINQ, C1SS, ZNS, ZES};
  const PassResult s = LunarSolarPass(q, sun);
  ds.SSE = s.SE;
  ds.SSI = s.SI;
  ds.SSL = s.SL;
  ds.SSH = s.SH / SINIQ;
  ds.SSG = s.SGH - COSIQ * ds.SSH;
  ds.SE2 = s.EE2;
  ds.SE3 = s.E3;
  ds.SI2 = s.XI2;
  ds.SI3 = s.XI3;
  ds.SL2 = s.XL2;
  ds.SL3 = s.XL3;
  ds.SL4 = s.XL4;
  ds.SGH2 = s.XGH2;
  ds.SGH3 = s.XGH3;
  ds.SGH4 = s.XGH4;
  ds.SH2 = s.XH2;
  ds.SH3 = s.XH3;

  const BodyAngles moon{ds.ZCOSGL,
                        ds.ZSINGL,
                        ds.ZCOSIL,
                        ds.ZSINIL,
                        ds.ZCOSHL * ds.COSQ + ds.ZSINHL * ds.SINQ,
                        ds.SINQ * ds.ZCOSHL - ds.COSQ * ds.ZSINHL,
                        C1L,
                        ZNL,
                        ZEL};
  const PassResult m = LunarSolarPass(q, moon);
  ds.EE2 = m.EE2;
  ds.E3 = m.E3;
  ds.XI2 = m.XI2;
  ds.XI3 = m.XI3;
  ds.XL2 = m.XL2;
  ds.XL3 = m.XL3;
  ds.XL4 = m.XL4;
  ds.XGH2 = m.XGH2;
  ds.XGH3 = m.XGH3;
  ds.XGH4 = m.XGH4;
  ds.XH2 = m.XH2;
  ds.XH3 = m.XH3;
  ds.SSE = ds.SSE + m.SE;
  ds.SSI = ds.SSI + m.SI;
  ds.SSL = ds.SSL + m.SL;
  ds.SSG = ds.SSG + m.SGH - COSIQ / SINIQ * m.SH;
  ds.SSH = ds.SSH + m.SH / SINIQ;
}

// Section 9: the 12-hour resonance coefficients; returns BFACT.
double HalfDayResonance(const ModelElements& e, const DeepSpaceInputs& in, DeepSpaceState& ds) {
  using namespace deep_space_detail;
  ds.IRESFL = 1;
  const double EQ = ds.EQ;
  const double G201 = -0.306 - (EQ - 0.64) * 0.440;
  const HalfDayG g = EQ <= 0.65 ? HalfDayGUpTo065(EQ) : HalfDayGAbove065(EQ);
  const HalfDayG5 g5 = EQ < 0.7 ? HalfDayG5Below07(EQ) : HalfDayG5From07(EQ);

  const double SINIQ = ds.SINIQ, COSIQ = ds.COSIQ, COSQ2 = in.THETA2;
  const double SINI2 = SINIQ * SINIQ;
  const double F220 = 0.75 * (1 + 2 * COSIQ + COSQ2);
  const double F221 = 1.5 * SINI2;
  const double F321 = 1.875 * SINIQ * (1 - 2 * COSIQ - 3 * COSQ2);
  const double F322 = -1.875 * SINIQ * (1 + 2 * COSIQ - 3 * COSQ2);
  const double F441 = 35 * SINI2 * F220;
  const double F442 = 39.3750 * SINI2 * SINI2;
  const double F522 =
      9.84375 * SINIQ *
      (SINI2 * (1 - 2 * COSIQ - 5 * COSQ2) + 0.33333333 * (-2 + 4 * COSIQ + 6 * COSQ2));
  const double F523 = SINIQ * (4.92187512 * SINI2 * (-2 - 4 * COSIQ + 10 * COSQ2) +
                               6.56250012 * (1 + 2 * COSIQ - 3 * COSQ2));
  const double F542 = 29.53125 * SINIQ * (2 - 8 * COSIQ + COSQ2 * (-12 + 8 * COSIQ + 10 * COSQ2));
  const double F543 = 29.53125 * SINIQ * (-2 - 8 * COSIQ + COSQ2 * (12 + 8 * COSIQ - 10 * COSQ2));

  const double XNO2 = ds.XNQ * ds.XNQ;
  const double AINV2 = ds.AQNV * ds.AQNV;
  double TEMP1 = 3 * XNO2 * AINV2;
  double TEMP = TEMP1 * ROOT22;
  ds.D2201 = TEMP * F220 * G201;
  ds.D2211 = TEMP * F221 * g.G211;
  TEMP1 = TEMP1 * ds.AQNV;
  TEMP = TEMP1 * ROOT32;
  ds.D3210 = TEMP * F321 * g.G310;
  ds.D3222 = TEMP * F322 * g.G322;
  TEMP1 = TEMP1 * ds.AQNV;
  TEMP = 2 * TEMP1 * ROOT44;
  ds.D4410 = TEMP * F441 * g.G410;
  ds.D4422 = TEMP * F442 * g.G422;
  TEMP1 = TEMP1 * ds.AQNV;
  TEMP = TEMP1 * ROOT52;
  ds.D5220 = TEMP * F522 * g.G520;
  ds.D5232 = TEMP * F523 * g5.G532;
  TEMP = 2 * TEMP1 * ROOT54;
  ds.D5421 = TEMP * F542 * g5.G521;
  ds.D5433 = TEMP * F543 * g5.G533;

  ds.XLAMO = ds.XMAO + e.ascending_node_rad + e.ascending_node_rad - ds.THGR - ds.THGR;
  double BFACT = in.XMDOT + in.XNODOT + in.XNODOT - THDT - THDT;
  BFACT = BFACT + ds.SSL + ds.SSH + ds.SSH;
  return BFACT;
}

// Section 10: the 24-hour resonance coefficients; returns BFACT.
double SynchronousResonance(const ModelElements& e, const DeepSpaceInputs& in, DeepSpaceState& ds) {
  ds.IRESFL = 1;
  ds.ISYNFL = 1;
  const double EQSQ = in.EOSQ, SINIQ = ds.SINIQ, COSIQ = ds.COSIQ;
  const double G200 = 1 + EQSQ * (-2.5 + 0.8125 * EQSQ);
  const double G310 = 1 + 2 * EQSQ;
  const double G300 = 1 + EQSQ * (-6 + 6.60937 * EQSQ);
  const double F220 = 0.75 * (1 + COSIQ) * (1 + COSIQ);
  const double F311 = 0.9375 * SINIQ * SINIQ * (1 + 3 * COSIQ) - 0.75 * (1 + COSIQ);
  double F330 = 1 + COSIQ;
  F330 = 1.875 * F330 * F330 * F330;
  ds.DEL1 = 3 * ds.XNQ * ds.XNQ * ds.AQNV * ds.AQNV;
  ds.DEL2 = 2 * ds.DEL1 * F220 * G200 * Q22;
  ds.DEL3 = 3 * ds.DEL1 * F330 * G300 * Q33 * ds.AQNV;
  ds.DEL1 = ds.DEL1 * F311 * G310 * Q31 * ds.AQNV;
  ds.FASX2 = 0.13130908;
  ds.FASX4 = 2.8843198;
  ds.FASX6 = 0.37448087;
  ds.XLAMO = ds.XMAO + e.ascending_node_rad + e.argument_of_perigee_rad - ds.THGR;
  double BFACT = in.XMDOT + ds.XPIDOT - THDT;
  BFACT = BFACT + ds.SSL + ds.SSG + ds.SSH;
  return BFACT;
}

// Section 11: the integrator starts at the epoch.
void StartIntegrator(double BFACT, DeepSpaceState& ds) {
  ds.XFACT = BFACT - ds.XNQ;
  ds.XLI = ds.XLAMO;
  ds.XNI = ds.XNQ;
  ds.ATIME = 0;
  ds.STEPP = 720;
  ds.STEPN = -720;
  ds.STEP2 = 259200;
}

// DPSEC step 7: the rates of the resonance integrator at XLI, XNI, ATIME.
void DotTerms(DeepSpaceState& ds) {
  const double XLI = ds.XLI;
  if (ds.ISYNFL != 0) {
    ds.XNDOT = ds.DEL1 * std::sin(XLI - ds.FASX2) + ds.DEL2 * std::sin(2 * (XLI - ds.FASX4)) +
               ds.DEL3 * std::sin(3 * (XLI - ds.FASX6));
    ds.XNDDT = ds.DEL1 * std::cos(XLI - ds.FASX2) + 2 * ds.DEL2 * std::cos(2 * (XLI - ds.FASX4)) +
               3 * ds.DEL3 * std::cos(3 * (XLI - ds.FASX6));
  } else {
    const double XOMI = ds.OMEGAQ + ds.OMGDT * ds.ATIME;
    const double X2OMI = XOMI + XOMI;
    const double X2LI = XLI + XLI;
    ds.XNDOT = ds.D2201 * std::sin(X2OMI + XLI - G22) + ds.D2211 * std::sin(XLI - G22) +
               ds.D3210 * std::sin(XOMI + XLI - G32) + ds.D3222 * std::sin(-XOMI + XLI - G32) +
               ds.D4410 * std::sin(X2OMI + X2LI - G44) + ds.D4422 * std::sin(X2LI - G44) +
               ds.D5220 * std::sin(XOMI + XLI - G52) + ds.D5232 * std::sin(-XOMI + XLI - G52) +
               ds.D5421 * std::sin(XOMI + X2LI - G54) + ds.D5433 * std::sin(-XOMI + X2LI - G54);
    ds.XNDDT =
        ds.D2201 * std::cos(X2OMI + XLI - G22) + ds.D2211 * std::cos(XLI - G22) +
        ds.D3210 * std::cos(XOMI + XLI - G32) + ds.D3222 * std::cos(-XOMI + XLI - G32) +
        ds.D5220 * std::cos(XOMI + XLI - G52) + ds.D5232 * std::cos(-XOMI + XLI - G52) +
        2 * (ds.D4410 * std::cos(X2OMI + X2LI - G44) + ds.D4422 * std::cos(X2LI - G44) +
             ds.D5421 * std::cos(XOMI + X2LI - G54) + ds.D5433 * std::cos(-XOMI + X2LI - G54));
  }
  ds.XLDOT = ds.XNI + ds.XFACT;
  ds.XNDDT = ds.XNDDT * ds.XLDOT;
}

// DPSEC step 6: one integration step of DELT minutes.
void IntegrationStep(DeepSpaceState& ds) {
  if (!ds.dot_terms_current) DotTerms(ds);
  ds.XLI = ds.XLI + ds.XLDOT * ds.DELT + ds.XNDOT * ds.STEP2;
  ds.XNI = ds.XNI + ds.XNDOT * ds.DELT + ds.XNDDT * ds.STEP2;
  ds.ATIME = ds.ATIME + ds.DELT;
  ds.dot_terms_current = false;
}

// DPSEC steps 3 to 5: brings the integrator to within one step of T, from its last state where
// it can, and gives the resonant mean motion XN and mean longitude XL at T.
void IntegrateResonance(DeepSpaceState& ds, double T, double& XN, double& XL) {
  for (;;) {
    const bool restart = ds.ATIME == 0 || (T >= 0 && ds.ATIME < 0) || (T < 0 && ds.ATIME >= 0);
    if (restart) {
      if (ds.ATIME != 0 || ds.XNI != ds.XNQ || ds.XLI != ds.XLAMO) ds.dot_terms_current = false;
      ds.DELT = T < 0 ? ds.STEPN : ds.STEPP;
      ds.ATIME = 0;
      ds.XNI = ds.XNQ;
      ds.XLI = ds.XLAMO;
      break;
    }
    if (std::fabs(T) < std::fabs(ds.ATIME)) {  // T lies between the epoch and ATIME: step back
      ds.DELT = T >= 0 ? ds.STEPN : ds.STEPP;
      IntegrationStep(ds);
      continue;
    }
    ds.DELT = T > 0 ? ds.STEPP : ds.STEPN;
    break;
  }
  while (std::fabs(T - ds.ATIME) >= ds.STEPP) IntegrationStep(ds);
  ds.FT = T - ds.ATIME;
  if (!ds.dot_terms_current) {
    DotTerms(ds);
    ds.dot_terms_current = true;
  }
  const double FT = ds.FT;
  XN = ds.XNI + ds.XNDOT * FT + ds.XNDDT * FT * FT * 0.5;
  XL = ds.XLI + ds.XLDOT * FT + ds.XNDOT * FT * FT * 0.5;
}

// DPPER step 2: the solar and lunar periodics at T.
void LunarSolarPeriodics(DeepSpaceState& ds, double T) {
  ds.SAVTSN = T;
  double ZM = ds.ZMOS + ZNS * T;
  double ZF = ZM + 2 * ZES * std::sin(ZM);
  double SINZF = std::sin(ZF);
  double F2 = 0.5 * SINZF * SINZF - 0.25;
  double F3 = -0.5 * SINZF * std::cos(ZF);
  const double SES = ds.SE2 * F2 + ds.SE3 * F3;
  const double SIS = ds.SI2 * F2 + ds.SI3 * F3;
  const double SLS = ds.SL2 * F2 + ds.SL3 * F3 + ds.SL4 * SINZF;
  ds.SGHS = ds.SGH2 * F2 + ds.SGH3 * F3 + ds.SGH4 * SINZF;
  ds.SHS = ds.SH2 * F2 + ds.SH3 * F3;
  ZM = ds.ZMOL + ZNL * T;
  ZF = ZM + 2 * ZEL * std::sin(ZM);
  SINZF = std::sin(ZF);
  F2 = 0.5 * SINZF * SINZF - 0.25;
  F3 = -0.5 * SINZF * std::cos(ZF);
  const double SEL = ds.EE2 * F2 + ds.E3 * F3;
  const double SIL = ds.XI2 * F2 + ds.XI3 * F3;
  const double SLL = ds.XL2 * F2 + ds.XL3 * F3 + ds.XL4 * SINZF;
  ds.SGHL = ds.XGH2 * F2 + ds.XGH3 * F3 + ds.XGH4 * SINZF;
  ds.SHL = ds.XH2 * F2 + ds.XH3 * F3;
  ds.PE = SES + SEL;
  ds.PINC = SIS + SIL;
  ds.PL = SLS + SLL;
}

// A negative inclination after the periodics: the same orbit with i > 0, the node half a turn on
// and the perigee half a turn back. Returns the sine and cosine of the new XINC.
SinCos TurnOverNegativeInclination(SinCos xinc, double& XINC, double& OMGASM, double& XNODES) {
  if (!(XINC < 0)) return xinc;
  XINC = -XINC;
  XNODES = XNODES + shared::kPi;
  OMGASM = OMGASM - shared::kPi;
  return {-xinc.s, xinc.c};
}

}  // namespace

namespace deep_space_detail {

HalfDayG HalfDayGUpTo065(double EQ) {
  const double EQSQ = EQ * EQ, EOC = EQ * EQSQ;
  HalfDayG g;
  g.G211 = 3.616 - 13.247 * EQ + 16.290 * EQSQ;
  g.G310 = -19.302 + 117.390 * EQ - 228.419 * EQSQ + 156.591 * EOC;
  g.G322 = -18.9068 + 109.7927 * EQ - 214.6334 * EQSQ + 146.5816 * EOC;
  g.G410 = -41.122 + 242.694 * EQ - 471.094 * EQSQ + 313.953 * EOC;
  g.G422 = -146.407 + 841.880 * EQ - 1629.014 * EQSQ + 1083.435 * EOC;
  g.G520 = -532.114 + 3017.977 * EQ - 5740 * EQSQ + 3708.276 * EOC;
  return g;
}

HalfDayG HalfDayGAbove065(double EQ) {
  const double EQSQ = EQ * EQ, EOC = EQ * EQSQ;
  HalfDayG g;
  g.G211 = -72.099 + 331.819 * EQ - 508.738 * EQSQ + 266.724 * EOC;
  g.G310 = -346.844 + 1582.851 * EQ - 2415.925 * EQSQ + 1246.113 * EOC;
  g.G322 = -342.585 + 1554.908 * EQ - 2366.899 * EQSQ + 1215.972 * EOC;
  g.G410 = -1052.797 + 4758.686 * EQ - 7193.992 * EQSQ + 3651.957 * EOC;
  g.G422 = -3581.69 + 16178.11 * EQ - 24462.77 * EQSQ + 12422.52 * EOC;
  g.G520 = EQ <= 0.715 ? G520UpTo0715(EQ) : G520Above0715(EQ);
  return g;
}

double G520UpTo0715(double EQ) { return 1464.74 - 4664.75 * EQ + 3763.64 * EQ * EQ; }

double G520Above0715(double EQ) {
  const double EQSQ = EQ * EQ, EOC = EQ * EQSQ;
  return -5149.66 + 29936.92 * EQ - 54087.36 * EQSQ + 31324.56 * EOC;
}

HalfDayG5 HalfDayG5Below07(double EQ) {
  const double EQSQ = EQ * EQ, EOC = EQ * EQSQ;
  HalfDayG5 g;
  g.G533 = -919.2277 + 4988.61 * EQ - 9064.77 * EQSQ + 5542.21 * EOC;
  g.G521 = -822.71072 + 4568.6173 * EQ - 8491.4146 * EQSQ + 5337.524 * EOC;
  g.G532 = -853.666 + 4690.25 * EQ - 8624.77 * EQSQ + 5341.4 * EOC;
  return g;
}

HalfDayG5 HalfDayG5From07(double EQ) {
  const double EQSQ = EQ * EQ, EOC = EQ * EQSQ;
  HalfDayG5 g;
  g.G533 = -37995.78 + 161616.52 * EQ - 229838.2 * EQSQ + 109377.94 * EOC;
  g.G521 = -51752.104 + 218913.95 * EQ - 309468.16 * EQSQ + 146349.42 * EOC;
  g.G532 = -40023.88 + 170470.89 * EQ - 242699.48 * EQSQ + 115605.82 * EOC;
  return g;
}

}  // namespace deep_space_detail

void DPINIT(const ModelElements& elements, const DeepSpaceInputs& in, DeepSpaceState& ds) {
  // Section 1: copies of the epoch quantities.
  ds.THGR = shared::ThetaGOfEpoch(elements.epoch_yyddd, ds.DS50);
  ds.EQ = elements.eccentricity;
  ds.XNQ = in.XNODP;
  ds.AQNV = 1 / in.AODP;
  ds.XQNCL = elements.inclination_rad;
  ds.XMAO = elements.mean_anomaly_rad;
  ds.XPIDOT = in.OMGDOT + in.XNODOT;
  ds.SINQ = std::sin(elements.ascending_node_rad);
  ds.COSQ = std::cos(elements.ascending_node_rad);
  ds.OMEGAQ = elements.argument_of_perigee_rad;
  ds.SINIQ = in.SINIO;
  ds.COSIQ = in.COSIO;
  ds.OMGDT = in.OMGDOT;

  // Section 2: the lunar orbit, unless it is that of the same day already.
  const double DAY = ds.DS50 + kDayOfDs50;
  if (!(DAY == ds.PREEP)) LunarOrbitAtDay(DAY, ds);

  // Sections 3 to 7.
  ds.SAVTSN = 1e20;
  ds.PE = ds.PINC = ds.PL = ds.SGHS = ds.SGHL = ds.SHS = ds.SHL = ds.PGH = ds.PH = 0;
  const SatelliteAngles q{ds.EQ,     in.EOSQ, in.SINIO, in.COSIO,   in.BETAO,
                          in.BETAO2, in.SING, in.COSG,  1 / ds.XNQ, ds.XQNCL};
  LunarSolarTerms(q, ds);

  // Sections 8 to 11: resonance.
  ds.IRESFL = 0;
  ds.ISYNFL = 0;
  ds.DEL1 = ds.DEL2 = ds.DEL3 = 0;
  ds.D2201 = ds.D2211 = ds.D3210 = ds.D3222 = ds.D4410 = 0;
  ds.D4422 = ds.D5220 = ds.D5232 = ds.D5421 = ds.D5433 = 0;
  ds.FASX2 = ds.FASX4 = ds.FASX6 = ds.XLAMO = ds.XFACT = 0;
  ds.XLI = ds.XNI = ds.ATIME = ds.XNDOT = ds.XNDDT = ds.XLDOT = ds.DELT = ds.FT = 0;
  ds.dot_terms_current = false;
  double BFACT = 0;
  if (ds.XNQ > kSynchronousLow && ds.XNQ < kSynchronousHigh) {
    BFACT = SynchronousResonance(elements, in, ds);
  } else if (ds.XNQ < kHalfDayLow || ds.XNQ > kHalfDayHigh || ds.EQ < kHalfDayMinEccentricity) {
    return;
  } else {
    BFACT = HalfDayResonance(elements, in, ds);
  }
  StartIntegrator(BFACT, ds);
}

void DPSEC(DeepSpaceState& ds, double T, double& XLL, double& OMGASM, double& XNODES, double& EM,
           double& XINC, double& XN) {
  XLL = XLL + ds.SSL * T;
  OMGASM = OMGASM + ds.SSG * T;
  XNODES = XNODES + ds.SSH * T;
  EM = ds.EQ + ds.SSE * T;
  // The secular inclination may run through zero here; the orbit is turned over only once the
  // periodics have been added (TurnOverNegativeInclination), so that they keep their sign.
  XINC = ds.XQNCL + ds.SSI * T;
  if (ds.IRESFL == 0) return;

  double XL = 0;
  IntegrateResonance(ds, T, XN, XL);
  const double TEMP = -XNODES + ds.THGR + T * THDT;
  XLL = ds.ISYNFL != 0 ? XL - OMGASM + TEMP : XL + TEMP + TEMP;
}

SinCos DPPER(DeepSpaceState& ds, double T, double& EM, double& XINC, double& OMGASM, double& XNODES,
             double& XLL) {
  const SinCos xinc = SinCosOf(XINC);
  const double SINIS = xinc.s;
  const double COSIS = xinc.c;
  if (std::fabs(ds.SAVTSN - T) >= kPeriodicsInterval) LunarSolarPeriodics(ds, T);
  ds.PGH = ds.SGHS + ds.SGHL;
  ds.PH = ds.SHS + ds.SHL;
  XINC = XINC + ds.PINC;
  const SinCos new_xinc = AddAngle(xinc, ds.PINC);
  EM = EM + ds.PE;

  if (ds.XQNCL >= kLyddaneInclination) {
    ds.PH = ds.PH / ds.SINIQ;
    ds.PGH = ds.PGH - ds.COSIQ * ds.PH;
    OMGASM = OMGASM + ds.PGH;
    XNODES = XNODES + ds.PH;
    XLL = XLL + ds.PL;
    return TurnOverNegativeInclination(new_xinc, XINC, OMGASM, XNODES);
  }

  // Lyddane's form for low inclinations.
  const double SINOK = std::sin(XNODES);
  const double COSOK = std::cos(XNODES);
  const double ALFDP = SINIS * SINOK + ds.PH * COSOK + ds.PINC * COSIS * SINOK;
  const double BETDP = SINIS * COSOK - ds.PH * SINOK + ds.PINC * COSIS * COSOK;
  const double XLS = XLL + OMGASM + COSIS * XNODES + ds.PL + ds.PGH - ds.PINC * XNODES * SINIS;
  // The arc tangent gives the new node in its own range, which may lie a whole turn from the
  // node it replaces; the mean longitude below would then jump by 2 pi (1 - cos i). Take the
  // branch nearest the incoming node.
  double node = shared::AcTan(ALFDP, BETDP);
  node += shared::kTwoPi * std::round((XNODES - node) / shared::kTwoPi);
  XNODES = node;
  XLL = XLL + ds.PL;
  OMGASM = XLS - XLL - new_xinc.c * XNODES;
  return TurnOverNegativeInclination(new_xinc, XINC, OMGASM, XNODES);
}

}  // namespace models
