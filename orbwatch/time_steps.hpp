// What all satellites of a run share at a time step, computed once a step instead of once a
// satellite and step: the step's time and its time stamp text, the sun (for the shadow test),
// the Greenwich sidereal angle (for the point below a satellite), and for each site its position,
// velocity and sidereal angle and whether its sky is dark (the sun below the twilight limit).
//
// The steps come in windows of kWindowSteps, each computed by the first thread that asks for it
// and shared by all; a few windows are kept, so a long run holds a bounded amount of memory (a
// run longer than kKeptWindows windows computes a window again for a later satellite).
#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "orbwatch/observer_geometry.hpp"
#include "orbwatch/output_records.hpp"
#include "orbwatch/run_parameters.hpp"
#include "orbwatch/sun_and_shadow.hpp"

namespace orbwatch {

// Which of the shared quantities a run needs.
struct StepNeeds {
  bool sun = false;       // the shadow test
  bool sidereal = false;  // the point below a satellite
  bool sites = false;     // the sites' positions
  bool dark = false;      // the sites' twilight (needs the sun)
};

struct StepWindow {
  int64_t first_step = 0;
  int count = 0;
  std::vector<shared::JulianDate> time_jd;
  std::string stamps;  // count stamps of kTimeStampColumns each
  std::vector<SunAt> sun;
  std::vector<double> theta_g_rad;
  std::vector<std::vector<SiteAt>> site;  // [site][step in the window]
  std::vector<std::vector<char>> dark;    // [site][step in the window]

  std::string_view Stamp(int k) const {
    return std::string_view(stamps).substr(static_cast<size_t>(k) * kTimeStampColumns,
                                           kTimeStampColumns);
  }
};

class TimeSteps {
 public:
  static constexpr int kWindowSteps = 2048;
  static constexpr size_t kKeptWindows = 32;

  TimeSteps(const RunParameters& p, std::vector<ObserverSite> sites, StepNeeds needs);

  int64_t count() const { return params_.last_step + 1; }
  // The window that holds `step` (0 to count() - 1). Safe to call from any thread.
  std::shared_ptr<const StepWindow> WindowOf(int64_t step);

 private:
  std::shared_ptr<const StepWindow> Compute(int64_t window) const;

  const RunParameters params_;
  const std::vector<ObserverSite> sites_;
  const StepNeeds needs_;
  std::mutex mutex_;
  struct Kept {
    std::shared_future<std::shared_ptr<const StepWindow>> window;
    uint64_t last_use = 0;
  };
  std::map<int64_t, Kept> kept_;
  uint64_t uses_ = 0;
};

}  // namespace orbwatch
