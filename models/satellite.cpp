#include "models/satellite.hpp"

#include <algorithm>
#include <cmath>

#include "models/sdp4.hpp"
#include "models/sgp4_constants.hpp"
#include "models/sgp4_lanes_entry.hpp"
#include "shared/time_constants.hpp"

namespace models {

namespace {

constexpr double kKmPerSecondPerErPerMinute = wgs72::XKMPER / shared::kSecondsPerMinute;

ModelFault Initialise(Satellite& sat, const shared::MessageHook& hook) {
  ModelElements& e = sat.elements;
  e.model_reset = 1;
  sat.fault = e.deep_space != 0 ? InitialiseSdp4(e, hook, sat.driver, sat.deep)
                                : InitialiseSgp4(e, hook, sat.driver, sat.near_earth);
  return sat.fault;
}

// The model's vectors in km and km/s with their magnitudes; a fault when they are not finite.
void StateInKm(const ModelVectors& v, Propagation& p) {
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
  StateInKm(v, p);
  return p;
}

bool MachineHasLanes(Lanes lanes) {
#if ORBKIT_SGP4_LANES
  switch (lanes) {
    case Lanes::kBest:
    case Lanes::kOne: return true;
    case Lanes::kFour: return __builtin_cpu_supports("avx2");
    case Lanes::kEight:
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
  }
  return false;
#else
  return lanes == Lanes::kBest || lanes == Lanes::kOne;
#endif
}

namespace {

constexpr size_t kMaxLanes = 8;

// Lanes::kEight or kFour: SGP4 at n times from t (the first `count` of them real, the rest
// copies of the last), the lanes it leaves done by Sgp4 itself.
void Sgp4Lanes(Satellite& sat, Lanes lanes, const shared::JulianDate* t, size_t count,
               Propagation* out) {
  const size_t n = lanes == Lanes::kEight ? 8 : 4;
  double tsince[kMaxLanes];
  for (size_t i = 0; i < n; ++i) {
    tsince[i] = (t[i < count ? i : count - 1] - sat.elements.epoch_jd) * shared::kMinutesPerDay;
  }
  ModelVectors v[kMaxLanes];
  bool odd[kMaxLanes];
#if ORBKIT_SGP4_LANES
  if (n == 8) {
    Sgp4EightLanesAvx512(sat.driver, sat.near_earth, tsince, v, odd);
  } else {
    Sgp4FourLanesAvx2(sat.driver, sat.near_earth, tsince, v, odd);
  }
#endif
  for (size_t i = 0; i < count; ++i) {
    Propagation& p = out[i];
    p = Propagation{};
    p.time_jd = t[i];
    p.tsince_min = tsince[i];
    if (odd[i]) {
      p.fault = Sgp4(sat.driver, sat.near_earth, tsince[i], v[i]);
      if (!p.ok()) continue;
    }
    StateInKm(v[i], p);
  }
}

// The same for SDP4: its secular and deep-space part time by time (it carries state), then the
// periodics and orientation on lanes. Fills up to the first fault; returns how many.
size_t Sdp4Lanes(Satellite& sat, Lanes lanes, const shared::JulianDate* t, size_t count,
                 Propagation* out) {
  const size_t n = lanes == Lanes::kEight ? 8 : 4;
  SecularElements s[kMaxLanes];
  size_t filled = 0;
  for (; filled < count; ++filled) {
    Propagation& p = out[filled];
    p = Propagation{};
    p.time_jd = t[filled];
    p.tsince_min = (t[filled] - sat.elements.epoch_jd) * shared::kMinutesPerDay;
    p.fault = Sdp4Secular(sat.driver, sat.deep, p.tsince_min, s[filled]);
    if (!p.ok()) break;
  }
  const size_t secular = filled;  // the elements made
  for (size_t i = secular; i < n; ++i) s[i] = s[secular > 0 ? secular - 1 : 0];
  ModelVectors v[kMaxLanes];
  bool odd[kMaxLanes];
#if ORBKIT_SGP4_LANES
  if (secular > 0) {
    if (n == 8) {
      PeriodicsEightLanesAvx512(sat.driver, s, v, odd);
    } else {
      PeriodicsFourLanesAvx2(sat.driver, s, v, odd);
    }
  }
#endif
  for (size_t i = 0; i < secular; ++i) {
    Propagation& p = out[i];
    if (odd[i]) {
      p.fault = PeriodicsAndOrientation(sat.driver, s[i], v[i]);
      if (!p.ok()) return i + 1;
    }
    StateInKm(v[i], p);
    if (!p.ok()) return i + 1;
  }
  return secular < count ? secular + 1 : count;
}

}  // namespace

size_t PropagateSatelliteAt(Satellite& sat, const shared::JulianDate* t, size_t count,
                            Propagation* out, Lanes lanes) {
  if (lanes == Lanes::kBest) {
    lanes = MachineHasLanes(Lanes::kEight)  ? Lanes::kEight
            : MachineHasLanes(Lanes::kFour) ? Lanes::kFour
                                            : Lanes::kOne;
  }
  const bool at_once = lanes != Lanes::kOne && MachineHasLanes(lanes) &&
                       sat.elements.model_reset == 0 && sat.fault == ModelFault::kNone;
  if (!at_once) {
    for (size_t done = 0; done < count; ++done) {
      out[done] = PropagateSatellite(sat, t[done]);
      if (!out[done].ok()) return done + 1;
    }
    return count;
  }
  const size_t n = lanes == Lanes::kEight ? 8 : 4;
  for (size_t done = 0; done < count; done += n) {
    const size_t here = std::min(n, count - done);
    if (sat.elements.deep_space != 0) {
      const size_t filled = Sdp4Lanes(sat, lanes, t + done, here, out + done);
      if (filled < here || !out[done + filled - 1].ok()) return done + filled;
    } else {
      Sgp4Lanes(sat, lanes, t + done, here, out + done);
      for (size_t i = 0; i < here; ++i) {
        if (!out[done + i].ok()) return done + i + 1;
      }
    }
  }
  return count;
}

}  // namespace models
