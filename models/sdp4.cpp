/*
 * Propagates deep-space orbits by fitting the lunar-solar and resonance routines around the shared
 * driver. Initialisation hands the driver's quantities to DPINIT; a propagation applies the
 * gravity rates, then DPSEC, then drag, then DPPER, and leaves the rest to
 * PeriodicsAndOrientation. The DeepSpaceState changes along the way, so calls that share one must
 * not run at the same time.
 */
#include "models/sdp4.hpp"

#include <cmath>

#include "models/sgp4_constants.hpp"
#include "models/sincos.hpp"

namespace models {

using namespace wgs72;

ModelFault InitialiseSdp4(ModelElements& elements, const shared::MessageHook& hook, DriverState& d,
                          DeepSpaceState& ds) {
  DriverScratch s;
  ModelFault fault = InitialiseDriver(elements, hook, d, s);
  elements.model_reset = 0;
  if (fault != ModelFault::kNone) return fault;
  DeepSpaceInputs in;
  in.EOSQ = s.EOSQ;
  in.SINIO = d.SINIO;
  in.COSIO = d.COSIO;
  in.BETAO = s.BETAO;
  in.AODP = d.AODP;
  in.THETA2 = s.THETA2;
  in.SING = std::sin(d.OMEGAO);
  in.COSG = std::cos(d.OMEGAO);
  in.BETAO2 = s.BETAO2;
  in.XMDOT = d.XMDOT;
  in.OMGDOT = d.OMGDOT;
  in.XNODOT = d.XNODOT;
  in.XNODP = d.XNODP;
  const double a1 = std::cbrt(XKE / d.XNODP);
  d.A2ODP = a1 * a1;
  DPINIT(elements, in, ds);
  for (double v : {ds.SSE, ds.SSI, ds.SSL, ds.SSG, ds.SSH, ds.THGR, ds.XFACT, ds.ZMOL, ds.ZMOS}) {
    if (!std::isfinite(v)) return ModelFault::kNonFinite;
  }
  return ModelFault::kNone;
}

ModelFault Sdp4(const DriverState& d, DeepSpaceState& ds, double tsince_min, ModelVectors& out) {
  const double T = tsince_min;
  // A NaN compares false with the limit below, so it has to be caught first.
  if (!std::isfinite(T)) return ModelFault::kNonFinite;
  if (std::fabs(T) > kMaxTsince_min) return ModelFault::kTimeOutOfRange;
  // Secular gravity and drag.
  double XMDF = d.XMO + d.XMDOT * T;
  double OMGADF = d.OMEGAO + d.OMGDOT * T;
  const double XNODDF = d.XNODEO + d.XNODOT * T;
  const double TSQ = T * T;
  double XNODE = XNODDF + d.XNODCF * TSQ;
  const double TEMPA = 1 - d.C1 * T;
  const double TEMPE = d.BSTAR * d.C4 * T;
  const double TEMPL = d.T2COF * TSQ;
  double XN = d.XNODP;
  double EM = 0, XINC = 0;
  DPSEC(ds, T, XMDF, OMGADF, XNODE, EM, XINC, XN);
  // Written as !(XN > 0) so that a NaN is caught along with zero and negative values.
  if (!(XN > 0)) return std::isfinite(XN) ? ModelFault::kMeanMotion : ModelFault::kNonFinite;
  // (XKE / XN)^(2/3). XN is XNODP unless the orbit is resonant, and then within a small part of
  // it: A2 = A2ODP (1 + x)^(2/3) with x = XNODP / XN - 1, whose binomial series to x^4 is exact
  // to the last bit below |x| = 1e-3.
  double A2 = d.A2ODP;
  if (XN != d.XNODP) {
    const double x = d.XNODP / XN - 1;
    if (std::fabs(x) < 1e-3) {
      // At x = 1e-3 the first term left out, 14/729 x^5, is about 2e-17, under the last bit of a
      // factor near 1.
      A2 = d.A2ODP * (1 + x * (2.0 / 3 + x * (-1.0 / 9 + x * (4.0 / 81 - x * (7.0 / 243)))));
    } else {
      const double a1 = std::cbrt(XKE / XN);
      A2 = a1 * a1;
    }
  }
  SecularElements s;
  s.A = A2 * TEMPA * TEMPA;
  double E = EM - TEMPE;
  double XMAM = XMDF + d.XNODP * TEMPL;
  // DPPER works on the elements in place, so s is filled only after it. The sine and cosine of the
  // inclination come from its result, where Sgp4 uses those of the epoch.
  const SinCos xinc = DPPER(ds, T, E, XINC, OMGADF, XNODE, XMAM);
  s.SINXINC = xinc.s;
  s.COSXINC = xinc.c;
  s.E = E;
  s.OMEGA = OMGADF;
  s.XL = XMAM + OMGADF + XNODE;
  s.XNODE = XNODE;
  s.XINC = XINC;
  return PeriodicsAndOrientation(d, s, out);
}

}  // namespace models
