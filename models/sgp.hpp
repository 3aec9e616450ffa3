// The SGP orbit model: position and velocity of a near-earth satellite at a time since the epoch
// of its element set. Hoots and Roehrich, Spacetrack Report No. 3 (1980), section on SGP, after
// Kozai's gravitational model with the J2 secular and short-period terms and the J3 long-period
// terms; drag enters only through the first and second mean-motion derivatives. BSTAR is not used.
// Every call computes all terms from the elements (nothing is cached).
#pragma once

#include "models/model_elements.hpp"
#include "shared/numerics.hpp"

namespace models {

struct SgpResult {
  shared::Triple position_km;  // earth-centred inertial, true equator and mean equinox of date
  shared::Triple velocity_km_s;
  double nodal_rate_rad_min = 0;  // secular rate of the node, OMEGADOT
  int kepler_steps = 0;           // iterations of Kepler's equation taken
};

// `elements` in the models' units (radians, radians per minute). Powers of a non-positive base
// write the viewer's message through `hook` (the caller keeps such sets away).
SgpResult Sgp(const ModelElements& elements, double tsince_min, const shared::MessageHook& hook);

// Kepler's equation of the SGP model, E - axn sin E + ayn cos E = U, by Newton's method from
// E = U. Stops when a step is below 1e-15 rad, when the steps no longer shrink (the rounding
// floor of double precision near 2 pi, about 9e-16), or after 50 steps; a step is never larger
// than 1 rad, so a wild eccentricity cannot throw it far. `steps` counts the steps taken.
double SolveKepler(double U, double axn, double ayn, int& steps);

}  // namespace models
