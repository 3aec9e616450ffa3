// Instrument constants of the viewer's registration: the timing and angular step of the polar
// orbiters' cross-track scanning radiometer whose every third scan makes one APT line, and the
// picture's layout and the home marker. The earth and orbit constants are those of the SGP model
// (models/sgp_constants.hpp).
#pragma once

namespace apttess3 {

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
