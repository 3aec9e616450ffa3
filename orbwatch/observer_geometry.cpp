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

SiteAt SiteAtTime(ObserverSite& site, shared::JulianDate t) {
  SiteAt at;
  SitePosition(site, t, at.position_km, at.velocity_km_s);
  at.sin_lat = std::sin(site.latitude_rad);
  at.cos_lat = std::cos(site.latitude_rad);
  at.sin_theta = std::sin(site.sidereal_angle_rad);
  at.cos_theta = std::cos(site.sidereal_angle_rad);
  return at;
}

GeodeticSet GeodeticPosition(const Vector& position_km, shared::JulianDate t) {
  return GeodeticPositionAt(position_km, shared::ThetaGOfJulian(t));
}

GeodeticSet GeodeticPositionAt(const Vector& position_km, double theta_g_rad) {
  const double x = position_km.x, y = position_km.y, z = position_km.z;
  GeodeticSet g;
  g.right_ascension_rad = shared::AcTan(y, x);
  g.east_longitude_rad = shared::Modulus(g.right_ascension_rad - theta_g_rad, kTwoPi);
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

bool NearGeodeticPosition(const Vector& position_km, double theta_g_rad, GeodeticSet& g,
                          GeodeticBounds& bounds) {
  const double x = position_km.x, y = position_km.y, z = position_km.z;
  g.right_ascension_rad = shared::AcTan(y, x);
  g.east_longitude_rad = shared::Modulus(g.right_ascension_rad - theta_g_rad, kTwoPi);
  const double R = std::sqrt(x * x + y * y);
  constexpr double a = wgs72::XKMPER, e2 = wgs72::kEccentricitySquared;
  constexpr double b = a * wgs72::kOneMinusF, ep2 = e2 / (1 - e2);
  if (!(R > 1) || !std::isfinite(z)) return false;
  // With t = tan(phi), the iteration's fixed point solves t = z / R + k t / sqrt(1 + (1 - e^2)
  // t^2), k = a e^2 / R (sin phi = t / sqrt(1 + t^2), C = 1 / sqrt(1 - e^2 sin^2 phi)).
  // Bowring's start (the parametric latitude of the point's projection), then Newton's steps.
  const double t_beta = a * z / (b * R);
  const double c_beta = 1 / std::sqrt(1 + t_beta * t_beta), s_beta = t_beta * c_beta;
  double t = (z + ep2 * b * s_beta * s_beta * s_beta) / (R - e2 * a * c_beta * c_beta * c_beta);
  const double inverse_R = 1 / R;
  const double z_over_R = z * inverse_R, k = a * e2 * inverse_R;
  bool settled = false;
  for (int pass = 0; pass < 4 && !settled; ++pass) {
    const double q = 1 + (1 - e2) * t * t;
    const double inverse_root = 1 / std::sqrt(q);
    const double f = t - z_over_R - k * t * inverse_root;
    const double slope = 1 - k * inverse_root / q;
    const double step = f / slope;
    t -= step;
    // Newton's error squares at each step (times |f''| / 2 f', under 0.01): after a step under
    // 1e-9 of t it is below 1e-18 of t.
    settled = std::fabs(step) <= 1e-9 * std::fabs(t);
  }
  if (!settled) return false;
  const double one_plus = 1 + t * t;
  g.latitude_rad = std::atan(t);
  // R / cos(phi) - a C.
  g.altitude_km = R * std::sqrt(one_plus) - a * std::sqrt(one_plus / (1 + (1 - e2) * t * t));
  if (!(g.altitude_km > -100)) return false;
  // GeodeticPositionAt stops within 6.8e-13 rad of the fixed point, and takes C from the pass
  // before, within 1e-10 rad: ten times those, and the altitude's slope in the latitude.
  bounds.latitude_rad = 1e-11;
  bounds.altitude_km = 3e-8 + 1e-11 * R * std::fabs(t) * std::sqrt(one_plus);
  return true;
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
  return LookAnglesAt(position_km, velocity_km_s, SiteAtTime(site, t));
}

LookSet LookAnglesAt(const Vector& position_km, const Vector& velocity_km_s, const SiteAt& site) {
  const double sin_lat = site.sin_lat, cos_lat = site.cos_lat;
  const double sin_theta = site.sin_theta, cos_theta = site.cos_theta;

  const Vector rho = Difference(position_km, site.position_km);
  const Vector rho_dot = Difference(velocity_km_s, site.velocity_km_s);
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

bool FarBelowHorizon(const Vector& position_km, const SiteAt& site) {
  // Refraction lifts a body by 0.75 degrees at most (below the horizon too: the argument of the
  // tangent is at least 1.3 degrees), so one that stands a degree below stays below. Decided on
  // the squares, without the range's square root; the margin dwarfs their rounding.
  constexpr double kSinOneDegree2 = 3.0459e-4;  // sin^2 of 1 degree is 3.04586e-4
  const double x = position_km.x - site.position_km.x;
  const double y = position_km.y - site.position_km.y;
  const double z = position_km.z - site.position_km.z;
  const double Z =
      site.cos_lat * site.cos_theta * x + site.cos_lat * site.sin_theta * y + site.sin_lat * z;
  return Z < 0 && Z * Z > kSinOneDegree2 * (x * x + y * y + z * z);
}

RaDecSet TopocentricRaDec(const Vector& position_km, const Vector& velocity_km_s,
                          ObserverSite& site, shared::JulianDate t) {
  return TopocentricRaDecAt(position_km, velocity_km_s, SiteAtTime(site, t));
}

RaDecSet TopocentricRaDecAt(const Vector& position_km, const Vector& velocity_km_s,
                            const SiteAt& site) {
  const LookSet look = LookAnglesAt(position_km, velocity_km_s, site);
  RaDecSet radec;
  radec.range_km = look.range_km;
  radec.range_rate_km_s = look.range_rate_km_s;
  radec.above_horizon = look.above_horizon;
  if (!look.above_horizon) return radec;

  // The site's sidereal angle at the instant, as LookAngles used it.
  const double sin_lat = site.sin_lat, cos_lat = site.cos_lat;
  const double sin_theta = site.sin_theta, cos_theta = site.cos_theta;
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
