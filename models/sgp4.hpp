// SGP4, the near-earth orbit model of Hoots and Roehrich, Spacetrack Report No. 3 (1980),
// section 6, for periods under 225 minutes: secular gravity and atmospheric drag (with the
// perigee-dependent density parameter and the simplified drag terms for perigees under 220 km),
// long-period and short-period periodics, Kepler's equation in ten passes at most.
//
// Time since epoch in minutes; position in earth radii, velocity in earth radii per minute, in the
// model's true-equator mean-equinox inertial frame.
#pragma once

#include <cstdint>

#include "models/model_driver.hpp"
#include "models/model_elements.hpp"
#include "shared/numerics.hpp"

namespace models {

// The initialisation quantities SGP4 keeps beyond those it shares with SDP4.
struct Sgp4Terms {
  int16_t ISIMP = 0;  // 1: perigee under 220 km, the drag terms of higher order are dropped
  double C5 = 0, OMGCOF = 0, XMCOF = 0, ETA = 0, DELMO = 0, SINMO = 0;
  double D2 = 0, D3 = 0, D4 = 0, T3COF = 0, T4COF = 0, T5COF = 0;  // used when ISIMP is 0
};

// The initialisation (model_reset = 1): fills `d` and `t` from the elements and clears
// elements.model_reset. Returns the fault of a set the model cannot take (see InitialiseDriver).
ModelFault InitialiseSgp4(ModelElements& elements, const shared::MessageHook& hook, DriverState& d,
                          Sgp4Terms& t);

// One propagation, tsince_min minutes after the epoch (negative before it). The state is only
// read, so any number of calls in any order give the same results. On a fault `out` is unchanged.
ModelFault Sgp4(const DriverState& d, const Sgp4Terms& t, double tsince_min, ModelVectors& out);

}  // namespace models
