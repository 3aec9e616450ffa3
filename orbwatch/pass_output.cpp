#include "orbwatch/pass_output.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "orbwatch/pass_records.hpp"
#include "orbwatch/pass_search.hpp"
#include "orbwatch/sun_and_shadow.hpp"
#include "shared/time_constants.hpp"

namespace orbwatch {

namespace {

using models::ModelFault;
using models::Satellite;
using platform::TextWriter;

// Power's message cannot arise from a set the models accept; nothing to show.
const shared::MessageHook kNoMessages{};

void NoteStop(TrackerRun& run, int index, const models::Propagation& p, bool refused) {
  const auto same = [index](const StoppedSatellite& s) { return s.index == index; };
  if (std::any_of(run.stopped.begin(), run.stopped.end(), same)) return;
  run.stopped.push_back({index, p.fault, refused, p.time_jd});
}

PassWindow WindowOf(const RunParameters& p) {
  return MakePassWindow(p.start_jd, p.stop_jd, p.step_days * shared::kSecondsPerDay);
}

}  // namespace

void WritePassFile(TrackerRun& run, int index, Satellite& sat, std::vector<ObserverSite>& sites) {
  const RunParameters& p = run.params;
  const bool refused =
      PrepareSatellite(run.catalogue, index, sat, kNoMessages) != ModelFault::kNone;
  const std::string name = OutputFileName(OutputPrefix(p.output, p.visible_passes), sat.elements);
  const bool fresh = run.created.insert(name).second;
  TextWriter file(run.files(), run.paths.OutputPrefix() + name,
                  fresh ? TextWriter::Mode::kCreate : TextWriter::Mode::kAppend);

  const PassWindow window = WindowOf(p);
  const double limit_rad = p.visible_passes ? p.twilight_limit_rad : kCivilLimit_rad;
  const auto spin = [&run] { shared::Spinner(run.screen); };
  SatelliteTrack track(sat, window);  // the grid's states, shared by the sites
  for (ObserverSite& site : sites) {
    shared::HintLine(run.screen, site.name + " / " + run.catalogue.SatName[index] + " ");
    const PassSearch search = FindPasses(track, site, window, spin);
    for (const Pass& pass : search.passes) {
      const double visible_s = VisibleTime(sat, site, window, pass, limit_rad);
      if (p.visible_passes && WholeSeconds(pass, visible_s).visible == 0) continue;
      run.writer.line.clear();
      AppendPassRecord(run.writer.line, window, pass, visible_s, site.name);
      file.WriteLine(run.writer.line);
    }
    if (search.stopped) NoteStop(run, index, search.fault, refused);
  }
  file.Close();
}

void WritePassFiles(TrackerRun& run, std::vector<ObserverSite>& sites) {
  const Catalogue& c = run.catalogue;
  auto sat = std::make_unique<Satellite>();
  for (int i = 1; i <= c.SetCount; ++i) {
    if (!c.Selected[i]) continue;
    *sat = Satellite{};
    WritePassFile(run, i, *sat, sites);
  }
}

}  // namespace orbwatch
