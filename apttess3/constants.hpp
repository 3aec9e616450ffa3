// Physical and instrument constants of the viewer's registration: the WGS-72 earth of the SGP
// model (Hoots and Roehrich, Spacetrack Report No. 3, 1980) and the timing and angular step of the
// polar orbiters' cross-track scanning radiometer whose every third scan makes one APT line.
#pragma once

#include <cmath>

namespace apttess3 {

constexpr double kJ2 = 1.0826158e-3;          // second zonal harmonic
constexpr double kJ3 = -2.53881e-6;           // third zonal harmonic
constexpr double kEarthRadius_km = 6378.135;  // equatorial radius; the model's distance unit
constexpr double kGM_km3_s2 = 398600.8;       // earth gravity constant
constexpr double kInverseFlattening = 298.26;
constexpr double kMinutesPerDay = 1440;
constexpr double kSecondsPerDay = 86400;
constexpr double kSiderealRatio = 1.00273790934;  // sidereal days per solar day
constexpr double AE = 1.0;                        // distance unit, earth radii
constexpr double E6A = 1.0e-6;                    // smallest eccentricity
// sqrt(GM x 3600 / a^3): earth radii^1.5 per minute.
inline double XKE() {
  return std::sqrt(kGM_km3_s2 * 3600 / (kEarthRadius_km * kEarthRadius_km * kEarthRadius_km));
}

// Scanner timing: 360 scans a minute, 2048 samples a scan.
constexpr double kLinePeriod_min = 1.0 / 360;
constexpr double kSamplePeriod_min = 4.173343e-07;
constexpr double kAngleStep_rad = 0.0009439882;  // scan angle per sample
constexpr double kScanCentreSample = 1023.5;     // the sample at scan angle 0

constexpr int kAptPixels = 909;       // APT pixels 0..908 a line
constexpr double kMiddlePixel = 455;  // the pixel of the sub-satellite track
constexpr int kImageColumns = 800;    // bytes a file line
constexpr int kNominalLines = 1440;   // two lines a second for twelve minutes

// Home position of the H command: 39 deg 47' north, 84 deg 05' west.
constexpr double kHomeLatitude_deg = 39.78333333;
constexpr double kHomeLongitude_deg = -84.08333333;

}  // namespace apttess3
