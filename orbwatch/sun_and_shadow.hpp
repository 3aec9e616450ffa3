// The sun's geocentric position, the earth's shadow and the twilight limits that decide when a
// satellite can be seen: lit by the sun while the observer's sky is dark.
//
// Sun: the low-precision theory of Newcomb's tables with the coefficients in Julian centuries
// from 1900 January 0.5 (JD 2415020.0), counted in ephemeris time (UT + DeltaT), as in
// J. Meeus, Astronomical Formulae for Calculators (1979), ch. 18; about 0.01 degree.
// Shadow: a cone that starts at the earth's limb (the WGS-72 radius, 6378.135 km) and widens behind
// the earth by the sun's radius less the earth's (696000 - 6378.135 km) per sun distance. It nearly
// fills the penumbra (whose edge widens by the sum of the radii), so a satellite counts as eclipsed
// as soon as the earth begins to cover the sun.
#pragma once

#include "models/sgp4_constants.hpp"
#include "shared/calendar.hpp"
#include "shared/numerics.hpp"

namespace orbwatch {

// Sun elevations below which the sky counts as dark, rad.
constexpr double kCivilLimit_rad = -6 * shared::kPi / 180;
constexpr double kNauticalLimit_rad = -12 * shared::kPi / 180;
constexpr double kAstronomicalLimit_rad = -18 * shared::kPi / 180;

constexpr double kKmPerAu = 149597870;
constexpr double kSunRadius_km = 696000;
constexpr double kSunMinusEarthRadius_km = kSunRadius_km - models::wgs72::XKMPER;

// The sun's position (km) at the Julian date t (UT) in the equatorial frame of date; w holds
// its distance.
shared::Vector SunPosition(shared::JulianDate t);

struct ShadowTest {
  bool eclipsed = false;  // inside the earth's shadow
  double depth_km = 0;    // distance from the shadow's edge, negative inside
  shared::Vector sun_km;  // the sun position used (with its distance)
};

// Whether a satellite at `position_km` (magnitude need not be set) is in the earth's shadow
// when the sun stands at `sun_km` (magnitude need not be set).
ShadowTest ShadowOfSun(const shared::Vector& position_km, const shared::Vector& sun_km);
// The same with the sun's position at t.
ShadowTest InEarthShadow(shared::JulianDate t, const shared::Vector& position_km);

// The sky is dark when the sun's elevation is strictly below the limit.
constexpr bool IsDark(double sun_elevation_rad, double limit_rad) {
  return sun_elevation_rad < limit_rad;
}

}  // namespace orbwatch
