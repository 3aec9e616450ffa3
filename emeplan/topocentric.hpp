// The moon as a station sees it: the apparent geocentric place of date (the lunar theory of
// moon_elp with the nutation of nutation.hpp; no aberration, which the theory's mean longitude
// already holds), the apparent sidereal time, and the topocentric place at a station on a sphere
// of 6378.14 km that turns with the earth: azimuth and elevation (no refraction), distance, and
// the parallactic angle of J. Meeus, Astronomical Algorithms (2nd ed., 1998), chapter 14 (14.1).
//
// Times are days of UT from 2000 January 1.5 (JD 2451545.0); the lunar theory is taken at
// TT = UT + delta T. Angles are degrees unless the name says radians; longitudes west positive,
// as everywhere in the planner.
#pragma once

namespace emeplan {

constexpr double kEarthRadiusKm = 6378.14;
constexpr double kLightKmPerS = 299792.458;

struct ApparentMoon {
  double ra_rad = 0;  // apparent right ascension of date
  double dec_rad = 0;
  double distance_km = 0;    // geocentric
  double sidereal_rad = 0;   // apparent sidereal time at Greenwich at that instant
  double longitude_deg = 0;  // apparent ecliptic longitude of date
  double latitude_deg = 0;   // ecliptic latitude
  double true_obliquity_deg = 0;
};
ApparentMoon ApparentMoonAt(double days_from_j2000_ut);

struct Station {
  double latitude_deg = 0;
  double west_longitude_deg = 0;
};

struct TopocentricMoon {
  double az_deg = 0;  // from north through east, 0 <= value < 360
  double el_deg = 0;  // above the horizon, to the moon's centre, no refraction
  double range_km = 0;
  double hour_angle_rad = 0;   // topocentric, west positive
  double dec_rad = 0;          // topocentric
  double parallactic_deg = 0;  // -180 < value <= 180
};
TopocentricMoon TopocentricPlace(const ApparentMoon& moon, const Station& station);

}  // namespace emeplan
