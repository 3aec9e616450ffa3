#include "orbwatch/observer_geometry.hpp"

#include <algorithm>
#include <cmath>

#include "models/sgp4_constants.hpp"

namespace orbwatch {

namespace {

using shared::kPi;
using shared::kTwoPi;
using shared::Vector;
namespace wgs72 = models::wgs72;

constexpr double kLatitudeTolerance_rad = 1e-10;
// The latitude iteration gains about three digits a pass; a point that has not settled after
// this many passes (only a damaged position could do that) keeps the last value.
constexpr int kLatitudePasses = 50;

// Refraction constants, degrees and arcminutes.
constexpr double kRefractionPole_deg = -5.11;
constexpr double kRefractionScale_arcmin = 1.02;

Vector Difference(const Vector& a, const Vector& b) {
  Vector d{a.x - b.x, a.y - b.y, a.z - b.z, 0};
  shared::Magnitude(d);
  return d;
}

// Azimuth from north through east, 0 to 2 pi, of the topocentric south and east components.
// On the east-west line (S = 0) it takes the formula's limit: east pi/2, west 3 pi/2; a body
// straight overhead or below (S = E = 0) has azimuth 0.
double Azimuth(double S, double E) {
  if (S == 0) {
    if (E > 0) return kPi / 2;
    if (E < 0) return 3 * kPi / 2;
    return 0;
  }
  double azimuth = std::atan(-E / S);
  if (S > 0) azimuth += kPi;
  if (azimuth < 0) azimuth += kTwoPi;
  return azimuth;
}

}  // namespace

void SitePosition(ObserverSite& site, shared::JulianDate t, Vector& position_km,
                  Vector& velocity_km_s) {
  const double theta = shared::Modulus(shared::ThetaGOfJulian(t) + site.east_longitude_rad, kTwoPi);
  site.sidereal_angle_rad = theta;
  const double sin_lat = std::sin(site.latitude_rad);
  const double C = 1 / std::sqrt(1 + wgs72::kFTimesFMinus2 * sin_lat * sin_lat);
  const double S = wgs72::kOneMinusF * wgs72::kOneMinusF * C;
  const double R = (wgs72::XKMPER * C + site.altitude_km) * std::cos(site.latitude_rad);
  position_km.x = R * std::cos(theta);
  position_km.y = R * std::sin(theta);
  position_km.z = (wgs72::XKMPER * S + site.altitude_km) * sin_lat;
  velocity_km_s.x = -wgs72::kRotation_rad_s * position_km.y;
  velocity_km_s.y = wgs72::kRotation_rad_s * position_km.x;
  velocity_km_s.z = 0;
  shared::Magnitude(position_km);
  shared::Magnitude(velocity_km_s);
}

GeodeticSet GeodeticPosition(const Vector& position_km, shared::JulianDate t) {
  const double x = position_km.x, y = position_km.y, z = position_km.z;
  GeodeticSet g;
  g.right_ascension_rad = shared::AcTan(y, x);
  g.east_longitude_rad = shared::Modulus(g.right_ascension_rad - shared::ThetaGOfJulian(t), kTwoPi);
  const double R = std::sqrt(x * x + y * y);
  if (R == 0) {
    // Straight above a pole: the limit of the iteration is +-90 degrees, and the altitude is
    // measured from the pole, at the polar radius a (1 - f).
    g.latitude_rad = z < 0 ? -kPi / 2 : kPi / 2;
    g.altitude_km = std::fabs(z) - wgs72::XKMPER * wgs72::kOneMinusF;
    return g;
  }
  const double a = wgs72::XKMPER, e2 = wgs72::kEccentricitySquared;
  double latitude = shared::AcTan(z, R);  // geocentric start value
  double C = 1;
  for (int pass = 0; pass < kLatitudePasses; ++pass) {
    const double phi = latitude;
    const double sin_phi = std::sin(phi);
    C = 1 / std::sqrt(1 - e2 * sin_phi * sin_phi);
    latitude = shared::AcTan(z + a * C * e2 * sin_phi, R);
    if (std::fabs(latitude - phi) < kLatitudeTolerance_rad) break;
  }
  g.latitude_rad = latitude;
  g.altitude_km = R / std::cos(latitude) - a * C;
  return g;
}

double RefractedElevation(double elevation_rad) {
  const double h = shared::Degrees(elevation_rad);
  double refraction_arcmin = 0;
  if (h > kRefractionPole_deg) {
    const double argument_deg = h + 10.3 / (h + 5.11);
    // Below about -5.0 degrees the argument passes 90 degrees, where the formula's refraction
    // falls to 0; further down it would turn negative and, towards the pole at -5.11 degrees,
    // unbounded. It is taken as 0 there, its value at the 90-degree point; well below the
    // horizon the choice only keeps a body from counting as above it.
    if (h >= 0 || argument_deg < 90) {
      refraction_arcmin = kRefractionScale_arcmin / shared::Tan(shared::Radians(argument_deg));
    }
  }
  return elevation_rad + shared::Radians(refraction_arcmin / 60);
}

LookSet LookAngles(const Vector& position_km, const Vector& velocity_km_s, ObserverSite& site,
                   shared::JulianDate t) {
  Vector site_position, site_velocity;
  SitePosition(site, t, site_position, site_velocity);
  const double theta = site.sidereal_angle_rad;
  const double sin_lat = std::sin(site.latitude_rad), cos_lat = std::cos(site.latitude_rad);
  const double sin_theta = std::sin(theta), cos_theta = std::cos(theta);

  const Vector rho = Difference(position_km, site_position);
  const Vector rho_dot = Difference(velocity_km_s, site_velocity);
  const double S = sin_lat * cos_theta * rho.x + sin_lat * sin_theta * rho.y - cos_lat * rho.z;
  const double E = -sin_theta * rho.x + cos_theta * rho.y;
  const double Z = cos_lat * cos_theta * rho.x + cos_lat * sin_theta * rho.y + sin_lat * rho.z;

  LookSet look;
  look.azimuth_rad = Azimuth(S, E);
  const double range = rho.w;
  const double geometric = range > 0 ? shared::ArcSin(Z / range) : kPi / 2;
  look.range_km = range;
  look.range_rate_km_s = range > 0 ? shared::Dot(rho, rho_dot) / range : 0;
  const double refracted = RefractedElevation(geometric);
  look.above_horizon = refracted >= 0;
  look.elevation_rad = look.above_horizon ? refracted : geometric;
  return look;
}

RaDecSet TopocentricRaDec(const Vector& position_km, const Vector& velocity_km_s,
                          ObserverSite& site, shared::JulianDate t) {
  const LookSet look = LookAngles(position_km, velocity_km_s, site, t);
  RaDecSet radec;
  radec.range_km = look.range_km;
  radec.range_rate_km_s = look.range_rate_km_s;
  radec.above_horizon = look.above_horizon;
  if (!look.above_horizon) return radec;

  // The sidereal angle of t, as LookAngles has just stored it.
  const double theta = site.sidereal_angle_rad;
  const double sin_lat = std::sin(site.latitude_rad), cos_lat = std::cos(site.latitude_rad);
  const double sin_theta = std::sin(theta), cos_theta = std::cos(theta);
  const double A = look.azimuth_rad, h = look.elevation_rad;
  const double S = -std::cos(A) * std::cos(h);
  const double E = std::sin(A) * std::cos(h);
  const double Z = std::sin(h);
  const double x = sin_lat * cos_theta * S - sin_theta * E + cos_lat * cos_theta * Z;
  const double y = sin_lat * sin_theta * S + cos_theta * E + cos_lat * sin_theta * Z;
  const double z = std::clamp(-cos_lat * S + sin_lat * Z, -1.0, 1.0);
  radec.declination_rad = shared::ArcSin(z);
  const double cos_dec = std::sqrt(1 - z * z);
  // At a celestial pole every right ascension is the same point; 0 is written.
  radec.right_ascension_rad =
      cos_dec > 0 ? shared::Modulus(shared::AcTan(y / cos_dec, x / cos_dec), kTwoPi) : 0;
  return radec;
}

}  // namespace orbwatch
