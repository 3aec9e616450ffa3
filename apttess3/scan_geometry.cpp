#include "apttess3/scan_geometry.hpp"

#include <array>

#include "apttess3/constants.hpp"

namespace apttess3 {

namespace {

// Below 120.5 a pixel is a sample. Above it, the first row whose bound the value lies under gives
// s = ratio x p + offset (pixel to sample) or p = (s - offset) / ratio (sample to pixel).
struct Segment {
  double pixel_below, sample_below, ratio, offset;
};
constexpr double kUnchangedBelow = 120.5;
constexpr std::array<Segment, 8> kSegments = {{
    {182.5, 213.5, 1.5, -60.25},
    {265.5, 379.5, 2, -151.5},
    {375.5, 709.5, 3, -417},
    {532.5, 1337.5, 4, -792.5},
    {642.5, 1667.5, 3, -260},
    {725.5, 1833.5, 2, 382.5},
    {787.5, 1926.5, 1.5, 745.25},
    {1e300, 1e300, 1, 1139},  // otherwise
}};

}  // namespace

double PixelToSample(double p) {
  if (p < kUnchangedBelow) return p;
  for (const Segment& seg : kSegments) {
    if (p < seg.pixel_below) return seg.ratio * p + seg.offset;
  }
  return p;  // not a number
}

double SampleToPixel(double s) {
  if (s < kUnchangedBelow) return s;
  for (const Segment& seg : kSegments) {
    if (s < seg.sample_below) return (s - seg.offset) / seg.ratio;
  }
  return s;  // not a number
}

ScanPoint ScanAngleAndTime(double n, double s, double t0_min) {
  return {kAngleStep_rad * (s - kScanCentreSample),
          t0_min + n * kLinePeriod_min + s * kSamplePeriod_min};
}

void SampleAndScan(const ScanPoint& point, double t0_min, double& n, double& s) {
  s = point.theta_rad / kAngleStep_rad + kScanCentreSample;
  n = ((point.T_min - t0_min) - s * kSamplePeriod_min) / kLinePeriod_min;
}

}  // namespace apttess3
