// Sidereal time at Greenwich after J. Meeus, Astronomical Algorithms (2nd ed., 1998), chapter 12:
// the mean sidereal time of the IAU 1982 expression (12.4) for any instant of UT, and the apparent
// sidereal time, the mean one corrected by the equation of the equinoxes (nutation in longitude
// times the cosine of the true obliquity).
#pragma once

namespace emeplan {

// Mean sidereal time, degrees 0 <= value < 360, at `days_from_j2000_ut` days of UT from
// 2000 January 1.5 (JD 2451545.0).
double MeanSiderealDeg(double days_from_j2000_ut);

// Apparent sidereal time, degrees 0 <= value < 360.
double ApparentSiderealDeg(double days_from_j2000_ut, double nutation_longitude_deg,
                           double true_obliquity_deg);

}  // namespace emeplan
