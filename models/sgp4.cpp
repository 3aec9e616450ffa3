/*
 * Propagates near-earth orbits from terms worked out once. InitialiseSgp4 has the shared driver
 * fill its quantities, from which two helpers derive the drag terms; Sgp4 then evaluates these at
 * a given time, and PeriodicsAndOrientation turns the resulting elements into vectors. ISIMP links
 * the two halves: when it is 1 the higher-order terms are neither computed nor used in a
 * propagation.
 */
#include "models/sgp4.hpp"

#include <cmath>

#include "models/sgp4_constants.hpp"
#include "models/sincos.hpp"

namespace models {

using namespace wgs72;

namespace {

// Steps 2, 5 (C3), 7, 12 (OMGCOF, XMCOF) and 14 of the initialisation. C3 and XMCOF, which divide
// by the eccentricity, are dropped for a circular orbit (kCircularEccentricity).
void EccentricityDragTerms(const DriverState& d, const DriverScratch& s, Sgp4Terms& t) {
  // Compares the perigee radius with the limit: AODP = 1.04 and EO = 0.01 give 1.0296, under
  // 1.0345, so ISIMP is 1; AODP = 1.05 gives 1.0395 and 0.
  t.ISIMP = d.AODP * (1 - d.EO) / AE < kLowPerigeeLimit_er ? 1 : 0;
  const bool circular = d.EO < kCircularEccentricity;
  const double C3 = circular ? 0 : s.COEF * s.TSI * A3OVK2 * d.XNODP * AE * d.SINIO / d.EO;
  t.C5 = 2 * s.COEF1 * d.AODP * s.BETAO2 * (1 + 2.75 * (s.ETASQ + s.EETA) + s.EETA * s.ETASQ);
  t.OMGCOF = d.BSTAR * C3 * std::cos(d.OMEGAO);
  t.XMCOF = circular ? 0 : -2.0 / 3.0 * s.COEF * d.BSTAR * AE / s.EETA;
  t.ETA = s.ETA;
  const double base = 1 + s.ETA * std::cos(d.XMO);
  // The value of Sgp4's cube at T = 0, as SINMO is the sine there: subtracting them makes both
  // corrections vanish at the epoch.
  t.DELMO = base * base * base;
  t.SINMO = std::sin(d.XMO);
}

// Step 15: the drag terms of third to fifth order in time, for perigees of 220 km and above.
void HigherOrderDragTerms(const DriverState& d, const DriverScratch& s, Sgp4Terms& t) {
  const double C1 = d.C1, AODP = d.AODP, TSI = s.TSI, S4 = s.S4;
  const double C1SQ = C1 * C1;
  t.D2 = 4 * AODP * TSI * C1SQ;
  const double TEMP = t.D2 * TSI * C1 / 3;
  t.D3 = (17 * AODP + S4) * TEMP;
  t.D4 = 0.5 * TEMP * AODP * TSI * (221 * AODP + 31 * S4) * C1;
  t.T3COF = t.D2 + 2 * C1SQ;
  t.T4COF = 0.25 * (3 * t.D3 + C1 * (12 * t.D2 + 10 * C1SQ));
  t.T5COF = 0.2 * (3 * t.D4 + 12 * C1 * t.D3 + 6 * t.D2 * t.D2 + 15 * C1SQ * (2 * t.D2 + C1SQ));
}

}  // namespace

ModelFault InitialiseSgp4(ModelElements& elements, const shared::MessageHook& hook, DriverState& d,
                          Sgp4Terms& t) {
  // Clears the terms of an earlier set: with ISIMP 1 nothing below refills D2 to T5COF, yet the
  // finite check reads some of them.
  t = Sgp4Terms{};
  DriverScratch s;
  ModelFault fault = InitialiseDriver(elements, hook, d, s);
  if (fault == ModelFault::kNone) {
    EccentricityDragTerms(d, s, t);
    if (t.ISIMP == 0) HigherOrderDragTerms(d, s, t);
    for (double v : {t.C5, t.OMGCOF, t.XMCOF, t.DELMO, t.D2, t.D3, t.D4, t.T5COF}) {
      if (!std::isfinite(v)) fault = ModelFault::kNonFinite;
    }
  }
  elements.model_reset = 0;
  return fault;
}

// sgp4_lanes.hpp repeats this arithmetic operation for operation, so a change here, even of order,
// has to be made there too or the lanes stop matching bit for bit.
ModelFault Sgp4(const DriverState& d, const Sgp4Terms& t, double tsince_min, ModelVectors& out) {
  const double T = tsince_min;
  if (!std::isfinite(T)) return ModelFault::kNonFinite;
  if (std::fabs(T) > kMaxTsince_min) return ModelFault::kTimeOutOfRange;
  // Secular gravity and drag.
  const double XMDF = d.XMO + d.XMDOT * T;
  const double OMGADF = d.OMEGAO + d.OMGDOT * T;
  const double XNODDF = d.XNODEO + d.XNODOT * T;
  double OMEGA = OMGADF;
  double XMP = XMDF;
  const double TSQ = T * T;
  const double XNODE = XNODDF + d.XNODCF * TSQ;
  double TEMPA = 1 - d.C1 * T;
  double TEMPE = d.BSTAR * d.C4 * T;
  double TEMPL = d.T2COF * TSQ;
  if (t.ISIMP == 0) {
    const double DELOMG = t.OMGCOF * T;
    const SinCos xmdf = SinCosOf(XMDF);
    const double base = 1 + t.ETA * xmdf.c;
    const double DELM = t.XMCOF * (base * base * base - t.DELMO);
    const double TEMP = DELOMG + DELM;
    XMP = XMDF + TEMP;
    // The same TEMP is added to XMP and taken from OMEGA, so their sum in XL is unchanged by it
    // but for rounding.
    OMEGA = OMGADF - TEMP;
    const double TCUBE = TSQ * T;
    const double TFOUR = T * TCUBE;
    TEMPA = TEMPA - t.D2 * TSQ - t.D3 * TCUBE - t.D4 * TFOUR;
    const double SINXMP = AddAngle(xmdf, TEMP).s;  // XMP = XMDF + TEMP
    TEMPE = TEMPE + d.BSTAR * t.C5 * (SINXMP - t.SINMO);
    TEMPL = TEMPL + t.T3COF * TCUBE + TFOUR * (t.T4COF + T * t.T5COF);
  }
  SecularElements s;
  s.A = d.AODP * TEMPA * TEMPA;
  // Drag can push E and A out of range; PeriodicsAndOrientation refuses such elements.
  s.E = d.EO - TEMPE;
  s.OMEGA = OMEGA;
  s.XL = XMP + OMEGA + XNODE + d.XNODP * TEMPL;
  s.XNODE = XNODE;
  s.XINC = d.XINCL;
  s.SINXINC = d.SINIO;
  s.COSXINC = d.COSIO;
  return PeriodicsAndOrientation(d, s, out);
}

}  // namespace models
