#include "emeplan/sidereal_time.hpp"

#include <cmath>
#include <numbers>

#include "emeplan/calendar.hpp"

namespace emeplan {
namespace {
double Reduce(double degrees) { return degrees - 360 * std::floor(degrees / 360); }
}  // namespace

double MeanSiderealDeg(double d) {
  const double T = d / kDaysPerJulianCentury;
  // The whole turns of 360.98564736629 d are dropped first, so the angle keeps its precision.
  const double turns = 0.98564736629 * d;
  return Reduce(280.46061837 + 360 * (d - std::floor(d)) + Reduce(turns) + 0.000387933 * T * T -
                T * T * T / 38710000);
}

double ApparentSiderealDeg(double d, double nutation_longitude_deg, double true_obliquity_deg) {
  return Reduce(MeanSiderealDeg(d) +
                nutation_longitude_deg * std::cos(true_obliquity_deg * std::numbers::pi / 180));
}

}  // namespace emeplan
