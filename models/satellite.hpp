// One prepared satellite: its model elements and the state of the orbit model that propagates
// it (SGP4 below a period of 225 minutes, SDP4 from 225 minutes). Each satellite owns its state,
// so any number can be propagated side by side.
//
//   Satellite sat;
//   if (PrepareSatellite(line1, line2, sat, hook) == ModelFault::kNone) {
//     Propagation p = PropagateSatellite(sat, jd);
//     if (p.ok()) use(p.state.position_km, p.state.velocity_km_s);
//   }
#pragma once

#include <string_view>

#include "models/deep_space.hpp"
#include "models/model_driver.hpp"
#include "models/model_elements.hpp"
#include "models/sgp4.hpp"
#include "shared/calendar.hpp"
#include "shared/numerics.hpp"

namespace models {

struct Satellite {
  ModelElements elements;
  ModelFault fault = ModelFault::kNone;  // why the set was refused when it was prepared
  DriverState driver;
  Sgp4Terms near_earth;  // SGP4 only
  DeepSpaceState deep;   // SDP4 only
};

// Position (km) and velocity (km/s) in the models' earth-centred inertial frame, each with its
// magnitude in w.
struct StateVector {
  shared::Vector position_km;
  shared::Vector velocity_km_s;
};

// The outcome of one propagation: the state, or the fault and the time it happened at.
struct Propagation {
  ModelFault fault = ModelFault::kNone;
  shared::JulianDate time_jd = 0;  // the time asked for
  double tsince_min = 0;           // minutes since the epoch
  StateVector state;               // valid only when ok()
  bool ok() const { return fault == ModelFault::kNone; }
};

// Converts the two lines of a set into sat.elements and initialises the model it chooses, at
// once, so that a set no model can take is refused here: the result is its fault (mean motion not
// positive, eccentricity outside 0..1, perigee under the earth's surface, a model quantity not
// finite), also kept in sat.fault; every propagation of such a satellite reports that fault. The
// deep-space record's lunar orbit survives into the next preparation of the same Satellite when
// the epoch day is the same. Power's message, should a field reach it, goes to `hook`.
ModelFault PrepareSatellite(std::string_view line1, std::string_view line2, Satellite& sat,
                            const shared::MessageHook& hook);

// The satellite's state at the Julian date t, or the fault that stopped the model at that time
// (eccentricity outside 0..1, decay under one earth radius, a result or its magnitude not finite,
// a time more than kMaxTsince_min from the epoch). Deep-space satellites carry their resonance
// integrator and periodics memo from call to call (see Sdp4). When sat.elements.model_reset has
// been set again by hand, the model initialises first.
Propagation PropagateSatellite(Satellite& sat, shared::JulianDate t);

}  // namespace models
