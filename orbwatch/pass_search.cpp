#include "orbwatch/pass_search.hpp"

#include <algorithm>
#include <cmath>

#include "models/sgp4_constants.hpp"
#include "orbwatch/sun_and_shadow.hpp"
#include "shared/time_constants.hpp"

namespace orbwatch {

namespace {

using models::Propagation;

// Below every elevation; what a time the model cannot compute counts as (finite, so that the
// refinements' interpolations stay numbers).
constexpr double kNowhere = -shared::kPi;
constexpr int64_t kProgressEvery = 16;  // grid samples
constexpr int kMaxRefinementSteps = 100;
// The fastest the sun's elevation at a site changes: the earth's turn under the sun, with room.
constexpr double kSunTurn_rad_s = 1.01 * models::wgs72::kRotation_rad_s;

// The satellite seen from the site at one time of the window.
struct Sighting {
  Propagation propagation;
  LookSet look;
  double refracted_rad = kNowhere;  // continuous through the horizon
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

// Where a function of time changes sign between `negative_s` (where it is below 0) and
// `nonnegative_s` (where it is 0 or more), either order: the bracket shrunk to the tolerance by
// Brent's method (inverse quadratic and secant steps where they stay within it, halving where
// they do not). Values outside the bracket are not asked for.
struct Bracket {
  double negative_s, nonnegative_s;
};

template <class Function>
Bracket SignChange(Function&& f, double negative_s, double f_negative, double nonnegative_s,
                   double f_nonnegative) {
  constexpr double kStep_s = kTimeTolerance_s / 4;  // the smallest step taken
  Bracket bracket{negative_s, nonnegative_s};
  // b is the latest estimate, c the bracket's other end, a the estimate before b.
  double a = negative_s, fa = f_negative, b = nonnegative_s, fb = f_nonnegative, c = a, fc = fa;
  double d = b - a, e = d;
  for (int pass = 0; pass < kMaxRefinementSteps; ++pass) {
    if (std::fabs(bracket.nonnegative_s - bracket.negative_s) <= kTimeTolerance_s) break;
    if ((fb >= 0) == (fc >= 0)) {
      c = a;
      fc = fa;
      d = e = b - a;
    }
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const double half = 0.5 * (c - b);
    if (std::fabs(e) >= kStep_s && std::fabs(fa) > std::fabs(fb)) {
      const double s = fb / fa;
      double p, q;
      if (a == c) {
        p = 2 * half * s;
        q = 1 - s;
      } else {
        const double qa = fa / fc, r = fb / fc;
        p = s * (2 * half * qa * (qa - r) - (b - a) * (r - 1));
        q = (qa - 1) * (r - 1) * (s - 1);
      }
      if (p > 0) {
        q = -q;
      } else {
        p = -p;
      }
      if (2 * p < std::min(3 * half * q - std::fabs(kStep_s * q), std::fabs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = e = half;
      }
    } else {
      d = e = half;
    }
    a = b;
    fa = fb;
    b += std::fabs(d) > kStep_s ? d : std::copysign(kStep_s, half);
    fb = f(b);
    if ((b - bracket.negative_s) * (b - bracket.nonnegative_s) >= 0) continue;
    (fb >= 0 ? bracket.nonnegative_s : bracket.negative_s) = b;
  }
  return bracket;
}

// The instant between `below_s` and `above_s` (the elevations there given) where the satellite
// crosses the horizon: the end of the shrunk bracket above the horizon, with the look angles
// that put it there (a deep-space satellite's elevation jitters between calls).
PassPoint Crossing(const Observation& o, double below_s, double f_below, double above_s,
                   double f_above) {
  PassPoint latest_up{above_s, {}};
  bool seen = false;
  const Bracket b = SignChange(
      [&](double time_s) {
        const Sighting s = o.At(time_s);
        if (s.up()) {
          latest_up = {time_s, s.look};
          seen = true;
        }
        return s.refracted_rad;
      },
      below_s, f_below, above_s, f_above);
  // The bracket's upper end is the latest point found up, unless none was.
  return seen && latest_up.time_s == b.nonnegative_s ? latest_up : o.Point(b.nonnegative_s);
}

struct Peak {
  double time_s = 0;
  double refracted_rad = kNowhere;
};

// The highest elevation in [a, b], taken to have one maximum there (at an end, when it rises or
// falls throughout), to the tolerance: Brent's method (parabolas through the three best points
// where they fall inside, golden sections where they do not).
Peak Highest(const Observation& o, double a, double b) {
  constexpr double kGolden = 0.3819660112501051;  // (3 - sqrt 5) / 2
  constexpr double kStep_s = kTimeTolerance_s / 3;
  const double f_a = o.RefractedAt(a), f_b = o.RefractedAt(b);
  const Peak end = f_a >= f_b ? Peak{a, f_a} : Peak{b, f_b};
  // Minimises g = -elevation: x the best point, w the second best, v the one before.
  double x = a + kGolden * (b - a), w = x, v = x;
  double gx = -o.RefractedAt(x), gw = gx, gv = gx;
  double d = 0, e = 0;
  for (int pass = 0; pass < kMaxRefinementSteps; ++pass) {
    const double middle = 0.5 * (a + b);
    if (std::fabs(x - middle) <= 2 * kStep_s - 0.5 * (b - a)) break;
    bool golden = true;
    if (std::fabs(e) > kStep_s) {
      const double r = (x - w) * (gx - gv);
      double q = (x - v) * (gx - gw);
      double p = (x - v) * q - (x - w) * r;
      q = 2 * (q - r);
      if (q > 0) p = -p;
      q = std::fabs(q);
      const double before = e;
      e = d;
      if (std::fabs(p) < std::fabs(0.5 * q * before) && p > q * (a - x) && p < q * (b - x)) {
        d = p / q;
        const double u = x + d;
        if (u - a < 2 * kStep_s || b - u < 2 * kStep_s) d = std::copysign(kStep_s, middle - x);
        golden = false;
      }
    }
    if (golden) {
      e = x >= middle ? a - x : b - x;
      d = kGolden * e;
    }
    const double u = x + (std::fabs(d) >= kStep_s ? d : std::copysign(kStep_s, d));
    const double gu = -o.RefractedAt(u);
    if (gu <= gx) {
      if (u >= x) {
        a = x;
      } else {
        b = x;
      }
      v = w;
      gv = gw;
      w = x;
      gw = gx;
      x = u;
      gx = gu;
    } else {
      if (u < x) {
        a = u;
      } else {
        b = u;
      }
      if (gu <= gw || w == x) {
        v = w;
        gv = gw;
        w = u;
        gw = gu;
      } else if (gu <= gv || v == x || v == w) {
        v = u;
        gv = gu;
      }
    }
  }
  return -gx > end.refracted_rad ? Peak{x, -gx} : end;
}

// A grid sample: refracted elevation when up, geometric below the horizon.
struct GridSample {
  int64_t k = 0;
  double time_s = 0;
  double elevation_rad = kNowhere;
  bool above_horizon = false;
  bool ok = false;
  double out_of_sight_s = 0;  // how long it surely stays down from here
  bool up() const { return above_horizon; }
  double Refracted() const {
    return above_horizon ? elevation_rad : RefractedElevation(elevation_rad);
  }
};

// The search's walk along the grid: the pass being followed and the samples seen last.
class Walk {
 public:
  Walk(const Observation& o, SatelliteTrack& track, double site_radius_km, PassSearch& result)
      : o_(o), track_(track), site_radius_km_(site_radius_km), result_(result) {}

  // Sample k of the window (k = -1 and steps + 1 lie just outside); false when the model has
  // no position there.
  bool Take(int64_t k) {
    const double time_s = o_.window.GridTime(k);
    const Propagation p = track_.At(k);
    if (!p.ok()) {
      if (k >= 0 && k <= o_.window.steps) {
        result_.stopped = true;
        result_.fault = p;
      }
      return false;
    }
    const LookSet look =
        LookAngles(p.state.position_km, p.state.velocity_km_s, o_.site, o_.window.JulianAt(time_s));
    older_ = last_;
    last_ = current_;
    // Decisions on grid samples need no refraction below the horizon: only whether a sample is
    // up, and which of three samples below it is highest, where the geometric elevation ranks
    // them as the refracted one does.
    current_ = {k, time_s, look.elevation_rad, look.above_horizon, true, 0};
    if (!look.above_horizon) {
      current_.out_of_sight_s = SecondsOutOfSight(p.state, look.range_km, site_radius_km_);
    }
    if (k >= 0 && k <= o_.window.steps) Follow();
    if (k >= 1) LookBetweenSamples();
    return true;
  }

  // The grid steps after the last sample that the satellite surely spends below the horizon.
  int64_t StepsOutOfSight() const {
    if (open_ || !current_.ok) return 0;
    return static_cast<int64_t>(std::floor(current_.out_of_sight_s / o_.window.step_s));
  }

  // After the last sample: the pass still up ends at the last sample within the window.
  void Finish(int64_t last_in_window) {
    if (!open_) return;
    open_pass_.to_stop = true;
    Close(o_.Point(o_.window.GridTime(last_in_window)));
  }

 private:
  void Follow() {
    const GridSample& s = current_;
    if (s.k == 0) {
      if (s.up()) Open(o_.Point(0), true);
    } else if (!last_.up() && s.up()) {
      Open(Crossing(o_, last_.time_s, last_.Refracted(), s.time_s, s.Refracted()), false);
    } else if (last_.up() && !s.up()) {
      Close(Crossing(o_, s.time_s, s.Refracted(), last_.time_s, last_.Refracted()));
    }
    if (open_ && s.up() && s.elevation_rad > highest_.elevation_rad) highest_ = s;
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
    const PassPoint rise = Crossing(o_, a.time_s, a.Refracted(), peak.time_s, peak.refracted_rad);
    const PassPoint set = Crossing(o_, c.time_s, c.Refracted(), peak.time_s, peak.refracted_rad);
    // Its neighbours bracket the peak; the part beyond the window's ends is not searched.
    if (rise.time_s < 0 || set.time_s > o_.window.span_s) return;
    Pass pass;
    pass.rise = rise;
    pass.culmination = o_.Point(peak.time_s);
    pass.set = set;
    result_.passes.push_back(pass);
  }

  void Open(const PassPoint& rise, bool from_start) {
    open_ = true;
    open_pass_ = Pass{};
    open_pass_.rise = rise;
    open_pass_.from_start = from_start;
    highest_ = GridSample{};
  }

  void Close(const PassPoint& set) {
    open_ = false;
    const PassWindow& w = o_.window;
    const double rise_s = open_pass_.rise.time_s;
    // The highest sample's neighbours bracket the culmination.
    const double from_s = std::max(rise_s, w.GridTime(highest_.k - 1));
    const double to_s = std::min(set.time_s, w.GridTime(highest_.k + 1));
    open_pass_.culmination = o_.Point(Highest(o_, from_s, to_s).time_s);
    open_pass_.set = set;
    result_.passes.push_back(open_pass_);
  }

  const Observation& o_;
  SatelliteTrack& track_;
  double site_radius_km_;
  PassSearch& result_;
  GridSample older_, last_, current_;
  bool open_ = false;
  Pass open_pass_;
  GridSample highest_;
};

// The light on the satellite and in the site's sky, as two functions of time whose signs are
// the conditions: how far out of the earth's shadow (negative inside; continuous, as a satellite
// above the ground crosses the shadow's edge only behind the earth) and how far the sun stands
// above the twilight limit (negative: dark).
struct Light {
  double out_of_shadow_km = -1;
  double sun_over_limit_rad = 1;
  bool lit() const { return out_of_shadow_km >= 0; }
  bool dark() const { return sun_over_limit_rad < 0; }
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
    Light light;
    light.out_of_shadow_km = shadow.eclipsed ? shadow.depth_km : std::fabs(shadow.depth_km);
    // Negative exactly when IsDark (the difference of two doubles is 0 only when they are equal).
    light.sun_over_limit_rad = sun.elevation_rad - twilight_limit_rad;
    return light;
  }

  // Where one of the two measures changes sign between two samples.
  double Change(double Light::*measure, double from_s, const Light& from, double to_s,
                const Light& to) const {
    const auto f = [&](double time_s) { return At(time_s).*measure; };
    const bool from_negative = from.*measure < 0;
    const Bracket b = from_negative ? SignChange(f, from_s, from.*measure, to_s, to.*measure)
                                    : SignChange(f, to_s, to.*measure, from_s, from.*measure);
    return 0.5 * (b.negative_s + b.nonnegative_s);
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

SatelliteTrack::SatelliteTrack(models::Satellite& sat, const PassWindow& window)
    : sat_(sat), window_(window) {
  const int64_t count = window.steps + 3;
  if (count <= kMaxTrackSamples) samples_.resize(static_cast<size_t>(count));
}

Propagation SatelliteTrack::At(int64_t k) {
  const shared::JulianDate t = window_.JulianAt(window_.GridTime(k));
  const size_t i = static_cast<size_t>(k + 1);
  if (k < -1 || i >= samples_.size()) return models::PropagateSatellite(sat_, t);
  Sample& sample = samples_[i];
  if (!sample.known) {
    const Propagation p = models::PropagateSatellite(sat_, t);
    sample = {p.state, p.fault, true};
    return p;
  }
  Propagation p;
  p.fault = sample.fault;
  p.time_jd = t;
  p.tsince_min = (t - sat_.elements.epoch_jd) * shared::kMinutesPerDay;
  p.state = sample.state;
  return p;
}

double SecondsOutOfSight(const models::StateVector& state, double range_km, double site_radius_km) {
  constexpr double GM = models::wgs72::GM;
  const shared::Vector& r = state.position_km;
  const shared::Vector& v = state.velocity_km_s;
  const double radius = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
  const double speed2 = v.x * v.x + v.y * v.y + v.z * v.z;
  const double energy = speed2 / 2 - GM / radius;
  if (!(energy < 0) || !(site_radius_km > 0) || !(radius > 0)) return 0;
  // The osculating orbit's reach, with margins for what the models add to a Kepler orbit
  // (the earth's figure, drag, sun and moon) within kMaxOutOfSight_s.
  const double hx = r.y * v.z - r.z * v.y, hy = r.z * v.x - r.x * v.z, hz = r.x * v.y - r.y * v.x;
  const double h = std::sqrt(hx * hx + hy * hy + hz * hz);
  const double a = -GM / (2 * energy);
  const double e = std::sqrt(std::max(0.0, 1 - h * h / (GM * a)));
  const double highest_km = 1.02 * a * (1 + e) + 20;
  const double lowest_km = 0.98 * a * (1 - e);
  if (!(lowest_km > 0)) return 0;
  const double turn_rad_s = 1.02 * h / (lowest_km * lowest_km) + models::wgs72::kRotation_rad_s;

  // The angle at the earth's centre between the site and the satellite (sides: the two radii
  // and the range), and the largest at which a body at `highest_km` is up.
  const double cos_angle =
      (site_radius_km * site_radius_km + radius * radius - range_km * range_km) /
      (2 * site_radius_km * radius);
  const double angle = std::acos(std::clamp(cos_angle, -1.0, 1.0));
  const double reach =
      std::acos(std::min(1.0, site_radius_km / highest_km * std::cos(kOutOfSightMargin_rad))) +
      kOutOfSightMargin_rad;
  if (angle <= reach) return 0;
  return std::min((angle - reach) / turn_rad_s, kMaxOutOfSight_s);
}

PassSearch FindPasses(SatelliteTrack& track, ObserverSite& site, const PassWindow& window,
                      const std::function<void()>& progress) {
  PassSearch result;
  const Observation o{track.satellite(), site, window};
  shared::Vector site_km, site_velocity;
  SitePosition(site, window.start_jd, site_km, site_velocity);
  Walk walk(o, track, site_km.w, result);
  walk.Take(-1);  // only to see a pass hidden just after the start; it may fail
  int64_t last_in_window = -1, taken = 0;
  for (int64_t k = 0; k <= window.steps;) {
    if (progress && ++taken % kProgressEvery == 0) progress();
    if (!walk.Take(k)) break;
    last_in_window = k;
    // Steps the satellite cannot be up in are passed over; the search goes on from the two
    // samples before the first step it may be up in, so a pass between samples is still seen.
    const int64_t out = walk.StepsOutOfSight();
    const int64_t next = out >= 3 ? std::max(k + 1, std::min(k + out - 1, window.steps)) : k + 1;
    if (next > k + 1 && !walk.Take(next)) {
      // The model stopped within the steps passed over: at the first of them it cannot compute
      // (a model that fails there and recovers before the next sample is not seen; the models
      // stop for good, at a decay or at their time limit).
      result.stopped = false;
      for (int64_t i = k + 1; i < next; ++i) {
        if (!walk.Take(i)) break;
        last_in_window = i;
      }
      if (!result.stopped) {
        result.stopped = true;
        result.fault = track.At(next);
      }
      break;
    }
    if (next > k + 1) last_in_window = next;
    k = next > k + 1 ? next + 1 : next;
  }
  if (last_in_window == window.steps) walk.Take(window.steps + 1);
  if (last_in_window >= 0) walk.Finish(last_in_window);
  return result;
}

PassSearch FindPasses(models::Satellite& sat, ObserverSite& site, const PassWindow& window) {
  SatelliteTrack track(sat, window);
  return FindPasses(track, site, window);
}
double VisibleTime(models::Satellite& sat, ObserverSite& site, const PassWindow& window,
                   const Pass& pass, double twilight_limit_rad) {
  const Observation o{sat, site, window};
  const Lighting lighting{o, twilight_limit_rad};
  Light before = lighting.At(pass.rise.time_s);
  // The sun's elevation changes no faster than the earth turns under it: a sun that high above
  // the limit at the rise stays above it until the set.
  const double duration_s = pass.set.time_s - pass.rise.time_s;
  if (before.sun_over_limit_rad > kSunTurn_rad_s * duration_s) return 0;
  const std::vector<double> times = SampleTimes(window, pass);
  double visible_s = 0;
  for (size_t i = 1; i < times.size(); ++i) {
    const double from_s = times[i - 1], to_s = times[i];
    const Light after = lighting.At(to_s);
    // At most one change of each condition between two samples; the pieces between the
    // changes hold the light of their start.
    struct Change {
      double time_s;
      bool lit;  // the condition that changes: lit, else dark
    };
    Change changes[2];
    int count = 0;
    if (before.lit() != after.lit()) {
      changes[count++] = {lighting.Change(&Light::out_of_shadow_km, from_s, before, to_s, after),
                          true};
    }
    if (before.dark() != after.dark()) {
      changes[count++] = {lighting.Change(&Light::sun_over_limit_rad, from_s, before, to_s, after),
                          false};
    }
    if (count == 2 && changes[1].time_s < changes[0].time_s) std::swap(changes[0], changes[1]);
    bool lit = before.lit(), dark = before.dark();
    double piece_s = from_s;
    for (int c = 0; c < count; ++c) {
      if (lit && dark) visible_s += changes[c].time_s - piece_s;
      piece_s = changes[c].time_s;
      if (changes[c].lit) {
        lit = !lit;
      } else {
        dark = !dark;
      }
    }
    if (lit && dark) visible_s += to_s - piece_s;
    before = after;
  }
  return visible_s;
}

}  // namespace orbwatch
