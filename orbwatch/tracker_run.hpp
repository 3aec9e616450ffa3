// The state of one tracker run, from the title screen to the end screen, and its stages.
#pragma once

#include <string>
#include <vector>

#include "models/model_driver.hpp"
#include "models/satellite.hpp"
#include "orbwatch/catalogue.hpp"
#include "orbwatch/observer_geometry.hpp"
#include "orbwatch/output_records.hpp"
#include "orbwatch/run_parameters.hpp"
#include "platform/platform.hpp"
#include "shared/screen.hpp"
#include "shared/title_config.hpp"

namespace orbwatch {

// A satellite whose orbit model gave up: it gets no records from `time_jd` on.
struct StoppedSatellite {
  int index = 0;  // catalogue entry
  models::ModelFault fault = models::ModelFault::kNone;
  bool refused = false;            // refused when prepared: no record at all
  shared::JulianDate time_jd = 0;  // the first step the model could not compute
};

struct TrackerRun {
  explicit TrackerRun(platform::Platform& p) : screen(p) {}

  shared::Screen screen;
  shared::PathConfig paths;
  Catalogue catalogue;
  RunParameters params;
  std::vector<StoppedSatellite> stopped;  // in catalogue order

  platform::FileSystem& files() { return screen.platform.files; }
};

// Steps 1 to 10: the menus, pickers, satellite list and time entries; loads the catalogue.
// Esc goes back a step; false when the user ends the program from the first step.
bool ChooseRunParameters(TrackerRun& run);

// The output loop (output_loop.hpp): one file per output name, for the look-angle and RA/Dec
// outputs with one block per site of the site file, sites outermost; two selected sets with one
// name (the same satellite and set number) share the file, the later's records after the
// earlier's. Each file replaces a file of its name only when it is complete. The files are
// written on screen.platform.threads threads, each byte for byte as on one. Notes satellites
// whose model stops.
void WriteOutputFiles(TrackerRun& run);

// The whole program; returns its exit code.
int Run(platform::Platform& platform);

}  // namespace orbwatch
