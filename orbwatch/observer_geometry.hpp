// Geometry between a satellite's inertial position, the rotating earth and an observer: the
// inertial position and velocity of a site on the WGS-72 ellipsoid of the orbit models
// (models/sgp4_constants.hpp), the geodetic point below a satellite, look angles with
// atmospheric refraction, and topocentric right ascension and declination.
//
// Frame: the true-equator, mean-equinox inertial frame of the orbit models, rotated into the
// earth by the Greenwich mean sidereal angle (shared::ThetaGOfJulian). Units: km, km/s,
// radians; times are Julian dates (UT).
#pragma once

#include <string>

#include "shared/calendar.hpp"
#include "shared/numerics.hpp"

namespace orbwatch {

struct ObserverSite {
  std::string name;               // up to 25 characters (CP437)
  double latitude_rad = 0;        // geodetic, north positive
  double east_longitude_rad = 0;  // east positive, 0 to 2 pi
  double altitude_km = 0;         // above the ellipsoid
  double sidereal_angle_rad = 0;  // local sidereal angle at the last SitePosition, 0 to 2 pi
};

struct GeodeticSet {
  double latitude_rad = 0;        // geodetic, north positive
  double east_longitude_rad = 0;  // 0 to 2 pi
  double altitude_km = 0;
  double right_ascension_rad = 0;  // of the sub-satellite point
};

struct LookSet {
  double azimuth_rad = 0;    // 0 to 2 pi from north through east
  double elevation_rad = 0;  // refracted when above the horizon, else geometric
  double range_km = 0;
  double range_rate_km_s = 0;  // positive when the range grows
  bool above_horizon = false;  // the refracted elevation is 0 or more
};

struct RaDecSet {
  double right_ascension_rad = 0;  // 0 to 2 pi
  double declination_rad = 0;
  double range_km = 0;
  double range_rate_km_s = 0;
  bool above_horizon = false;  // when false only range and range rate are set
};

// The site's inertial position (km) and velocity (km/s) at t; stores site.sidereal_angle_rad.
void SitePosition(ObserverSite& site, shared::JulianDate t, shared::Vector& position_km,
                  shared::Vector& velocity_km_s);

// The geodetic latitude, longitude and altitude of the point below `position_km` at t. A point
// straight above a pole (x = y = 0) gets latitude +-90 degrees and the altitude above the pole.
GeodeticSet GeodeticPosition(const shared::Vector& position_km, shared::JulianDate t);

// The refracted elevation for a geometric elevation, both rad (Saemundsson's formula,
// R = 1.02 / tan(h + 10.3 / (h + 5.11)) arcminutes, h in degrees).
double RefractedElevation(double elevation_rad);

// Azimuth, elevation, range and range rate of a body at `position_km`, `velocity_km_s` from the
// site at t. The body is above the horizon when its refracted elevation is 0 or more.
LookSet LookAngles(const shared::Vector& position_km, const shared::Vector& velocity_km_s,
                   ObserverSite& site, shared::JulianDate t);

// The same body's topocentric right ascension and declination, from the (refracted) look
// angles; only range and range rate are set when it is below the horizon.
RaDecSet TopocentricRaDec(const shared::Vector& position_km, const shared::Vector& velocity_km_s,
                          ObserverSite& site, shared::JulianDate t);

}  // namespace orbwatch
