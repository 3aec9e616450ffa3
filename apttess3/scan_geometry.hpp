// From APT pixel and line to the scanner's sample and scan, and from those to the scan angle and
// the time of the sample. The APT pixels are taken from the 2048 samples of a scan with a
// sampling ratio that grows towards the centre of the scan: a piecewise-linear table, continuous,
// with pixel 455 at sample 1027.5 and pixel 908 at sample 2047.
#pragma once

namespace apttess3 {

double PixelToSample(double p);
double SampleToPixel(double s);
// One APT line is every third scan: scan n = 3 L - 1.
inline double LineToScan(double L) { return 3 * L - 1; }
inline double ScanToLine(double n) { return (n + 1) / 3; }

// Scan angle (radians, 0 at sample 1023.5) and time (minutes of the image day) of a sample, with
// t0_min the time of scan 0, sample 0.
struct ScanPoint {
  double theta_rad = 0;
  double T_min = 0;
};
ScanPoint ScanAngleAndTime(double n, double s, double t0_min);
// The inverse: sample s and scan n of a scan angle and time.
void SampleAndScan(const ScanPoint& point, double t0_min, double& n, double& s);

}  // namespace apttess3
