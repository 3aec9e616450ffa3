// The output loop's parts: the blocks an output file is made of and their writers.
//
// Every output name is one file, written under a temporary name and put in place when complete
// (platform::ReplacingWriter). A file is a sequence of blocks: one block per catalogue entry that
// gives the name (two sets of one satellite share a file), and for the look-angle and RA/Dec
// outputs one such sequence per site, sites outermost. The files are independent, so they are
// written side by side on the platform's threads; the blocks of one file in their order on one
// thread. Block keys (site x 251 + entry) order all blocks as a run on one core writes them: the
// failure of the earliest failing block is reported, and exactly the files whose blocks all come
// before it are put in place, whatever the number of threads.
//
// Adding an output type: a block writer with the signature of the ones below (the pass
// summary's is WritePassBlock, pass_output.hpp), its StepNeeds, and its branch in WriteBlock
// (output_loop.cpp).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "models/satellite.hpp"
#include "orbwatch/time_steps.hpp"
#include "orbwatch/tracker_run.hpp"
#include "platform/replace_file.hpp"

namespace orbwatch {

// The steps whose states a block writer gets at once.
constexpr int kStatesAtOnce = 256;

// What a block writer works with. Everything but the file, the model state, the stop notes and
// the step count is shared by the threads and read only.
struct BlockContext {
  const RunParameters& params;
  const Catalogue& catalogue;
  const std::vector<ObserverSite>& sites;
  TimeSteps& steps;
  platform::ReplacingWriter& file;
  std::string& text;  // the file's text not yet written: append, then file.WriteIfFull(text)
  models::Satellite& sat;
  std::vector<models::Propagation>& states;  // room for the states of kStatesAtOnce steps
  std::vector<StoppedSatellite>& stopped;    // this file's; one note per entry
  std::atomic<int64_t>& steps_done;          // for the spinner
};

// The ECI or latitude/longitude/altitude records of catalogue entry `index` over the interval.
void WriteGeocentricBlock(BlockContext& c, int index);
// The look-angle or RA/Dec rows of catalogue entry `index` from site number `site` (0-based),
// its passes each ended by an empty line.
void WriteObserverBlock(BlockContext& c, int index, int site);

// The output loop with the sites given (WriteOutputFiles reads them from the run's site file).
void WriteOutputFilesFor(TrackerRun& run, const std::vector<ObserverSite>& sites);

// The model gave up for catalogue entry `index`: noted once per entry (a later site's block
// stops at the same step).
void NoteStop(BlockContext& c, int index, const models::Propagation& p, bool refused);

}  // namespace orbwatch
