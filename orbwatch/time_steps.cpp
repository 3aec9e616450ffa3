/*
 * Serves per-step data in windows that are computed on demand and shared between threads. WindowOf
 * finds or reserves a window under the mutex; the thread that reserved it then runs Compute with
 * the lock released, while others wait on the shared future. Compute reads only const members and
 * fills a new window, so several windows can be computed at once.
 */
#include "orbwatch/time_steps.hpp"

#include <algorithm>

namespace orbwatch {

TimeSteps::TimeSteps(const RunParameters& p, std::vector<ObserverSite> sites, StepNeeds needs)
    : params_(p), sites_(std::move(sites)), needs_(needs) {}

std::shared_ptr<const StepWindow> TimeSteps::WindowOf(int64_t step) {
  const int64_t window = step / kWindowSteps;
  std::shared_future<std::shared_ptr<const StepWindow>> kept;
  std::promise<std::shared_ptr<const StepWindow>> made;
  bool mine = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = kept_.find(window);
    if (it != kept_.end()) {
      it->second.last_use = ++uses_;
      kept = it->second.window;
    } else {
      if (kept_.size() >= kKeptWindows) {
        const auto oldest = std::min_element(
            kept_.begin(), kept_.end(),
            [](const auto& a, const auto& b) { return a.second.last_use < b.second.last_use; });
        kept_.erase(oldest);  // its users keep their copies
      }
      kept = made.get_future().share();
      // Stored before the window is computed, so that later callers wait for this result instead
      // of computing it again.
      kept_[window] = {kept, ++uses_};
      mine = true;
    }
  }
  if (!mine) return kept.get();  // computed, or being computed by another thread
  try {
    made.set_value(Compute(window));
  } catch (...) {
    // Passes the failure to the waiting threads; get() below rethrows it in this one too.
    made.set_exception(std::current_exception());
  }
  return kept.get();
}

std::shared_ptr<const StepWindow> TimeSteps::Compute(int64_t window) const {
  auto w = std::make_shared<StepWindow>();
  w->first_step = window * kWindowSteps;
  // The last window may be short: with 5000 steps, window 2 starts at step 4096 and holds 904.
  w->count = static_cast<int>(std::min<int64_t>(kWindowSteps, count() - w->first_step));
  const auto n = static_cast<size_t>(w->count);
  w->time_jd.resize(n);
  w->stamps.reserve(n * kTimeStampColumns);
  if (needs_.sun) w->sun.resize(n);
  if (needs_.sidereal) w->theta_g_rad.resize(n);
  std::vector<ObserverSite> sites = sites_;  // SitePosition stores the sidereal angle
  if (needs_.sites) w->site.assign(sites.size(), std::vector<SiteAt>(n));
  if (needs_.dark) w->dark.assign(sites.size(), std::vector<char>(n));
  const shared::Vector at_rest{};
  for (size_t k = 0; k < n; ++k) {
    const shared::JulianDate t = StepTime(params_, w->first_step + static_cast<int64_t>(k));
    w->time_jd[k] = t;
    AppendTimeStamp(w->stamps, t);
    if (needs_.sun) w->sun[k] = SunAtTime(t);
    if (needs_.sidereal) w->theta_g_rad[k] = shared::ThetaGOfJulian(t);
    for (size_t s = 0; needs_.sites && s < sites.size(); ++s) {
      const SiteAt& at = w->site[s][k] = SiteAtTime(sites[s], t);
      if (needs_.dark) {
        // Dark requires sun and sites as well: w->sun is sized only for needs_.sun, and this loop
        // runs only for needs_.sites.
        const LookSet sun = LookAnglesAt(w->sun[k].position_km, at_rest, at);
        w->dark[s][k] = IsDark(sun.elevation_rad, params_.twilight_limit_rad) ? 1 : 0;
      }
    }
  }
  return w;
}

}  // namespace orbwatch
