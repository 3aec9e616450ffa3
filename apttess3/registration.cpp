/*
 * Ties image lines and pixels to places on the earth through the satellite's orbit. Setting up
 * reads an element set, then works out the track for the present screen window: the state at the
 * middle row, the equator crossing, and a parabola of the orbit radius through three rows. The
 * forward mapping runs the orbit model for each point and cuts the look ray with the earth; the
 * inverse uses the prepared track and finds the time by iteration. Both share one Registration,
 * and a change of time or window needs the track prepared again.
 */
#include "apttess3/registration.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "apttess3/constants.hpp"
#include "apttess3/element_archive.hpp"
#include "apttess3/scan_geometry.hpp"
#include "models/sgp.hpp"
#include "models/sgp_constants.hpp"
#include "shared/time_constants.hpp"

namespace apttess3 {

using models::Sgp;
using models::SgpResult;
using models::sgp::kEarthRadius_km;
using models::sgp::kGM_km3_s2;
using models::sgp::kInverseFlattening;
using shared::ArcCos;
using shared::ArcSin;
using shared::kMinutesPerDay;
using shared::kPi;
using shared::kTwoPi;
using shared::Triple;

namespace {

// In minutes, so 6 milliseconds.
constexpr double kInverseTolerance_min = 0.0001;
constexpr int kMaxInverseSteps = 50;

EarthModel MakeEarthModel() {
  EarthModel e;
  e.a_km = kEarthRadius_km;
  e.b_km = kEarthRadius_km * (1 - 1 / kInverseFlattening);
  // This is a²/b² - 1, not the more usual 1 - b²/a²; the spheroid formulas in both mappings depend
  // on this form.
  e.e2 = (e.a_km / e.b_km) * (e.a_km / e.b_km) - 1;
  e.omega_rad_s = models::sgp::kRotation_rad_s;
  return e;
}

double TsinceMin(const Registration& reg, double t_min) {
  // Minutes from the epoch of the set to the pass, negative when the set is newer: an epoch half a
  // day after 0h with t_min 600 gives -720 + 600 = -120.
  return (reg.day_jd - reg.sat.epoch_jd) * kMinutesPerDay + t_min;
}

double SiderealAngle(const Registration& reg, double t_min) {
  return shared::ThetaGOfJulian(reg.day_jd + t_min / kMinutesPerDay);
}

// Scan angle and time of APT line L, pixel p.
ScanPoint ScanOf(const Registration& reg, double L, double p) {
  return ScanAngleAndTime(LineToScan(L), PixelToSample(p), reg.t0_min);
}

// Step 2 and 4 of the preparation: the sub-satellite point at pixel 455 of screen row y.
void TrackPointAtRow(Registration& reg, const ScreenMapping& mapping, int y) {
  const ScanPoint sp = ScanOf(reg, ScreenToLine(mapping, y), kMiddlePixel);
  Propagate(reg, sp.T_min);
}

// The node and the inverse mapping are worked for a retrograde orbit (the sun-synchronous APT
// satellites), whose ground track runs west of its ascending node. A prograde orbit is the mirror
// image of the retrograde one of inclination pi - i: longitudes, the earth's turning under the
// orbit plane and the side of the track change sign. -1 for a prograde orbit, else +1.
double Sense(const SatelliteState& s) { return std::cos(s.inclination_rad) > 0 ? -1 : 1; }

// Goes back along the orbit from the middle row to the equator by a right-angled spherical
// triangle. The rate is negative on a southbound pass, so north of the equator the crossing found
// there lies later than the middle row, and on a northbound pass earlier. EarthToImage relies on
// this sign.
void FindNode(Registration& reg) {
  SatelliteState& s = reg.sat;
  const double phi_m = s.middle.lat_rad, lambda_m = s.middle.lon_rad, tm = s.middle.t_min;
  const double rate = std::sqrt(kGM_km3_s2 / (s.radius_km * s.radius_km * s.radius_km));
  s.angular_rate_rad_s = s.velocity_km_s[3] >= 0 ? rate : -rate;
  const double u = ArcSin(std::sin(phi_m) / std::sin(s.inclination_rad));
  s.node_t_min = tm - u / s.angular_rate_rad_s / 60;
  double delta = ArcCos(std::cos(u) / std::cos(phi_m));
  // ArcCos gives no sign, so the side of the crossing comes from the time.
  if (tm < s.node_t_min) delta = -delta;
  // The last term adds back the earth's turning since the crossing, about 2.5 degrees in ten
  // minutes, less the drift of the orbit plane.
  s.node_lon_rad = WrapPi(lambda_m + Sense(s) * delta +
                          (tm - s.node_t_min) * 60 * (reg.earth.omega_rad_s - s.nodal_rate_rad_s));
}

// The inclination of the orbit plane through the satellite's position and velocity. Near the
// track's turning point the node found from the middle row's latitude is very sensitive to it,
// and the plane there differs from the set's mean inclination by the short-period terms (about
// 0.006 degrees for the APT satellites, several lines of picture at the turning point).
double PlaneInclination(const SatelliteState& s) {
  Triple normal;
  shared::Cross(s.position_km, s.velocity_km_s, normal);
  const double size = shared::VecMag(normal);
  // Written as a negation so that NaN is caught as well; the inclination already held is then
  // kept.
  if (!(size > 0)) return s.inclination_rad;
  // Rounding can take the ratio just past 1, where acos would give NaN.
  return std::acos(std::clamp(normal[3] / size, -1.0, 1.0));
}

// Steps 2 to 5 of the preparation, repeated whenever the time or the screen window changes.
void PrepareTrack(Registration& reg, const ScreenMapping& mapping) {
  if (!reg.ready) return;
  // The middle row goes first: its position, velocity and radius must be used, here and in
  // FindNode, before the calls for the top and bottom rows overwrite them.
  TrackPointAtRow(reg, mapping, mapping.max_y_px / 2);
  reg.sat.middle = reg.sat.sub;
  reg.sat.inclination_rad = PlaneInclination(reg.sat);
  reg.fit_origin_min = reg.sat.middle.t_min;
  reg.fit[0] = {0, reg.sat.radius_km};
  FindNode(reg);
  TrackPointAtRow(reg, mapping, 0);
  // Times are counted from the middle row, and EarthToImage must subtract the same origin.
  reg.fit[1] = {reg.sat.sub.t_min - reg.fit_origin_min, reg.sat.radius_km};
  TrackPointAtRow(reg, mapping, mapping.max_y_px);
  reg.fit[2] = {reg.sat.sub.t_min - reg.fit_origin_min, reg.sat.radius_km};
  shared::QuadFit(reg.fit, 3, reg.c0_km, reg.c1_km_min, reg.c2_km_min2);
  reg.inverse_t_min = reg.sat.middle.t_min;
}

bool UsableElements(const models::ModelElements& m) {
  // Comparisons with NaN fail, so NaN elements are refused too. An inclination of zero is refused
  // because FindNode divides by its sine.
  return m.mean_motion_rad_min > 0 && std::isfinite(m.mean_motion_rad_min) && m.eccentricity >= 0 &&
         m.eccentricity < 1 && std::sin(m.inclination_rad) != 0;
}

}  // namespace

double WrapPi(double x) {
  if (!std::isfinite(x)) return x;
  // Values already in range come back unchanged, so -pi and pi both stay as they are; 200 degrees
  // becomes -160.
  if (x >= -kPi && x <= kPi) return x;
  double r = std::remainder(x, kTwoPi);
  if (r < -kPi) r += kTwoPi;
  if (r > kPi) r -= kTwoPi;
  return r;
}

// Replaces position, velocity, radius and sub-satellite point but leaves the node, the rates, the
// inclination and the middle point alone, so forward mappings do not disturb the inverse one.
// Vectors are indexed from 1.
void Propagate(Registration& reg, double t_min) {
  const SgpResult r = Sgp(reg.elements, TsinceMin(reg, t_min), reg.hook);
  SatelliteState& s = reg.sat;
  s.position_km = r.position_km;
  s.velocity_km_s = r.velocity_km_s;
  s.radius_km = shared::VecMag(s.position_km);
  const double x = s.position_km[1], y = s.position_km[2], z = s.position_km[3];
  // Geocentric latitude, and a longitude not yet brought within half a turn; FindNode wraps what
  // it derives from it.
  s.sub.lat_rad = std::atan(z / std::sqrt(x * x + y * y));
  s.sub.lon_rad = shared::AcTan(y, x) - SiderealAngle(reg, t_min);
  s.sub.t_min = t_min;
}

void SetUpOrbit(Registration& reg, const platform::FileSystem& files, std::string_view file_name,
                std::string_view sat_number, shared::JulianDate day_jd, double time_of_day_min,
                const ScreenMapping& mapping) {
  // The times are stored even when no set is found; ready stays false and why_not tells the
  // reason.
  reg.ready = false;
  reg.day_jd = day_jd;
  reg.base_time_min = time_of_day_min;
  reg.t0_min = reg.base_time_min + reg.correction_min;
  const ChosenSet set = ChooseElementSet(files, file_name, sat_number, day_jd);
  if (set.file_missing) {
    reg.why_not = std::string(file_name) + " missing";
  } else if (!set.found) {
    reg.why_not = "No set for " + std::string(sat_number) + " in " + std::string(file_name);
  } else {
    SetUpOrbitFromSet(reg, set.line1, set.line2, day_jd, time_of_day_min, mapping);
    // Replaces the shorter reason left by the call above with one that names the file.
    if (!reg.ready) reg.why_not = "Bad element set in " + std::string(file_name);
  }
}

void SetUpOrbitFromSet(Registration& reg, std::string_view line1, std::string_view line2,
                       shared::JulianDate day_jd, double time_of_day_min,
                       const ScreenMapping& mapping) {
  reg.ready = false;
  // Set in advance for the early return below and cleared once the elements prove usable.
  reg.why_not = "Bad element set";
  reg.day_jd = day_jd;
  reg.base_time_min = time_of_day_min;
  reg.t0_min = reg.base_time_min + reg.correction_min;
  models::ReadModelElements(line1, line2, reg.hook, reg.elements);
  if (!UsableElements(reg.elements)) return;
  reg.earth = MakeEarthModel();
  reg.sat.epoch_jd = reg.elements.epoch_jd;
  reg.sat.inclination_rad = reg.elements.inclination_rad;
  reg.sat.nodal_rate_rad_s = Sgp(reg.elements, 0, reg.hook).nodal_rate_rad_min / 60;
  // Must be set before PrepareTrack, which otherwise returns at once.
  reg.ready = true;
  reg.why_not.clear();
  PrepareTrack(reg, mapping);
}

void SetTimeCorrection(Registration& reg, double correction_min, const ScreenMapping& mapping) {
  reg.correction_min = correction_min;
  // Worked from the base time, so a new correction replaces the last: 0.5 and then 1 gives 1
  // minute, not 1.5.
  reg.t0_min = reg.base_time_min + reg.correction_min;
  PrepareTrack(reg, mapping);
}

void SetPassTime(Registration& reg, double time_of_day_min, const ScreenMapping& mapping) {
  reg.base_time_min = time_of_day_min;
  reg.t0_min = reg.base_time_min + reg.correction_min;
  PrepareTrack(reg, mapping);
}

GeodeticPoint ImageToEarth(Registration& reg, double L, double p) {
  const ScanPoint sp = ScanOf(reg, L, p);
  Propagate(reg, sp.T_min);
  const SatelliteState& s = reg.sat;
  const EarthModel& e = reg.earth;

  Triple h, rhat, orbit_normal;
  shared::Cross(s.position_km, s.velocity_km_s, orbit_normal);
  shared::Unit(orbit_normal, h);
  shared::Unit(s.position_km, rhat);
  const double sin_t = std::sin(sp.theta_rad), cos_t = std::cos(sp.theta_rad);
  Triple d;
  // The look direction: angle 0 points straight down, and a positive angle turns towards the orbit
  // normal, left of the flight direction. The two axes are perpendicular unit vectors, so d has
  // length 1.
  for (int i = 1; i <= 3; ++i) d[i] = sin_t * h[i] - cos_t * rhat[i];
  const double rho = s.radius_km, z = s.position_km[3], dz = d[3];

  // The nearer cut of the look ray with the spheroid; a ray past the limb touches it.
  const double A = rho * cos_t - e.e2 * z * dz;
  // Putting position + D x d into x² + y² + (1 + e2) z² = a² gives a quadratic in D; A is half its
  // middle coefficient with the sign changed.
  const double disc = e.a_km * e.a_km * (1 + e.e2 * dz * dz) - (rho * sin_t) * (rho * sin_t) -
                      e.e2 * (z * z + (rho * dz) * (rho * dz) + 2 * rho * z * dz * cos_t);
  const double D = (A - std::sqrt(std::max(disc, 0.0))) / (1 + e.e2 * dz * dz);

  Triple P;
  for (int i = 1; i <= 3; ++i) P[i] = s.position_km[i] + D * d[i];
  const double phi_c = std::atan(P[3] / std::sqrt(P[1] * P[1] + P[2] * P[2]));
  const double lambda = shared::AcTan(P[2], P[1]) - SiderealAngle(reg, sp.T_min);
  const double ab = e.a_km / e.b_km;
  // From geocentric to geodetic latitude: 45 degrees becomes about 45.19. EarthToImage starts with
  // the reverse step.
  return {std::atan(std::tan(phi_c) * ab * ab), WrapPi(lambda)};
}

// Guesses a time t, turns the earth to that time, finds the time T at which the satellite is abeam
// of the point, and repeats until the two agree. It needs the track from PrepareTrack and does not
// run the orbit model.
ImagePoint EarthToImage(Registration& reg, double lat_rad, double lon_rad) {
  const SatelliteState& s = reg.sat;
  const EarthModel& e = reg.earth;
  const double ab = e.a_km / e.b_km;
  const double phi_c = std::atan(std::tan(lat_rad) / (ab * ab));
  const double sin_phi = std::sin(phi_c), cos_phi = std::cos(phi_c);
  const double n1 = s.angular_rate_rad_s;
  const double relative_rate = e.omega_rad_s - s.nodal_rate_rad_s;  // earth under the orbit plane
  // Step factor for the earth's turning while t moves: near the equator, with cos i about -0.15,
  // roughly 0.99 northbound and 1.01 southbound.
  const double g = 1 + std::cos(s.inclination_rad) * cos_phi * relative_rate / n1;
  const double sense = Sense(s);  // a prograde orbit is worked as its mirror image
  const double i = sense > 0 ? s.inclination_rad : kPi - s.inclination_rad, tN = s.node_t_min;

  // A reference: the time found stays in the registration after the call.
  double& t = reg.inverse_t_min;
  if (!std::isfinite(t)) t = s.middle.t_min;
  // With g close to 1, the first step takes t near the middle row's time whatever the last call
  // left.
  double T = s.middle.t_min;
  double delta = 0;
  bool converged = false;
  for (int step = 0; step < kMaxInverseSteps; ++step) {
    t = t + g * (T - t);
    const double dlambda =
        WrapPi(sense * ((lon_rad - s.node_lon_rad) + (t - tN) * relative_rate * 60));
    const double beta = ArcCos(cos_phi * std::cos(dlambda));
    // Beta is the arc from the node to the point, and A its direction there, counted from east.
    // ArcSin covers only the eastern half, so points west of the node are reflected next.
    double A = ArcSin(sin_phi / std::sin(beta));
    if (dlambda < 0) A = A >= 0 ? kPi - A : -kPi - A;
    // The track's direction at the node, turned half round for points south of the equator so that
    // it is compared with the branch on their side.
    double i1 = n1 < 0 ? kPi - i : i;
    if (A < 0) i1 -= kPi;
    const bool far_side = std::fabs(A - i1) > kPi / 2;
    // A second right-angled triangle splits beta into delta across the track and u along it; the
    // signs are then set by the side of the node.
    delta = ArcSin(std::sin(A - i1) * std::sin(beta));
    if (tN > t) delta = -delta;
    if (far_side) delta = -delta;
    double u = ArcCos(std::cos(beta) / std::cos(delta));
    if (A < 0) u = -u;
    if (far_side) u = -u;
    T = tN + u / n1 / 60;
    if (std::fabs(T - t) < kInverseTolerance_min) {
      converged = true;
      break;
    }
  }
  ImagePoint out;
  if (!converged || !std::isfinite(T)) {
    // Drops the failed time, which may be NaN, so that it does not carry over to the next point.
    t = s.middle.t_min;
    return out;
  }
  // The earth's radius at this geocentric latitude: a at the equator, b at the poles.
  const double R = e.a_km / std::sqrt(1 + e.e2 * sin_phi * sin_phi);
  const double x = T - reg.fit_origin_min;
  // The radius comes from the fitted parabola, which spares a run of the orbit model for each
  // point.
  const double rho = reg.c0_km + reg.c1_km_min * x + reg.c2_km_min2 * x * x;
  // From the triangle of earth's centre, satellite and point: R sin(delta) across, rho - R
  // cos(delta) down.
  const double theta = sense * std::atan(std::sin(delta) / (rho / R - std::cos(delta)));
  double n = 0, smp = 0;
  SampleAndScan({theta, T}, reg.t0_min, n, smp);
  out.L = ScanToLine(n);
  out.p = SampleToPixel(smp);
  out.ok = std::isfinite(out.L) && std::isfinite(out.p);
  return out;
}

GroundBounds ComputeBounds(Registration& reg, const ScreenMapping& m) {
  GroundBounds b;
  if (!reg.ready) return b;
  int xa = PixelToScreen(m, 0), xb = PixelToScreen(m, 908);
  // The mapping may run right to left, so the edges are put in screen order.
  if (xa > xb) std::swap(xa, xb);
  struct Corner {
    int lat, lon;
  };
  auto corner = [&](int x, int y) {
    const GeodeticPoint g = ImageToEarth(reg, ScreenToLine(m, y), ScreenToPixel(m, x));
    auto whole = [](double rad) {
      const double deg = shared::Degrees(rad);
      // Clamped before rounding so that the value fits an int; one that is not finite counts as 0.
      return std::isfinite(deg) ? static_cast<int>(std::lround(std::clamp(deg, -400.0, 400.0))) : 0;
    };
    return Corner{whole(g.lat_rad), whole(g.lon_rad)};
  };
  const Corner b_top = corner(xb, 0), a_bottom = corner(xa, m.max_y_px), a_top = corner(xa, 0),
               b_bottom = corner(xb, m.max_y_px);
  int lat_max = std::max(b_top.lat, a_top.lat) + 1;
  int lat_min = std::min(a_bottom.lat, b_bottom.lat) - 1;
  int lon_min = std::min(a_bottom.lon, a_top.lon) - 1;
  int lon_max = std::max(b_bottom.lon, b_top.lon) + 1;
  if (lat_max < lat_min) {
    std::swap(lat_max, lat_min);
    std::swap(lon_min, lon_max);
  }
  // Across the date line, a west edge of 169 and an east edge of -169 give -191 to -169.
  if (lon_max < lon_min) lon_min -= 360;

  auto on_screen = [&](const ImagePoint& ip) {
    if (!ip.ok) return false;
    const int x = PixelToScreen(m, ip.p), y = LineToScreen(m, ip.L);
    return x >= 0 && x <= m.max_x_px && y >= 0 && y <= m.max_y_px;
  };
  // With a pole in the picture the corners no longer bound it: the latitude must reach the pole,
  // and all longitudes meet there.
  if (on_screen(EarthToImage(reg, kPi / 2, 0))) {
    lat_max = 90;
    lon_min = -180;
    lon_max = 180;
  }
  if (on_screen(EarthToImage(reg, -kPi / 2, 0))) {
    lat_min = -90;
    lon_min = -180;
    lon_max = 180;
  }
  b.max_latitude_deg = static_cast<int16_t>(lat_max);
  b.min_latitude_deg = static_cast<int16_t>(lat_min);
  b.max_longitude_deg = static_cast<int16_t>(lon_max);
  b.min_longitude_deg = static_cast<int16_t>(lon_min);
  return b;
}

}  // namespace apttess3
