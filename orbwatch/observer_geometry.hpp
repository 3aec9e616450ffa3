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
// The same with the Greenwich sidereal angle of t given (shared::ThetaGOfJulian).
GeodeticSet GeodeticPositionAt(const shared::Vector& position_km, double theta_g_rad);

// GeodeticPositionAt's point had another way, at a fraction of the cost (Bowring's start, then
// the fixed point of the same iteration in the tangent of the latitude, without trigonometry),
// with bounds of how far GeodeticPositionAt's latitude and altitude can lie from it: its
// iteration stops within 0.0068 x 1e-10 rad of the fixed point, as each pass shrinks the error
// by at most e^2 (1 + e^2) above the surface. The longitude and right ascension are
// GeodeticPositionAt's. False for a point near the axis or far under the surface, where only
// GeodeticPositionAt will do.
struct GeodeticBounds {
  double latitude_rad = 0, altitude_km = 0;
};
bool NearGeodeticPosition(const shared::Vector& position_km, double theta_g_rad, GeodeticSet& g,
                          GeodeticBounds& bounds);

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

// A site at one instant, for many bodies seen from it at that instant: what SitePosition gives
// and the sines and cosines of the site's latitude and sidereal angle.
struct SiteAt {
  shared::Vector position_km, velocity_km_s;
  double sin_lat = 0, cos_lat = 1, sin_theta = 0, cos_theta = 1;
};
SiteAt SiteAtTime(ObserverSite& site, shared::JulianDate t);

// LookAngles and TopocentricRaDec from the site at the instant (the same arithmetic).
LookSet LookAnglesAt(const shared::Vector& position_km, const shared::Vector& velocity_km_s,
                     const SiteAt& site);
RaDecSet TopocentricRaDecAt(const shared::Vector& position_km, const shared::Vector& velocity_km_s,
                            const SiteAt& site);

// True when a body at `position_km` is so far below the site's horizon (more than a degree) that
// no refraction can lift it to the horizon: LookAngles would find it below.
bool FarBelowHorizon(const shared::Vector& position_km, const SiteAt& site);

}  // namespace orbwatch
