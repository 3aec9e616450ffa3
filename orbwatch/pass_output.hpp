// The pass summary's files ("PAS" all passes, "VPS" visible passes): one file per selected
// satellite holding its passes over every site in turn, one line a pass (pass_records.hpp).
// With visible passes the visible time counts the chosen twilight limit and only passes with at
// least a second of it are written; with all passes it counts the civil limit.
#pragma once

#include <vector>

#include "models/satellite.hpp"
#include "orbwatch/observer_geometry.hpp"
#include "orbwatch/tracker_run.hpp"

namespace orbwatch {

// Every selected satellite's file.
void WritePassFiles(TrackerRun& run, std::vector<ObserverSite>& sites);

// The file of catalogue entry `index`, created (or appended to when this run has already
// created it); `sat` is the model state to use. A satellite whose model stops is noted in
// run.stopped and gets no passes from then on.
void WritePassFile(TrackerRun& run, int index, models::Satellite& sat,
                   std::vector<ObserverSite>& sites);

}  // namespace orbwatch
