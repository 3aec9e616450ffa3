/*
 * Computes the sun's geocentric position from a Julian date and tests a satellite position against
 * the shadow cone behind the earth. InEarthShadow chains the two, while ShadowOfSun takes a sun
 * position already at hand, so one can serve several satellites at the same time. Nothing is kept
 * between calls.
 */
#include "orbwatch/sun_and_shadow.hpp"

#include <cmath>

#include "shared/time_constants.hpp"

namespace orbwatch {

namespace {

using shared::Modulus;
using shared::Radians;

using shared::kDaysPerJulianCentury;
using shared::kDaysPerJulianYear;
using shared::kSecondsPerDay;

constexpr double kJd1900 = 2415020.0;  // 1900 January 0.5
constexpr double kEarthRadius_km = models::wgs72::XKMPER;

}  // namespace

shared::Vector SunPosition(shared::JulianDate t) {
  const double d = t - kJd1900;
  // Taken from UT, before DeltaT is known: it serves only to look DeltaT up.
  const double year = d / kDaysPerJulianYear + 1900;
  const double T = (d + shared::DeltaT(year) / kSecondsPerDay) / kDaysPerJulianCentury;

  // Degrees.
  const double M =
      Modulus(358.47583 + Modulus(35999.04975 * T, 360) - (0.00015 + 0.0000033 * T) * T * T, 360);
  const double L = Modulus(279.69668 + Modulus(36000.76892 * T, 360) + 0.0003025 * T * T, 360);
  const double e = 0.01675104 - (0.0000418 + 0.000000126 * T) * T;
  const double M_rad = Radians(M);
  // Equation of the centre, in degrees: it turns the mean longitude L into the true longitude and
  // the mean anomaly M into the true anomaly.
  const double C = (1.91946 - (0.004789 + 0.000014 * T) * T) * std::sin(M_rad) +
                   (0.020094 - 0.0001 * T) * std::sin(2 * M_rad) + 0.000293 * std::sin(3 * M_rad);
  const double node = Modulus(259.18 - 1934.142 * T, 360);
  const double node_rad = Radians(node);

  // Radians.
  const double lambda =
      shared::FMod2p(Radians(L) + Radians(C) - Radians(0.00569 - 0.00479 * std::sin(node_rad)));
  const double nu = shared::FMod2p(M_rad + Radians(C));
  const double R_km = 1.0000002 * (1 - e * e) / (1 + e * std::cos(nu)) * kKmPerAu;
  const double epsilon = Radians(23.452294 - (0.0130125 + (0.00000164 - 0.000000503 * T) * T) * T +
                                 0.00256 * std::cos(node_rad));

  // The sun's ecliptic latitude is taken as zero, so a turn by epsilon about the x axis is enough
  // and the length stays R_km.
  shared::Vector sun{R_km * std::cos(lambda), R_km * std::sin(lambda) * std::cos(epsilon),
                     R_km * std::sin(lambda) * std::sin(epsilon), 0};
  sun.w = R_km;
  return sun;
}

ShadowTest ShadowOfSun(const shared::Vector& position_km, const shared::Vector& sun_km) {
  shared::Vector r = position_km;
  shared::Magnitude(r);
  ShadowTest test;
  test.sun_km = sun_km;
  shared::Magnitude(test.sun_km);
  const double sun2 = test.sun_km.w * test.sun_km.w;
  const double along = shared::Dot(r, test.sun_km);
  // How far behind the earth the satellite lies along the sun-earth line, in units of the
  // sun's distance (positive on the night side), and its distance from that line.
  const double k = -along / sun2;
  const double d2 = r.w * r.w - along * along / sun2;
  // Rounding can leave d2 slightly negative for a satellite almost on the line.
  const double d = std::sqrt(d2 > 0 ? d2 : 0);
  // For a satellite 7000 km straight behind the earth with the sun at 1 au, k is 0.0000468 and the
  // radius 6378.1 + 32.3 = 6410.4 km.
  const double shadow_radius = kEarthRadius_km + kSunMinusEarthRadius_km * k;
  // Without k > 0 a satellite between the earth and the sun, close to the line, would count as
  // eclipsed.
  test.eclipsed = k > 0 && d < shadow_radius;
  test.depth_km = d - shadow_radius;
  return test;
}

ShadowTest InEarthShadow(shared::JulianDate t, const shared::Vector& position_km) {
  return ShadowOfSun(position_km, SunPosition(t));
}

}  // namespace orbwatch
