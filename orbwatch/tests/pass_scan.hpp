// A brute-force view of passes for the tests of the pass summary: the orbit model, the look
// angles, the shadow and the sun called directly at every instant of a scan, in whole seconds
// (or coarser) to find the passes and in steps of 0.1 s for their edges and peaks. No part of
// the pass search is used.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "models/satellite.hpp"
#include "orbwatch/observer_geometry.hpp"
#include "orbwatch/sun_and_shadow.hpp"

namespace orbwatch::testing {

constexpr shared::JulianDate kNov25Jd = 2461369.5;  // 2026 November 25, 0h UT
constexpr double kDay_s = 86400;
constexpr double kFine_s = 0.1;

inline ObserverSite Site(double latitude_deg, double east_longitude_deg, double altitude_m = 0) {
  ObserverSite site;
  site.name = "Test site";
  site.latitude_rad = shared::Radians(latitude_deg);
  site.east_longitude_rad = shared::Radians(std::fmod(east_longitude_deg + 360, 360));
  site.altitude_km = altitude_m / 1000;
  return site;
}

// The satellite over the site, worked out directly from the model and the geometry.
struct Sky {
  models::Satellite sat;
  ObserverSite site;
  shared::JulianDate start_jd = kNov25Jd;

  Sky(const std::string& line1, const std::string& line2, const ObserverSite& where,
      shared::JulianDate start = kNov25Jd)
      : site(where), start_jd(start) {
    models::PrepareSatellite(line1, line2, sat, {});
  }
  shared::JulianDate Jd(double time_s) const { return start_jd + time_s / kDay_s; }
  models::Propagation State(double time_s) { return models::PropagateSatellite(sat, Jd(time_s)); }
  LookSet Look(double time_s) {
    const models::Propagation p = State(time_s);
    return LookAngles(p.state.position_km, p.state.velocity_km_s, site, Jd(time_s));
  }
  // The refracted elevation also below the horizon, where LookAngles keeps the geometric one.
  double Refracted(double time_s) {
    const models::Propagation p = State(time_s);
    if (!p.ok()) return -shared::kPi;
    const LookSet look = LookAngles(p.state.position_km, p.state.velocity_km_s, site, Jd(time_s));
    return look.above_horizon ? look.elevation_rad : RefractedElevation(look.elevation_rad);
  }
  bool Up(double time_s) { return Refracted(time_s) >= 0; }
  struct Light {
    bool lit;
    double sun_elevation_rad;
  };
  Light LightAt(double time_s) {
    const ShadowTest shadow = InEarthShadow(Jd(time_s), State(time_s).state.position_km);
    return {!shadow.eclipsed, LookAngles(shadow.sun_km, {}, site, Jd(time_s)).elevation_rad};
  }
};

struct ScannedPass {
  double rise_s = 0, peak_s = 0, peak_rad = -1, set_s = 0;
};

// The first (last) instant up in 0.1-s steps from `from_s` towards `to_s`.
inline double FirstUp(Sky& sky, double from_s, double to_s) {
  const double direction = to_s >= from_s ? 1 : -1;
  const int steps = static_cast<int>(std::lround(std::fabs(to_s - from_s) / kFine_s));
  for (int i = 0; i <= steps; ++i) {
    const double t = from_s + direction * i * kFine_s;
    if (sky.Up(t)) return t;
  }
  return to_s;
}

// Passes as runs of up samples every `coarse_s` over [0, span_s]; the edges are then scanned in
// 0.1-s steps from the last sample down (not before 0 or after the span), the peak in 0.1-s
// steps around the highest sample.
inline std::vector<ScannedPass> ScanPasses(Sky& sky, double span_s, double coarse_s = 1) {
  std::vector<ScannedPass> passes;
  const int steps = static_cast<int>(std::lround(span_s / coarse_s));
  bool open = false;
  for (int k = 0; k <= steps; ++k) {
    const double t = k * coarse_s;
    const double e = sky.Refracted(t);
    const bool up = e >= 0;
    if (up && !open) {
      passes.push_back({});
      passes.back().rise_s = k == 0 ? 0 : FirstUp(sky, t - coarse_s + kFine_s, t);
    }
    if (up && e > passes.back().peak_rad) {
      passes.back().peak_rad = e;
      passes.back().peak_s = t;
    }
    if (!up && open) passes.back().set_s = FirstUp(sky, t - kFine_s, t - coarse_s);
    open = up;
  }
  if (open) passes.back().set_s = span_s;
  for (ScannedPass& p : passes) {
    const double from_s = std::max(p.rise_s, p.peak_s - coarse_s);
    const double to_s = std::min(p.set_s, p.peak_s + coarse_s);
    const int fine = static_cast<int>(std::lround((to_s - from_s) / kFine_s));
    for (int i = 0; i <= fine; ++i) {
      const double t = from_s + i * kFine_s;
      const double e = sky.Refracted(t);
      if (e > p.peak_rad) {
        p.peak_rad = e;
        p.peak_s = t;
      }
    }
  }
  return passes;
}

constexpr double kLimits_rad[3] = {kCivilLimit_rad, kNauticalLimit_rad, kAstronomicalLimit_rad};

// Seconds of the pass during which the satellite is visible with each twilight limit, counted
// in 0.1-s steps.
inline std::vector<double> ScanVisibleTimes(Sky& sky, const ScannedPass& pass) {
  std::vector<double> seconds(3, 0);
  for (double t = pass.rise_s + kFine_s / 2; t < pass.set_s; t += kFine_s) {
    const Sky::Light light = sky.LightAt(t);
    for (int i = 0; i < 3; ++i) {
      if (light.lit && light.sun_elevation_rad < kLimits_rad[i]) seconds[i] += kFine_s;
    }
  }
  return seconds;
}

}  // namespace orbwatch::testing
