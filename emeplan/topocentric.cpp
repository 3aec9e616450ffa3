/*
 * Finds where the moon stands for a station, in two stages. ApparentMoonAt does the part common to
 * the whole earth: lunar theory, nutation, equatorial coordinates and Greenwich sidereal time for
 * one instant. TopocentricPlace subtracts the station's position vector from the moon's and turns
 * the difference into horizon angles, so one ApparentMoon can serve several stations. The sidereal
 * time travels with the moon's position, which keeps the two at the same instant.
 */
#include "emeplan/topocentric.hpp"

#include <cmath>
#include <numbers>

#include "emeplan/calendar.hpp"
#include "emeplan/delta_t.hpp"
#include "emeplan/moon_elp.hpp"
#include "emeplan/nutation.hpp"
#include "emeplan/sidereal_time.hpp"

namespace emeplan {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

double AzimuthFromNorth(double hour_angle_rad, double dec_rad, double latitude_rad) {
  // Meeus 13.5 gives the azimuth from the south; a half turn makes it from the north.
  const double az =
      std::atan2(std::sin(hour_angle_rad), std::cos(hour_angle_rad) * std::sin(latitude_rad) -
                                               std::tan(dec_rad) * std::cos(latitude_rad)) /
          kDeg +
      180;
  // The half turn moves atan2's range to 0 through 360, so 360 must fold to 0 to keep the result
  // below a full circle. At hour angle 0 with the moon south of the zenith, atan2 gives 0 and the
  // azimuth is 180.
  return az >= 360 ? az - 360 : az;
}

}  // namespace

ApparentMoon ApparentMoonAt(double d_ut) {
  const double d_tt = d_ut + DeltaTSeconds(2000 + d_ut / kDaysPerJulianYear) / kSecondsPerDay;
  const double T = d_tt / kDaysPerJulianCentury;
  const MoonElpPosition mean = MoonElp(T);
  const Nutation nutation = NutationAt(T);
  ApparentMoon m;
  m.longitude_deg = mean.longitude_deg + nutation.longitude_deg;
  m.latitude_deg = mean.latitude_deg;
  m.true_obliquity_deg = nutation.TrueObliquityDeg();
  m.distance_km = mean.distance_km;
  const double lambda = m.longitude_deg * kDeg, beta = m.latitude_deg * kDeg;
  const double eps = m.true_obliquity_deg * kDeg;
  // Ecliptic to equatorial (Meeus 13.3, 13.4).
  m.ra_rad = std::atan2(std::sin(lambda) * std::cos(eps) - std::tan(beta) * std::sin(eps),
                        std::cos(lambda));
  // atan2 returns -pi to pi; a full turn is added to negative values so that right ascension
  // starts at 0.
  if (m.ra_rad < 0) m.ra_rad += 2 * std::numbers::pi;
  m.dec_rad =
      std::asin(std::sin(beta) * std::cos(eps) + std::cos(beta) * std::sin(eps) * std::sin(lambda));
  // Sidereal time follows the earth's rotation and so takes d_ut, while the lunar theory above
  // needs d_tt.
  m.sidereal_rad = ApparentSiderealDeg(d_ut, nutation.longitude_deg, m.true_obliquity_deg) * kDeg;
  return m;
}

TopocentricMoon TopocentricPlace(const ApparentMoon& moon, const Station& station) {
  const double phi = station.latitude_deg * kDeg;
  const double local_sidereal = moon.sidereal_rad - station.west_longitude_deg * kDeg;
  // The moon less the station, both in the equatorial frame of date, kilometres.
  const double cos_dec = std::cos(moon.dec_rad);
  const double x = moon.distance_km * cos_dec * std::cos(moon.ra_rad) -
                   kEarthRadiusKm * std::cos(phi) * std::cos(local_sidereal);
  const double y = moon.distance_km * cos_dec * std::sin(moon.ra_rad) -
                   kEarthRadiusKm * std::cos(phi) * std::sin(local_sidereal);
  const double z = moon.distance_km * std::sin(moon.dec_rad) - kEarthRadiusKm * std::sin(phi);

  TopocentricMoon t;
  t.range_km = std::sqrt(x * x + y * y + z * z);
  t.dec_rad = std::asin(z / t.range_km);
  // Neither the local sidereal time nor this difference is reduced to one turn. The sines and
  // cosines below do not mind, but code that compares or prints the hour angle must reduce it
  // first.
  t.hour_angle_rad = local_sidereal - std::atan2(y, x);
  const double sin_h = std::sin(t.hour_angle_rad), cos_h = std::cos(t.hour_angle_rad);
  // Declination and hour angle are already topocentric here, so the elevation includes parallax
  // and needs no further correction.
  t.el_deg =
      std::asin(std::sin(phi) * std::sin(t.dec_rad) + std::cos(phi) * std::cos(t.dec_rad) * cos_h) /
      kDeg;
  t.az_deg = AzimuthFromNorth(t.hour_angle_rad, t.dec_rad, phi);
  // tan q = sin H / (tan phi cos dec - sin dec cos H), multiplied through by cos phi (>= 0) so
  // that the poles need no special case.
  t.parallactic_deg =
      std::atan2(sin_h * std::cos(phi), std::sin(phi) * std::cos(t.dec_rad) -
                                            std::cos(phi) * std::sin(t.dec_rad) * cos_h) /
      kDeg;
  return t;
}

}  // namespace emeplan
