// Constants of the SGP model (the viewer's orbit model, sgp.hpp): the WGS-72 earth as Hoots and
// Roehrich, Spacetrack Report No. 3 (1980), gives it for SGP, with the report's names where it
// has them.
#pragma once

#include <cmath>

namespace models::sgp {

constexpr double kJ2 = 1.0826158e-3;          // second zonal harmonic
constexpr double kJ3 = -2.53881e-6;           // third zonal harmonic
constexpr double kEarthRadius_km = 6378.135;  // equatorial radius; the model's distance unit
constexpr double kGM_km3_s2 = 398600.8;       // earth gravity constant
constexpr double kInverseFlattening = 298.26;
constexpr double kMinutesPerDay = 1440;
constexpr double kSecondsPerDay = 86400;
constexpr double kSiderealRatio = 1.00273790934;  // sidereal days per solar day
constexpr double AE = 1.0;                        // distance unit, earth radii
constexpr double E6A = 1.0e-6;                    // smallest eccentricity
// sqrt(GM x 3600 / a^3): earth radii^1.5 per minute.
inline double XKE() {
  return std::sqrt(kGM_km3_s2 * 3600 / (kEarthRadius_km * kEarthRadius_km * kEarthRadius_km));
}

}  // namespace models::sgp
