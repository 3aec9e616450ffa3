// Sun and moon positions for one step of the planner: a short trigonometric series for the moon
// (6 periodic terms in longitude, 7 in latitude, a constant and 6 in parallax) and the sun's
// equation of centre, after Meeus, Astronomical Formulae for Calculators (1979), chapters 18 and
// 30, with epoch 1900. Geocentric, to the centre of each body; no aberration or nutation beyond
// the one correction of the sun's longitude. Sun good to about 30", moon to about 0.3 degree.
//
// Angles are degrees unless the name says radians; longitudes are west positive. The day count,
// the time in centuries, the sidereal angles and the mean and true longitudes of moon and sun are
// double precision, everything else single precision, as the planner has always computed them.
#pragma once

#include <string>

#include "emeplan/settings.hpp"

namespace emeplan {

// One degree in radians, rounded as the planner has always used it.
constexpr float kRad = 0.017453292f;

struct StepPosition {
  double t_centuries = 0;  // Julian centuries from 1900 January 0.5
  double gst_deg = 0;      // Greenwich sidereal time, degrees, not reduced (below 720)
  float moon_ra_deg = 0;   // 0 <= value < 360
  float moon_dec_deg = 0, moon_dec_rad = 0;
  float moon_gha_deg = 0, moon_gha_rad = 0;  // Greenwich, 0 <= value < 720
  float moon_az_deg = 0, moon_el_deg = 0, moon_el_rad = 0;
  float moon_parallax_deg = 0, moon_parallax_rad = 0;  // horizontal parallax
  float sun_az_deg = 0, sun_el_deg = 0, sun_dec_deg = 0;
  float offset_deg = 0;  // moon-sun angular offset
  std::string window;    // letters of the watched places that see the moon
};

// The moon's geocentric ecliptic coordinates and horizontal parallax, degrees.
struct MoonEcliptic {
  double longitude_deg = 0;  // 0 <= value < 360
  float latitude_deg = 0;    // -180 < value <= 180
  float parallax_deg = 0;
};
MoonEcliptic MoonSeries(double T);

// The sun's apparent longitude, degrees (reduced before the last correction, not after).
double SunLongitude(double T);

// Julian centuries from 1900 January 0.5 for a day's Julian date and the hour (UT).
double CenturiesSince1900(double julian_date, float hour);
// Greenwich mean sidereal time at the hour, degrees: 15 x hour + the angle at 0h.
double SiderealDegrees(double T, float hour);

struct Horizontal {
  float az_deg = 0;  // from north through east, 0 <= value < 360
  float el_deg = 0;
  float el_rad = 0;
};
// Elevation and azimuth of a body of declination `dec_rad` at local hour angle `hour_angle_rad`
// (west positive) seen from latitude `latitude_rad`.
Horizontal ToHorizontal(float dec_rad, float hour_angle_rad, float latitude_rad);

// The whole position chain of one step.
StepPosition ComputeStep(double julian_date, float hour, const PlannerSettings& settings);

// Letters of the watched places whose moon elevation is above 0, in the order U P D G E S, the
// moonrise location's letter (first character of rise_name, when not empty), V J.
std::string WindowLetters(float moon_dec_rad, float moon_gha_rad, const PlannerSettings& settings);

// Angular offset between two directions, degrees, folded to 180 at most. The azimuth difference
// is not scaled by the cosine of the elevation.
float OffsetDegrees(float az1, float el1, float az2, float el2);

}  // namespace emeplan
