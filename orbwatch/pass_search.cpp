#include "orbwatch/pass_search.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "orbwatch/sun_and_shadow.hpp"
#include "shared/time_constants.hpp"

namespace orbwatch {

namespace {

using models::Propagation;

constexpr double kNowhere = -std::numeric_limits<double>::infinity();
constexpr double kGoldenRatio = 0.6180339887498949;  // (sqrt 5 - 1) / 2
constexpr int64_t kProgressEvery = 16;               // grid samples

// The satellite seen from the site at one time of the window.
struct Sighting {
  Propagation propagation;
  LookSet look;
  double refracted_rad = kNowhere;  // continuous through the horizon; kNowhere: no position
  bool ok() const { return propagation.ok(); }
  bool up() const { return refracted_rad >= 0; }
};

struct Observation {
  models::Satellite& sat;
  ObserverSite& site;
  const PassWindow& window;

  Sighting At(double time_s) const {
    Sighting s;
    const shared::JulianDate t = window.JulianAt(time_s);
    s.propagation = models::PropagateSatellite(sat, t);
    if (!s.ok()) return s;
    const models::StateVector& state = s.propagation.state;
    s.look = LookAngles(state.position_km, state.velocity_km_s, site, t);
    // Below the horizon LookAngles keeps the geometric elevation; refracting it here too gives
    // one continuous function whose sign is the above-horizon rule.
    s.refracted_rad =
        s.look.above_horizon ? s.look.elevation_rad : RefractedElevation(s.look.elevation_rad);
    return s;
  }
  // A failed propagation counts as far below the horizon.
  double RefractedAt(double time_s) const { return At(time_s).refracted_rad; }
  PassPoint Point(double time_s) const { return {time_s, At(time_s).look}; }
};

// The instant between `below_s` and `above_s` (either order) where the satellite crosses the
// horizon: the bracket is halved down to the tolerance and its end above the horizon kept.
double Crossing(const Observation& o, double below_s, double above_s) {
  while (std::fabs(above_s - below_s) > kTimeTolerance_s) {
    const double middle_s = 0.5 * (below_s + above_s);
    if (o.RefractedAt(middle_s) >= 0) {
      above_s = middle_s;
    } else {
      below_s = middle_s;
    }
  }
  return above_s;
}

struct Peak {
  double time_s = 0;
  double refracted_rad = kNowhere;
};

// The highest elevation in [a, b], taken to have one maximum there (at an end, when it rises or
// falls throughout): golden-section search down to the tolerance.
Peak Highest(const Observation& o, double a, double b) {
  const double fa = o.RefractedAt(a), fb = o.RefractedAt(b);
  const Peak end = fa >= fb ? Peak{a, fa} : Peak{b, fb};
  double c = b - kGoldenRatio * (b - a), d = a + kGoldenRatio * (b - a);
  double fc = o.RefractedAt(c), fd = o.RefractedAt(d);
  while (b - a > kTimeTolerance_s) {
    if (fc >= fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - kGoldenRatio * (b - a);
      fc = o.RefractedAt(c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + kGoldenRatio * (b - a);
      fd = o.RefractedAt(d);
    }
  }
  const Peak inner = fc >= fd ? Peak{c, fc} : Peak{d, fd};
  return inner.refracted_rad > end.refracted_rad ? inner : end;
}

// A grid sample: refracted elevation when up, geometric below the horizon.
struct GridSample {
  int64_t k = 0;
  double time_s = 0;
  double elevation_rad = kNowhere;
  bool above_horizon = false;
  bool ok = false;
  bool up() const { return above_horizon; }
};

struct GridSight {
  bool ok = false;
  LookSet look;
  Propagation fault;
};

// The search's walk along the grid: the pass being followed and the samples seen last.
class Walk {
 public:
  Walk(const Observation& o, const TrackSamples* track, PassSearch& result)
      : o_(o), track_(track && track->kept() ? track : nullptr), result_(result) {}

  // Sample k of the window (k = -1 and steps + 1 lie just outside); false when the model has
  // no position there.
  bool Take(int64_t k) {
    const double time_s = o_.window.GridTime(k);
    const GridSight s = Sight(k, time_s);
    if (!s.ok) {
      if (k >= 0 && k <= o_.window.steps) {
        result_.stopped = true;
        result_.fault = s.fault;
      }
      return false;
    }
    older_ = last_;
    last_ = current_;
    // Decisions on grid samples need no refraction below the horizon: only whether a sample is
    // up, and which of three samples below it is highest, where the geometric elevation ranks
    // them as the refracted one does.
    current_ = {k, time_s, s.look.elevation_rad, s.look.above_horizon, true};
    if (k >= 0 && k <= o_.window.steps) Follow();
    if (k >= 1) LookBetweenSamples();
    return true;
  }

  // After the last sample: the pass still up ends at the last sample within the window.
  void Finish(int64_t last_in_window) {
    if (!open_) return;
    open_pass_.to_stop = true;
    Close(o_.window.GridTime(last_in_window));
  }

 private:
  void Follow() {
    const GridSample& s = current_;
    if (s.k == 0) {
      if (s.up()) Open(0, true);
    } else if (!last_.up() && s.up()) {
      Open(Crossing(o_, last_.time_s, s.time_s), false);
    } else if (last_.up() && !s.up()) {
      Close(Crossing(o_, s.time_s, last_.time_s));
    }
    if (open_ && s.up() && s.elevation_rad > highest_.elevation_rad) highest_ = s;
  }

  // The satellite at grid time k, from the track when it is kept.
  GridSight Sight(int64_t k, double time_s) const {
    GridSight sight;
    if (!track_) {
      const Sighting s = o_.At(time_s);
      sight.ok = s.ok();
      sight.look = s.look;
      sight.fault = s.propagation;
      return sight;
    }
    if ((track_->model_stopped && k >= track_->stop_k) || (k < 0 && !track_->before_start)) {
      sight.fault = track_->fault;
      return sight;
    }
    const TrackSamples::Position& p = track_->positions[static_cast<size_t>(k + 1)];
    const shared::Vector position_km{p.x_km, p.y_km, p.z_km, 0}, unknown_velocity{};
    // The elevation needs no velocity; the range rate is not used here.
    sight.look = LookAngles(position_km, unknown_velocity, o_.site, o_.window.JulianAt(time_s));
    sight.ok = true;
    return sight;
  }

  // A pass wholly between two samples shows as a local maximum of three samples below the
  // horizon; its peak is looked for when the middle one is near enough to the horizon.
  void LookBetweenSamples() {
    const GridSample &a = older_, &b = last_, &c = current_;
    if (!a.ok || a.k != b.k - 1 || c.k != b.k + 1 || b.k < 0 || b.k > o_.window.steps) return;
    if (a.up() || b.up() || c.up()) return;
    if (!(b.elevation_rad > a.elevation_rad && b.elevation_rad >= c.elevation_rad)) return;
    if (RefractedElevation(b.elevation_rad) < -kHiddenPassMargin_rad) return;
    const Peak peak = Highest(o_, a.time_s, c.time_s);
    if (peak.refracted_rad < 0) return;
    const double rise_s = Crossing(o_, a.time_s, peak.time_s);
    const double set_s = Crossing(o_, c.time_s, peak.time_s);
    // Its neighbours bracket the peak; the part beyond the window's ends is not searched.
    if (rise_s < 0 || set_s > o_.window.span_s) return;
    Pass pass;
    pass.rise = o_.Point(rise_s);
    pass.culmination = o_.Point(peak.time_s);
    pass.set = o_.Point(set_s);
    result_.passes.push_back(pass);
  }

  void Open(double rise_s, bool from_start) {
    open_ = true;
    open_pass_ = Pass{};
    open_pass_.rise = o_.Point(rise_s);
    open_pass_.from_start = from_start;
    highest_ = GridSample{};
  }

  void Close(double set_s) {
    open_ = false;
    const PassWindow& w = o_.window;
    const double rise_s = open_pass_.rise.time_s;
    // The highest sample's neighbours bracket the culmination.
    const double from_s = std::max(rise_s, w.GridTime(highest_.k - 1));
    const double to_s = std::min(set_s, w.GridTime(highest_.k + 1));
    open_pass_.culmination = o_.Point(Highest(o_, from_s, to_s).time_s);
    open_pass_.set = o_.Point(set_s);
    result_.passes.push_back(open_pass_);
  }

  const Observation& o_;
  const TrackSamples* track_;
  PassSearch& result_;
  GridSample older_, last_, current_;
  bool open_ = false;
  Pass open_pass_;
  GridSample highest_;
};

struct Light {
  bool lit = false;   // out of the earth's shadow
  bool dark = false;  // the sun below the twilight limit at the site
  bool visible() const { return lit && dark; }
};

struct Lighting {
  const Observation& o;
  double twilight_limit_rad;

  Light At(double time_s) const {
    const Sighting s = o.At(time_s);
    if (!s.ok()) return {};
    const shared::JulianDate t = o.window.JulianAt(time_s);
    const ShadowTest shadow = InEarthShadow(t, s.propagation.state.position_km);
    const shared::Vector at_rest{};
    const LookSet sun = LookAngles(shadow.sun_km, at_rest, o.site, t);
    return {!shadow.eclipsed, IsDark(sun.elevation_rad, twilight_limit_rad)};
  }

  // Where one of the two conditions changes between `from_s` (where it is `from`) and `to_s`.
  double Change(bool Light::*condition, double from_s, double to_s) const {
    const bool from = At(from_s).*condition;
    while (to_s - from_s > kTimeTolerance_s) {
      const double middle_s = 0.5 * (from_s + to_s);
      if (At(middle_s).*condition == from) {
        from_s = middle_s;
      } else {
        to_s = middle_s;
      }
    }
    return 0.5 * (from_s + to_s);
  }
};

// The times a pass is looked at for its visible time: its rise, the grid samples within it, its
// culmination and its set, in order.
std::vector<double> SampleTimes(const PassWindow& w, const Pass& pass) {
  std::vector<double> times{pass.rise.time_s};
  const double first_k = std::floor(pass.rise.time_s / w.step_s) + 1;
  for (auto k = static_cast<int64_t>(first_k); w.GridTime(k) < pass.set.time_s; ++k) {
    times.push_back(w.GridTime(k));
  }
  times.push_back(pass.culmination.time_s);
  times.push_back(pass.set.time_s);
  std::sort(times.begin(), times.end());
  times.erase(std::unique(times.begin(), times.end()), times.end());
  return times;
}

}  // namespace

shared::JulianDate PassWindow::JulianAt(double time_s) const {
  return start_jd + time_s / shared::kSecondsPerDay;
}

PassWindow MakePassWindow(shared::JulianDate start_jd, shared::JulianDate stop_jd,
                          double interval_s) {
  const auto hundredths = [](double seconds) { return std::round(seconds * 100) / 100; };
  PassWindow w;
  w.start_jd = start_jd;
  w.span_s = std::max(0.0, hundredths((stop_jd - start_jd) * shared::kSecondsPerDay));
  double grid_s = hundredths(interval_s);
  if (!(grid_s > 0) || grid_s > kMaxGridStep_s) grid_s = kMaxGridStep_s;
  // Both are whole hundredths, so a span that is a whole number of grid steps divides exactly.
  w.steps = w.span_s > 0 ? static_cast<int64_t>(std::ceil(w.span_s / grid_s)) : 0;
  w.step_s = w.steps > 0 ? w.span_s / static_cast<double>(w.steps) : grid_s;
  return w;
}

TrackSamples SampleTrack(models::Satellite& sat, const PassWindow& window,
                         const std::function<void()>& progress) {
  TrackSamples track;
  const int64_t count = window.steps + 3;
  if (count > kMaxTrackSamples) return track;
  track.positions.reserve(static_cast<size_t>(count));
  for (int64_t k = -1; k <= window.steps + 1; ++k) {
    if (progress && k % kProgressEvery == 0) progress();
    const Propagation p = models::PropagateSatellite(sat, window.JulianAt(window.GridTime(k)));
    if (!p.ok() && k == -1) {
      track.before_start = false;  // only the start's neighbour
      track.positions.push_back({0, 0, 0});
      continue;
    }
    if (!p.ok()) {
      track.model_stopped = true;
      track.stop_k = k;
      track.fault = p;
      break;
    }
    const shared::Vector& r = p.state.position_km;
    track.positions.push_back({r.x, r.y, r.z});
  }
  return track;
}

PassSearch FindPasses(models::Satellite& sat, ObserverSite& site, const PassWindow& window,
                      const TrackSamples* track, const std::function<void()>& progress) {
  PassSearch result;
  const Observation o{sat, site, window};
  Walk walk(o, track, result);
  walk.Take(-1);  // only to see a pass hidden just after the start; it may fail
  int64_t last_in_window = -1;
  for (int64_t k = 0; k <= window.steps; ++k) {
    if (progress && k % kProgressEvery == 0) progress();
    if (!walk.Take(k)) break;
    last_in_window = k;
  }
  if (last_in_window == window.steps) walk.Take(window.steps + 1);
  if (last_in_window >= 0) walk.Finish(last_in_window);
  return result;
}

double VisibleTime(models::Satellite& sat, ObserverSite& site, const PassWindow& window,
                   const Pass& pass, double twilight_limit_rad) {
  const Observation o{sat, site, window};
  const Lighting lighting{o, twilight_limit_rad};
  const std::vector<double> times = SampleTimes(window, pass);
  double visible_s = 0;
  Light before = lighting.At(times.front());
  for (size_t i = 1; i < times.size(); ++i) {
    const double from_s = times[i - 1], to_s = times[i];
    const Light after = lighting.At(to_s);
    // At most one change of each condition between two samples; the pieces between the
    // changes hold the light of their start.
    struct Change {
      double time_s;
      bool Light::*condition;
    };
    Change changes[2];
    int count = 0;
    for (bool Light::*condition : {&Light::lit, &Light::dark}) {
      if (before.*condition != after.*condition) {
        changes[count++] = {lighting.Change(condition, from_s, to_s), condition};
      }
    }
    if (count == 2 && changes[1].time_s < changes[0].time_s) std::swap(changes[0], changes[1]);
    Light light = before;
    double piece_s = from_s;
    for (int c = 0; c < count; ++c) {
      if (light.visible()) visible_s += changes[c].time_s - piece_s;
      piece_s = changes[c].time_s;
      light.*changes[c].condition = !(light.*changes[c].condition);
    }
    if (light.visible()) visible_s += to_s - piece_s;
    before = after;
  }
  return visible_s;
}

}  // namespace orbwatch
