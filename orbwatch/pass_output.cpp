#include "orbwatch/pass_output.hpp"

#include <string>
#include <vector>

#include "orbwatch/pass_records.hpp"
#include "orbwatch/pass_search.hpp"
#include "orbwatch/sun_and_shadow.hpp"
#include "shared/time_constants.hpp"

namespace orbwatch {

namespace {

using models::ModelFault;

// Power's message cannot arise from a set the models accept; nothing to show.
const shared::MessageHook kNoMessages{};

PassWindow WindowOf(const RunParameters& p) {
  return MakePassWindow(p.start_jd, p.stop_jd, p.step_days * shared::kSecondsPerDay);
}

}  // namespace

void WritePassBlock(BlockContext& c, int index) {
  const RunParameters& p = c.params;
  const bool refused =
      PrepareSatellite(c.catalogue, index, c.sat, kNoMessages) != ModelFault::kNone;
  const PassWindow window = WindowOf(p);
  const double limit_rad = p.visible_passes ? p.twilight_limit_rad : kCivilLimit_rad;
  const auto progress = [&c] { ++c.steps_done; };  // turns the spinner
  std::vector<ObserverSite> sites = c.sites;       // the search keeps each site's sidereal angle
  SatelliteTrack track(c.sat, window);             // the grid's states, shared by the sites
  std::string line;
  for (ObserverSite& site : sites) {
    const PassSearch search = FindPasses(track, site, window, progress);
    for (const Pass& pass : search.passes) {
      const double visible_s = VisibleTime(c.sat, site, window, pass, limit_rad);
      if (p.visible_passes && WholeSeconds(pass, visible_s).visible == 0) continue;
      line.clear();
      AppendPassRecord(line, window, pass, visible_s, site.name);
      c.text += line;
      c.text += "\r\n";
      c.file.WriteIfFull(c.text);
    }
    if (search.stopped) NoteStop(c, index, search.fault, refused);
  }
}

}  // namespace orbwatch
