// The output loop: every selected satellite stepped from the start to the stop time, one record
// (or one visible row) a step, one file per satellite.
#include <algorithm>
#include <memory>
#include <string>

#include "models/satellite.hpp"
#include "orbwatch/observer_site.hpp"
#include "orbwatch/sun_and_shadow.hpp"
#include "orbwatch/tracker_run.hpp"

namespace orbwatch {

namespace {

using models::ModelFault;
using models::PropagateSatellite;
using models::Propagation;
using models::Satellite;
using platform::TextWriter;

// Power's message cannot arise from a set the models accept; nothing to show.
const shared::MessageHook kNoMessages{};

void NoteStop(TrackerRun& run, int index, const Propagation& p, bool refused) {
  const auto same = [index](const StoppedSatellite& s) { return s.index == index; };
  if (std::any_of(run.stopped.begin(), run.stopped.end(), same)) return;  // a later site
  run.stopped.push_back({index, p.fault, refused, p.time_jd});
}

// Whether the satellite at `position_km` can be seen from the site at t: lit by the sun while
// the sun stands below the twilight limit (asked only when it is above the horizon).
bool LitInDarkSky(const RunParameters& p, ObserverSite& site, shared::JulianDate t,
                  const shared::Vector& position_km) {
  const ShadowTest shadow = InEarthShadow(t, position_km);
  if (shadow.eclipsed) return false;
  const shared::Vector at_rest{};
  const LookSet sun = LookAngles(shadow.sun_km, at_rest, site, t);
  return IsDark(sun.elevation_rad, p.twilight_limit_rad);
}

}  // namespace

// Types 1 and 2.
void WriteGeocentricFile(TrackerRun& run, int index, Satellite& sat) {
  const RunParameters& p = run.params;
  const bool refused =
      PrepareSatellite(run.catalogue, index, sat, kNoMessages) != ModelFault::kNone;
  const std::string name = OutputFileName(OutputPrefix(p.output, p.visible_passes), sat.elements);
  const bool fresh = run.created.insert(name).second;
  TextWriter file(run.files(), run.paths.OutputPrefix() + name,
                  fresh ? TextWriter::Mode::kCreate : TextWriter::Mode::kAppend);
  shared::HintLine(run.screen, run.catalogue.SatName[index] + " ");

  for (int64_t step = 0;; ++step) {
    shared::Spinner(run.screen);
    const shared::JulianDate t = StepTime(p, step);
    const Propagation now = PropagateSatellite(sat, t);
    if (!now.ok()) {
      NoteStop(run, index, now, refused);
      break;
    }
    const shared::Vector& r = now.state.position_km;
    const bool eclipsed = InEarthShadow(t, r).eclipsed;
    if (p.output == OutputType::kEciPositionVelocity) {
      WriteEciRecord(file, run.writer, t, r, now.state.velocity_km_s, eclipsed);
    } else {
      WriteLlaRecord(file, run.writer, t, GeodeticPosition(r, t), eclipsed);
    }
    if (step >= p.last_step) break;
  }
  file.Close();
}

// Types 3 and 4, one site's block of a satellite's file.
void WriteObserverBlock(TrackerRun& run, int index, Satellite& sat, ObserverSite& site,
                        bool first_site) {
  const RunParameters& p = run.params;
  const bool refused =
      PrepareSatellite(run.catalogue, index, sat, kNoMessages) != ModelFault::kNone;
  shared::HintLine(run.screen, site.name + " / " + run.catalogue.SatName[index] + " ");
  const std::string name = OutputFileName(OutputPrefix(p.output, p.visible_passes), sat.elements);
  const bool fresh = first_site && run.created.insert(name).second;
  TextWriter file(run.files(), run.paths.OutputPrefix() + name,
                  fresh ? TextWriter::Mode::kCreate : TextWriter::Mode::kAppend);

  const bool look_angles = p.output == OutputType::kLookAngles;
  for (int64_t step = 0;; ++step) {
    shared::Spinner(run.screen);
    const shared::JulianDate t = StepTime(p, step);
    const Propagation now = PropagateSatellite(sat, t);
    if (!now.ok()) {
      // The open pass ends where the model stops.
      if (look_angles) {
        WriteLookRecord(file, run.writer, t, LookSet{}, site.name, false);
      } else {
        WriteRaDecRecord(file, run.writer, t, RaDecSet{}, site.name, false);
      }
      NoteStop(run, index, now, refused);
      break;
    }
    const shared::Vector& r = now.state.position_km;
    const shared::Vector& v = now.state.velocity_km_s;
    if (look_angles) {
      const LookSet look = LookAngles(r, v, site, t);
      const bool visible = look.above_horizon && (!p.visible_passes || LitInDarkSky(p, site, t, r));
      WriteLookRecord(file, run.writer, t, look, site.name, visible);
    } else {
      const RaDecSet radec = TopocentricRaDec(r, v, site, t);
      const bool visible =
          radec.above_horizon && (!p.visible_passes || LitInDarkSky(p, site, t, r));
      WriteRaDecRecord(file, run.writer, t, radec, site.name, visible);
    }
    if (step >= p.last_step) break;
  }
  EndPass(file, look_angles ? run.writer.LookPassOpen : run.writer.RaDecPassOpen);
  file.Close();
}

void WriteOutputFiles(TrackerRun& run) {
  const RunParameters& p = run.params;
  const Catalogue& c = run.catalogue;
  auto sat = std::make_unique<Satellite>();

  if (!IsObserverOutput(p.output)) {
    for (int i = 1; i <= c.SetCount; ++i) {
      if (!c.Selected[i]) continue;
      *sat = Satellite{};
      WriteGeocentricFile(run, i, *sat);
    }
    return;
  }

  // Every site is read (and checked) before the first file is written.
  std::vector<ObserverSite> sites =
      ReadSiteFile(run.files(), run.paths.InputPrefix() + p.observer_file_name);
  bool first_site = true;
  for (ObserverSite& site : sites) {
    for (int i = 1; i <= c.SetCount; ++i) {
      if (!c.Selected[i]) continue;
      *sat = Satellite{};
      WriteObserverBlock(run, i, *sat, site, first_site);
    }
    first_site = false;
  }
}

}  // namespace orbwatch
