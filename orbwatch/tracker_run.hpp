// The state of one tracker run, from the title screen to the end screen, and its stages.
#pragma once

#include <set>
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
  RecordWriter writer;
  std::vector<StoppedSatellite> stopped;
  // The output files this run has created. Two selected sets with one name (the same satellite
  // and set number) share the file: the later one appends instead of replacing the earlier's.
  std::set<std::string> created;

  platform::FileSystem& files() { return screen.platform.files; }
};

// Steps 1 to 10: the menus, pickers, satellite list and time entries; loads the catalogue.
// Esc goes back a step; false when the user ends the program from the first step.
bool ChooseRunParameters(TrackerRun& run);

// The output loop: one file per selected satellite (for the look-angle and RA/Dec outputs with
// one block per site of the site file, sites outermost). Notes satellites whose model stops.
void WriteOutputFiles(TrackerRun& run);

// The loop's two kinds of file, for one catalogue entry: the ECI or latitude/longitude/altitude
// records of the whole interval, and one site's block of look-angle or RA/Dec rows (created for
// the first site, appended to for later ones). A file this run has already created is appended
// to. `sat` is the model state to use.
void WriteGeocentricFile(TrackerRun& run, int index, models::Satellite& sat);
void WriteObserverBlock(TrackerRun& run, int index, models::Satellite& sat, ObserverSite& site,
                        bool first_site);

// The whole program; returns its exit code.
int Run(platform::Platform& platform);

}  // namespace orbwatch
