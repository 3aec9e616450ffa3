// The passes of a satellite over a site between a start and a stop time: when it rises (AOS),
// culminates (TCA) and sets (LOS), and for how long within each pass it can be seen.
//
// A satellite is up when its refracted elevation is 0 or more, the rule of the look-angle rows
// (LookAngles). The search samples the refracted elevation on a grid of at most a minute (finer
// where the run's interval is finer) and refines on the orbit model itself to kTimeTolerance_s:
//   - a crossing of the horizon between two samples, by Brent's root finder (secant and inverse
//     quadratic steps, bisection where they would leave the bracket);
//   - the culmination, by Brent's search for a maximum (parabolas through three points, golden
//     sections where they fail) between the neighbours of the highest sample of the pass;
//   - a pass that rises and sets between two samples (a pass grazing the horizon can be as short
//     as one likes): every sampled local maximum of the elevation within kHiddenPassMargin_rad
//     below the horizon is refined the same way, and when its peak reaches 0 the pass is found
//     with both crossings.
// The last point holds as long as a pass's elevation has one maximum within two grid steps of
// its peak and comes up by less than kHiddenPassMargin_rad from the highest sample to the peak.
// The orbits the models take keep that by a wide margin: the steepest near the horizon among the
// kit's sample sets, a decaying satellite some 230 km up, curves by 1.2 degrees a minute
// squared, so at one-minute samples its peak lies at most about 0.6 degree above the highest.
// Every pass above the horizon for longer than twice the tolerance is found (the search's peak
// then reaches the horizon), however far apart the samples. Grid steps in which the satellite
// cannot be up at all (SecondsOutOfSight) are passed over; the samples resume two steps before
// it may be, so nothing of the above changes.
//
// Times are seconds after the window's start (Julian dates for the models). A pass already up
// at the start begins there, one still up at the stop (or when the model stops) ends there.
// Visible time: the part of a pass in which the satellite is out of the earth's shadow
// (InEarthShadow) while the sun stands below the twilight limit at the site, each change found
// by the root finder between samples of the same grid (two changes within one grid step, a
// shadow only grazed, may be missed).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "models/satellite.hpp"
#include "orbwatch/observer_geometry.hpp"
#include "shared/calendar.hpp"

namespace orbwatch {

constexpr double kTimeTolerance_s = 0.01;
constexpr double kMaxGridStep_s = 60;
constexpr double kHiddenPassMargin_rad = 5 * shared::kPi / 180;

// The times searched: from the start to the stop on a grid of `steps` equal steps.
struct PassWindow {
  shared::JulianDate start_jd = 0;
  double span_s = 0;  // stop - start; 0 when the stop is not after the start
  int64_t steps = 0;  // grid steps in the span (0 for an empty span)
  double step_s = 0;  // span / steps, at most the interval and a minute
  shared::JulianDate JulianAt(double time_s) const;
  double GridTime(int64_t k) const { return static_cast<double>(k) * step_s; }
};

// The window from `start_jd` to `stop_jd` for a run whose records are `interval_s` apart.
// Both ends are taken to the hundredth of a second, as the times are entered.
PassWindow MakePassWindow(shared::JulianDate start_jd, shared::JulianDate stop_jd,
                          double interval_s);

// One instant of a pass and where the satellite stands then (refracted elevation).
struct PassPoint {
  double time_s = 0;
  LookSet look;
};

struct Pass {
  PassPoint rise, culmination, set;
  bool from_start = false;  // up at the window's start: the rise is the start
  bool to_stop = false;     // up at the window's end or when the model stopped: the set is there
};

// A satellite's states at the grid times of a window (-1 to steps + 1), each computed when it
// is first asked for and kept for the other sites. A window of more than kMaxTrackSamples samples
// is not kept: each call then computes afresh.
constexpr int64_t kMaxTrackSamples = int64_t{1} << 18;  // half a year of minutes, 20 MB

class SatelliteTrack {
 public:
  SatelliteTrack(models::Satellite& sat, const PassWindow& window);
  models::Satellite& satellite() { return sat_; }
  models::Propagation At(int64_t k);

 private:
  struct Sample {
    models::StateVector state;
    models::ModelFault fault = models::ModelFault::kNone;
    bool known = false;
  };
  models::Satellite& sat_;
  PassWindow window_;
  std::vector<Sample> samples_;
};

// How long a satellite in `state` surely stays below the horizon of a site `site_radius_km`
// from the earth's centre and `range_km` from the satellite, seconds (0 when it may come up
// soon). From the angle between the two at the earth's centre: the satellite is up only within
// the angle a body at its orbit's highest point (osculating, with a margin) is seen at
// kOutOfSightMargin_rad below the horizon, and that angle changes no faster than the satellite
// turns at its lowest point plus the earth. The margin holds the refraction (under 0.75 degree)
// and the geodetic vertical's tilt from the radial (under 0.2 degree).
constexpr double kOutOfSightMargin_rad = 1.5 * shared::kPi / 180;
constexpr double kMaxOutOfSight_s = 2 * 3600;  // the osculating orbit is trusted this far ahead
double SecondsOutOfSight(const models::StateVector& state, double range_km, double site_radius_km);

struct PassSearch {
  std::vector<Pass> passes;  // in time order
  bool stopped = false;      // the model stopped within the window: no passes after `fault`
  models::Propagation fault;
};

// The passes of the track's satellite over `site` in the window. Grid samples come from the
// track (and go into it); grid steps where SecondsOutOfSight shows the satellite cannot be up
// are passed over. `progress` is called now and then.
PassSearch FindPasses(SatelliteTrack& track, ObserverSite& site, const PassWindow& window,
                      const std::function<void()>& progress = {});
// The same with a track of its own.
PassSearch FindPasses(models::Satellite& sat, ObserverSite& site, const PassWindow& window);

// Seconds within the pass during which the satellite is lit by the sun while the sun's elevation
// at the site is below `twilight_limit_rad` (strictly, as the look-angle rows count it dark).
double VisibleTime(models::Satellite& sat, ObserverSite& site, const PassWindow& window,
                   const Pass& pass, double twilight_limit_rad);

}  // namespace orbwatch
