// Nutation in longitude and in obliquity and the obliquity of the ecliptic, after J. Meeus,
// Astronomical Algorithms (2nd ed., 1998), chapter 22: the 63 terms of table 22.A (the IAU 1980
// theory) and the mean obliquity of Laskar's formula as Meeus gives it (22.2, the three-term
// form good to 0.01" over a few centuries). Time is dynamical time in Julian centuries from
// J2000.0.
#pragma once

namespace emeplan {

struct Nutation {
  double longitude_deg = 0;       // delta psi
  double obliquity_deg = 0;       // delta epsilon
  double mean_obliquity_deg = 0;  // epsilon 0
  double TrueObliquityDeg() const { return mean_obliquity_deg + obliquity_deg; }
};

Nutation NutationAt(double t_centuries_tt);

}  // namespace emeplan
