// SDP4, the deep-space orbit model of Hoots and Roehrich, Spacetrack Report No. 3 (1980),
// section 7, for periods of 225 minutes or more: SGP4's secular gravity and a simplified drag,
// with the lunar-solar and resonance terms of the deep-space routine (deep_space.hpp).
//
// Time since epoch in minutes; position in earth radii, velocity in earth radii per minute.
#pragma once

#include "models/deep_space.hpp"
#include "models/model_driver.hpp"
#include "models/model_elements.hpp"
#include "shared/numerics.hpp"

namespace models {

// The initialisation (model_reset = 1): the driver's quantities, then DPINIT. Clears
// elements.model_reset. The lunar orbit of `ds` is kept when the epoch day is the one it holds.
ModelFault InitialiseSdp4(ModelElements& elements, const shared::MessageHook& hook, DriverState& d,
                          DeepSpaceState& ds);

// One propagation, tsince_min minutes after the epoch. `ds` carries the resonance integrator and
// the periodics memo from call to call: a call near the last one reuses the lunar-solar periodics
// (under 30 minutes away) and continues the integration from its last step.
ModelFault Sdp4(const DriverState& d, DeepSpaceState& ds, double tsince_min, ModelVectors& out);

}  // namespace models
