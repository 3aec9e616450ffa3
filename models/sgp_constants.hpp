// Constants of the SGP model (the viewer's orbit model, sgp.hpp) under the names of the report's
// SGP section (Hoots and Roehrich, Spacetrack Report No. 3, 1980). The earth is the WGS-72 earth
// of SGP4 and SDP4 (sgp4_constants.hpp), whose values these are; E6A is SGP's own.
#pragma once

#include "models/sgp4_constants.hpp"

namespace models::sgp {

constexpr double kJ2 = wgs72::J2;                  // second zonal harmonic
constexpr double kJ3 = wgs72::J3;                  // third zonal harmonic
constexpr double kEarthRadius_km = wgs72::XKMPER;  // equatorial radius; the model's distance unit
constexpr double kGM_km3_s2 = wgs72::GM;           // earth gravity constant
constexpr double kInverseFlattening = wgs72::kInverseFlattening;
constexpr double kRotation_rad_s = wgs72::kRotation_rad_s;  // the earth's rotation
constexpr double AE = wgs72::AE;                            // distance unit, earth radii
constexpr double XKE = wgs72::XKE;  // sqrt(GM x 3600 / a^3), earth radii^1.5 per minute
constexpr double E6A = 1.0e-6;      // smallest eccentricity

}  // namespace models::sgp
