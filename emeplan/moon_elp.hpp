// The moon's geocentric position from the ELP-2000/82 lunar theory as abridged by J. Meeus,
// Astronomical Algorithms (2nd ed., 1998), chapter 47: the 60 periodic terms in longitude and
// distance (table 47.A), the 60 in latitude (table 47.B) and the additive terms of Venus, Jupiter
// and the flattening of the earth. Good to about 10" in longitude and 4" in latitude.
//
// Coordinates refer to the mean equinox and ecliptic of date; add the nutation in longitude for
// the apparent longitude (the light-time is already in the mean longitude). Time is dynamical
// time (TT) in Julian centuries from J2000.0.
#pragma once

namespace emeplan {

struct MoonElpPosition {
  double longitude_deg = 0;  // lambda, 0 <= value < 360
  double latitude_deg = 0;   // beta
  double distance_km = 0;    // Delta, centre of the earth to centre of the moon
};

MoonElpPosition MoonElp(double t_centuries_tt);

}  // namespace emeplan
