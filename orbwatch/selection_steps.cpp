// The selection screens of a run, in their fixed order and places.
#include <string>

#include "orbwatch/time_entry.hpp"
#include "orbwatch/tracker_run.hpp"
#include "shared/file_picker.hpp"
#include "shared/menu.hpp"
#include "shared/multi_select.hpp"
#include "shared/read_clock.hpp"

namespace orbwatch {

namespace {

using shared::Screen;

// Key hints; codes 24 to 27 are the arrows up, down, right and left.
constexpr std::string_view kHintSelect = "<\x18\x19 to select, ENTER when done>";
constexpr std::string_view kHintToggle =
    "<\x18\x19, SPACE to toggle (A toggle all), ENTER when done>";
constexpr std::string_view kHintEdit = "<\x18\x19\x1A\x1B/Home/End to select, ENTER when done>";

void Prompt(Screen& s, std::string_view prompt, std::string_view hint) {
  shared::HintLine(s, prompt);
  shared::HintLineRight(s, hint);
}

OutputType ChooseOutputType(Screen& s) {
  Prompt(s, "Select output data type", kHintSelect);
  const shared::MenuItems items = {"Output Type", "ECI Position/Velocity",
                                   "Latitude/Longitude/Altitude", "Look Angles",
                                   "Right Ascension/Declination"};
  return static_cast<OutputType>(shared::Menu(s, items, 4, 22, 1, 34, 4));
}

bool ChooseVisiblePasses(Screen& s) {
  Prompt(s, "Select pass conditions", kHintSelect);
  const shared::MenuItems items = {"Pass Type", "Visible Passes", "All Passes"};
  return shared::Menu(s, items, 2, 62, 1, 14, 2) == 1;
}

double ChooseTwilightLimit(Screen& s) {
  Prompt(s, "Select twilight conditions", kHintSelect);
  const shared::MenuItems items = {"Twilight Type", "Civil", "Nautical", "Astronomical"};
  switch (shared::Menu(s, items, 3, 62, 5, 14, 3)) {
    case 2: return kNauticalLimit_rad;
    case 3: return kAstronomicalLimit_rad;
    default: return kCivilLimit_rad;
  }
}

void ChooseElementFile(TrackerRun& run) {
  Screen& s = run.screen;
  Prompt(s, "Select file of two-line element sets", kHintSelect);
  const std::string prefix = run.paths.InputPrefix();
  run.params.element_file_name =
      shared::PickFile(s, "Satellite File", prefix + "*.TLE", "USER.TLE", 22, 7, 14, 5);
  LoadCatalogue(run.files(), prefix, run.params.element_file_name, run.catalogue);
}

void ChooseSatellites(TrackerRun& run) {
  Screen& s = run.screen;
  Prompt(s, "Satellites for output", kHintToggle);
  Catalogue& c = run.catalogue;
  shared::SelectionList list{c.Selected, c.Line1, c.SatName};
  shared::MultiSelect(s, list, "Select Satellites", 42, 14, 34, 8, c.SetCount);
  shared::ClearFrameArea(s, 42, 14, 34, 8);
}

void ChooseObserverFile(TrackerRun& run) {
  Screen& s = run.screen;
  Prompt(s, "Select file of observation sites", kHintSelect);
  run.params.observer_file_name =
      shared::PickFile(s, "Observer File", run.paths.InputPrefix() + "*.OBS", "", 42, 7, 14, 5);
}

void ChooseTimes(TrackerRun& run) {
  Screen& s = run.screen;
  RunParameters& p = run.params;
  shared::ClearHintLine(s);
  shared::ReadClock(s.platform.clock, p.start_time);

  Prompt(s, "Specify start/stop times", kHintEdit);
  EditDateTime(s, "Start Time", 42, 14, p.start_time, 5);
  p.stop_time = p.start_time;
  EditDateTime(s, "Stop Time", 42, 17, p.stop_time, 5);

  Prompt(s, "Specify output time interval", kHintEdit);
  shared::ClearCalendarTime(p.interval);
  p.interval.minute = 1;
  EditDuration(s, "Time Interval", 42, 20, p.interval, 6);
  shared::ClearHintLine(s);
}

}  // namespace

void ChooseRunParameters(TrackerRun& run) {
  Screen& s = run.screen;
  RunParameters& p = run.params;
  p.output = ChooseOutputType(s);
  p.visible_passes = true;
  if (IsObserverOutput(p.output)) {
    p.visible_passes = ChooseVisiblePasses(s);
    if (p.visible_passes) p.twilight_limit_rad = ChooseTwilightLimit(s);
  }
  ChooseElementFile(run);
  ChooseSatellites(run);
  if (IsObserverOutput(p.output)) ChooseObserverFile(run);
  ChooseTimes(run);
  DeriveTimes(p);
}

}  // namespace orbwatch
