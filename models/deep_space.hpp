// The deep-space routine of SDP4 (Hoots and Roehrich, Spacetrack Report No. 3, 1980, section 10,
// subroutine DEEP): lunar and solar gravity as secular rates and long-period periodics, and the
// geopotential resonance of 24-hour (synchronous) and 12-hour (half-day) orbits, integrated
// numerically in 720-minute steps. Three entries: DPINIT (once per preparation), DPSEC (secular
// terms and resonance at a time) and DPPER (lunar-solar periodics at a time).
//
// Units: radians, minutes, earth radii. Times are minutes since the epoch.
#pragma once

#include <cstdint>
#include <limits>

#include "models/model_elements.hpp"
#include "models/sincos.hpp"

namespace models {

// One satellite's deep-space record. DPINIT sets everything but the lunar orbit, which depends
// only on the epoch day and is kept while that day (PREEP) stays the same; DPSEC advances the
// resonance integrator and DPPER the periodics memo.
struct DeepSpaceState {
  // Copies made by DPINIT.
  double EQ = 0, XNQ = 0, AQNV = 0, XQNCL = 0, XMAO = 0, XPIDOT = 0;
  double SINQ = 0, COSQ = 0, OMEGAQ = 0;
  double THGR = 0;                         // Greenwich sidereal angle at epoch, rad
  double DS50 = 0;                         // epoch, days since 1950 January 0.0 UT
  double SINIQ = 0, COSIQ = 0, OMGDT = 0;  // of the epoch inclination; perigee rate, rad/min

  // Lunar-solar secular rates, 1/min and rad/min.
  double SSE = 0, SSI = 0, SSL = 0, SSG = 0, SSH = 0;
  // Solar periodic coefficients.
  double SE2 = 0, SE3 = 0, SI2 = 0, SI3 = 0, SL2 = 0, SL3 = 0, SL4 = 0;
  double SGH2 = 0, SGH3 = 0, SGH4 = 0, SH2 = 0, SH3 = 0;
  // Lunar periodic coefficients.
  double EE2 = 0, E3 = 0, XI2 = 0, XI3 = 0, XL2 = 0, XL3 = 0, XL4 = 0;
  double XGH2 = 0, XGH3 = 0, XGH4 = 0, XH2 = 0, XH3 = 0;

  // The lunar orbit and the mean anomalies of moon and sun on day PREEP (days from 1900
  // January 0.5); NaN until first computed.
  double PREEP = std::numeric_limits<double>::quiet_NaN();
  double ZCOSIL = 0, ZSINIL = 0, ZSINHL = 0, ZCOSHL = 0, ZCOSGL = 0, ZSINGL = 0;
  double ZMOL = 0, ZMOS = 0;

  // Periodics memo: the time of the last computation and its results.
  double SAVTSN = 1e20;
  double PE = 0, PINC = 0, PL = 0, SGHS = 0, SGHL = 0, SHS = 0, SHL = 0;
  double PGH = 0, PH = 0;

  // Resonance.
  int16_t IRESFL = 0, ISYNFL = 0;
  double DEL1 = 0, DEL2 = 0, DEL3 = 0;                           // synchronous, rad/min^2
  double D2201 = 0, D2211 = 0, D3210 = 0, D3222 = 0, D4410 = 0;  // half-day, rad/min^2
  double D4422 = 0, D5220 = 0, D5232 = 0, D5421 = 0, D5433 = 0;
  double FASX2 = 0, FASX4 = 0, FASX6 = 0;
  double XLAMO = 0, XFACT = 0;
  // The integrator: its state at ATIME minutes, kept across calls.
  double XLI = 0, XNI = 0, ATIME = 0, STEPP = 0, STEPN = 0, STEP2 = 0;
  double XNDOT = 0, XNDDT = 0, XLDOT = 0, DELT = 0, FT = 0;
  // The dot terms above are those of the integrator's present XLI, XNI and ATIME (they need not
  // be evaluated again while no step is taken).
  bool dot_terms_current = false;
};

// The driver's quantities that DPINIT takes (SDP4's initialisation).
struct DeepSpaceInputs {
  double EOSQ = 0, SINIO = 0, COSIO = 0, BETAO = 0, AODP = 0, THETA2 = 0, SING = 0, COSG = 0;
  double BETAO2 = 0, XMDOT = 0, OMGDOT = 0, XNODOT = 0, XNODP = 0;
};

void DPINIT(const ModelElements& elements, const DeepSpaceInputs& in, DeepSpaceState& ds);
// Secular terms at time T: XLL (mean anomaly, or with resonance the mean longitude), OMGASM,
// XNODES and XN updated in place; EM and XINC set. XINC may come out negative (a near-equatorial
// orbit whose mean inclination runs through zero): the orbit is not turned over here, or the
// periodics DPPER adds would act on the mirrored plane.
void DPSEC(DeepSpaceState& ds, double T, double& XLL, double& OMGASM, double& XNODES, double& EM,
           double& XINC, double& XN);
// Lunar-solar periodics at time T (the time DPSEC was given), all five updated in place. They are
// computed afresh when T has moved by 30 minutes since the last computation (within 1e-6 min,
// the rounding of times taken from Julian dates), else the last ones are used again. An
// inclination that is negative after them is turned over (i -> -i, node + pi, perigee - pi: the
// same orbit). Returns the sine and cosine of the new XINC.
SinCos DPPER(DeepSpaceState& ds, double T, double& EM, double& XINC, double& OMGASM, double& XNODES,
             double& XLL);

// The eccentricity functions of the half-day resonance, one per branch, for the test that the
// branches meet at their switch points (EQ = 0.65, 0.715, 0.7).
namespace deep_space_detail {
struct HalfDayG {
  double G211 = 0, G310 = 0, G322 = 0, G410 = 0, G422 = 0, G520 = 0;
};
HalfDayG HalfDayGUpTo065(double EQ);   // EQ <= 0.65
HalfDayG HalfDayGAbove065(double EQ);  // EQ > 0.65 (G520 of its own branch at 0.715)
double G520UpTo0715(double EQ);
double G520Above0715(double EQ);
struct HalfDayG5 {
  double G533 = 0, G521 = 0, G532 = 0;
};
HalfDayG5 HalfDayG5Below07(double EQ);  // EQ < 0.7
HalfDayG5 HalfDayG5From07(double EQ);   // EQ >= 0.7
}  // namespace deep_space_detail

}  // namespace models
