/*
 * Puts the two orbit models behind one interface in kilometres and seconds. Preparation reads the
 * elements and initialises the model that deep_space picks; propagation turns a Julian date into
 * minutes since the epoch, runs the same model on the stored state and scales its result. Both
 * steps branch on deep_space, so changing it by hand calls for a new initialisation.
 */
#include "models/satellite.hpp"

#include <cmath>

#include "models/sdp4.hpp"
#include "models/sgp4_constants.hpp"
#include "shared/time_constants.hpp"

namespace models {

namespace {

// 6378.135 / 60: one earth radius per minute is about 106.3 km/s.
constexpr double kKmPerSecondPerErPerMinute = wgs72::XKMPER / shared::kSecondsPerMinute;

ModelFault Initialise(Satellite& sat, const shared::MessageHook& hook) {
  ModelElements& e = sat.elements;
  // ReadModelElements leaves this flag alone, so it is set here. Both initialisers clear it even
  // on a fault, so a refused set is not initialised again by each propagation.
  e.model_reset = 1;
  sat.fault = e.deep_space != 0 ? InitialiseSdp4(e, hook, sat.driver, sat.deep)
                                : InitialiseSgp4(e, hook, sat.driver, sat.near_earth);
  return sat.fault;
}

}  // namespace

ModelFault PrepareSatellite(std::string_view line1, std::string_view line2, Satellite& sat,
                            const shared::MessageHook& hook) {
  ReadModelElements(line1, line2, hook, sat.elements);
  return Initialise(sat, hook);
}

Propagation PropagateSatellite(Satellite& sat, shared::JulianDate t) {
  Propagation p;
  p.time_jd = t;
  p.tsince_min = (t - sat.elements.epoch_jd) * shared::kMinutesPerDay;
  if (sat.elements.model_reset != 0) Initialise(sat, shared::MessageHook{});
  if (sat.fault != ModelFault::kNone) {
    p.fault = sat.fault;
    return p;
  }
  ModelVectors v;
  p.fault = sat.elements.deep_space != 0 ? Sdp4(sat.driver, sat.deep, p.tsince_min, v)
                                         : Sgp4(sat.driver, sat.near_earth, p.tsince_min, v);
  if (p.fault != ModelFault::kNone) return p;
  shared::Vector& r = p.state.position_km;
  shared::Vector& rdot = p.state.velocity_km_s;
  r.x = v.position_er.x * wgs72::XKMPER;
  r.y = v.position_er.y * wgs72::XKMPER;
  r.z = v.position_er.z * wgs72::XKMPER;
  rdot.x = v.velocity_er_min.x * kKmPerSecondPerErPerMinute;
  rdot.y = v.velocity_er_min.y * kKmPerSecondPerErPerMinute;
  rdot.z = v.velocity_er_min.z * kKmPerSecondPerErPerMinute;
  shared::Magnitude(r);
  shared::Magnitude(rdot);
  // Components so large that their squares overflow (an orbit of a damaged set reaching 1e154 km)
  // would give an infinite magnitude.
  if (!std::isfinite(r.w) || !std::isfinite(rdot.w)) p.fault = ModelFault::kNonFinite;
  return p;
}

}  // namespace models
