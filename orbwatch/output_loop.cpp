// The output loop: every selected satellite stepped from the start to the stop time, one record
// (or one visible row) a step, one file per output name; the files written on worker threads
// while the main thread keeps the screen and puts finished files in place.
#include "orbwatch/output_loop.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "orbwatch/observer_site.hpp"
#include "orbwatch/pass_output.hpp"
#include "orbwatch/sun_and_shadow.hpp"
#include "platform/files.hpp"

namespace orbwatch {

namespace {

using models::ModelFault;
using models::Propagation;
using models::Satellite;

// Power's message cannot arise from a set the models accept; nothing to show.
const shared::MessageHook kNoMessages{};

constexpr int64_t kNoKey = INT64_MAX;  // after every block
constexpr int64_t kKeysPerSite = kMaxSets + 1;
constexpr auto kScreenInterval = std::chrono::milliseconds(30);

struct Block {
  int site = 0;  // 0-based; always 0 for one block per entry
  int index = 0;
  int64_t key = 0;
};

// One output file and its blocks in file order (so in key order).
struct FileJob {
  std::string dos_path, host_path;
  std::vector<int> entries;
  std::vector<Block> blocks;
  platform::ReplacingWriter file;
  std::vector<StoppedSatellite> stopped;
  // The key of the first block not yet written; kNoKey once the file is complete, so every block
  // before the smallest next_key of all files is written.
  std::atomic<int64_t> next_key{0};

  int64_t last_key() const { return blocks.back().key; }
};

using Jobs = std::vector<std::unique_ptr<FileJob>>;

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The files of the run in the order of their first entries. Names that differ only in case
// are one file, as on the machine the names were made for.
Jobs PlanFiles(const TrackerRun& run, int block_sites) {
  const RunParameters& p = run.params;
  const Catalogue& c = run.catalogue;
  const std::string prefix = run.paths.OutputPrefix();
  const platform::DirectoryNames names(run.screen.platform.files, prefix);
  Jobs jobs;
  std::map<std::string, FileJob*> by_name;
  for (int i = 1; i <= c.SetCount; ++i) {
    if (!c.Selected[i]) continue;
    models::ModelElements elements;
    models::ReadModelElements(c.Line1[i], c.Line2[i], kNoMessages, elements);
    const std::string name = OutputFileName(OutputPrefix(p.output, p.visible_passes), elements);
    FileJob*& job = by_name[Upper(name)];
    if (job == nullptr) {
      jobs.push_back(std::make_unique<FileJob>());
      job = jobs.back().get();
      job->dos_path = prefix + name;
      job->host_path = names.HostPath(name);
    }
    job->entries.push_back(i);
  }
  for (auto& job : jobs) {
    for (int s = 0; s < block_sites; ++s) {
      for (int i : job->entries) job->blocks.push_back({s, i, s * kKeysPerSite + i});
    }
    job->next_key = job->blocks.front().key;
  }
  return jobs;
}

// Whether a file has one block per site and entry (sites outermost), not one per entry.
bool BlocksPerSite(OutputType type) {
  return IsObserverOutput(type) && type != OutputType::kPassSummary;
}

StepNeeds NeedsOf(const RunParameters& p) {
  StepNeeds n;
  if (p.output == OutputType::kPassSummary) return n;  // the pass search keeps its own grid
  if (!IsObserverOutput(p.output)) {
    n.sun = true;
    n.sidereal = p.output == OutputType::kLatitudeLongitudeAltitude;
  } else {
    n.sites = true;
    n.sun = n.dark = p.visible_passes;
  }
  return n;
}

// What the workers and the main thread share while the files are written.
struct Workshop {
  const TrackerRun& run;
  const std::vector<ObserverSite>& sites;
  TimeSteps& steps;
  Jobs& jobs;
  std::atomic<size_t> next_job{0};
  // No block at or after this key is begun: the earliest failure so far.
  std::atomic<int64_t> stop_key{kNoKey};
  std::atomic<int64_t> steps_done{0};
  std::vector<std::atomic<int64_t>> working;  // per worker: its block's key, kNoKey when idle

  std::mutex mutex;
  std::condition_variable wake;
  int running = 0;             // workers not yet ended
  uint64_t events = 0;         // failures and workers ended, for the main thread
  std::exception_ptr failure;  // that of the earliest failing block
  int64_t failure_key = kNoKey;

  // Files are put in place by one thread at a time, in the order of their last blocks.
  std::mutex publishing;
  std::vector<FileJob*> by_last;
  size_t next_publish = 0;

  Workshop(const TrackerRun& r, const std::vector<ObserverSite>& s, TimeSteps& t, Jobs& j,
           int workers)
      : run(r), sites(s), steps(t), jobs(j), working(static_cast<size_t>(workers)) {
    for (auto& w : working) w = kNoKey;
    for (auto& job : jobs) by_last.push_back(job.get());
    std::sort(by_last.begin(), by_last.end(),
              [](const FileJob* a, const FileJob* b) { return a->last_key() < b->last_key(); });
  }

  void Fail(int64_t key, std::exception_ptr e) {
    std::lock_guard<std::mutex> lock(mutex);
    if (key < failure_key) {
      failure_key = key;
      failure = std::move(e);
    }
    if (key < stop_key) stop_key = key;
    ++events;
    wake.notify_all();
  }
};

// Puts in place every complete file all of whose blocks come before the earliest block not yet
// written and before any failure, in the order of their last blocks (any thread may, one at a
// time; `wait` false gives way to one that is at it). Removes the earlier files they replace
// once the lock is given up, as that is the slow part.
void PublishReady(Workshop& w, bool wait) {
  std::vector<std::string> earlier;
  {
    std::unique_lock<std::mutex> lock(w.publishing, std::defer_lock);
    if (wait) {
      lock.lock();
    } else if (!lock.try_lock()) {
      return;
    }
    int64_t frontier = w.stop_key;
    for (const auto& job : w.jobs) frontier = std::min<int64_t>(frontier, job->next_key);
    for (; w.next_publish < w.by_last.size(); ++w.next_publish) {
      FileJob& job = *w.by_last[w.next_publish];
      if (job.last_key() >= frontier || job.last_key() >= w.stop_key) break;
      try {
        earlier.push_back(job.file.Publish(true));
      } catch (...) {
        w.Fail(job.last_key(), std::current_exception());
        break;
      }
    }
  }
  for (const std::string& path : earlier) platform::RemoveHostFile(path);
}

void WriteBlock(BlockContext& c, const Block& b) {
  c.sat = Satellite{};
  if (c.params.output == OutputType::kPassSummary) {
    WritePassBlock(c, b.index);
  } else if (IsObserverOutput(c.params.output)) {
    WriteObserverBlock(c, b.index, b.site);
  } else {
    WriteGeocentricBlock(c, b.index);
  }
}

void WriteFile(Workshop& w, FileJob& job, int worker, Satellite& sat, std::string& text,
               std::vector<Propagation>& states) {
  int64_t key = job.blocks.front().key;
  try {
    if (key >= w.stop_key) return;
    w.working[static_cast<size_t>(worker)] = key;
    job.file.Open(job.host_path, job.dos_path);
    text.clear();
    BlockContext c{w.run.params, w.run.catalogue, w.sites,     w.steps,     job.file, text,
                   sat,          states,          job.stopped, w.steps_done};
    for (const Block& b : job.blocks) {
      key = b.key;
      job.next_key = key;  // before the test below: an abandoned block stays unwritten
      if (key >= w.stop_key) {
        job.file.Discard();  // it could not be complete
        return;
      }
      w.working[static_cast<size_t>(worker)] = key;
      WriteBlock(c, b);
    }
    job.file.Write(text);
    job.file.Finish();
    job.next_key = kNoKey;
  } catch (...) {
    job.file.Discard();
    w.Fail(key, std::current_exception());
  }
}

void Work(Workshop& w, int worker) {
  auto sat = std::make_unique<Satellite>();
  std::vector<Propagation> states;
  std::string text;  // one buffer for all the worker's files: its pages stay in use
  text.reserve(platform::ReplacingWriter::kBlockBytes * 2);
  for (;;) {
    const size_t j = w.next_job++;
    if (j >= w.jobs.size()) break;
    WriteFile(w, *w.jobs[j], worker, *sat, text, states);
    w.working[static_cast<size_t>(worker)] = kNoKey;
    PublishReady(w, false);
  }
  std::lock_guard<std::mutex> lock(w.mutex);
  --w.running;
  ++w.events;
  w.wake.notify_all();
}

// The main thread's side: the status line shows the earliest block being written and the
// spinner turns while steps are done.
class Foreman {
 public:
  Foreman(TrackerRun& run, Workshop& w) : run_(run), w_(w) {}

  void ShowProgress() {
    int64_t key = kNoKey;
    for (const auto& k : w_.working) key = std::min<int64_t>(key, k);
    if (key != kNoKey && key != shown_key_) {
      shown_key_ = key;
      const Catalogue& c = run_.catalogue;
      const auto index = static_cast<size_t>(key % kKeysPerSite);
      std::string text = c.SatName[index] + " ";
      if (BlocksPerSite(run_.params.output)) {
        text = w_.sites[static_cast<size_t>(key / kKeysPerSite)].name + " / " + text;
      }
      shared::HintLine(run_.screen, text);
    }
    const int64_t done = w_.steps_done;
    if (done != spun_) {
      spun_ = done;
      shared::Spinner(run_.screen);
    }
  }

 private:
  TrackerRun& run_;
  Workshop& w_;
  int64_t shown_key_ = -1;
  int64_t spun_ = 0;
};

void WriteFiles(TrackerRun& run, const std::vector<ObserverSite>& sites, int block_sites) {
  Jobs jobs = PlanFiles(run, block_sites);
  if (jobs.empty()) return;
  TimeSteps steps(run.params, sites, NeedsOf(run.params));
  const int workers = std::clamp(run.screen.platform.threads, 1, static_cast<int>(jobs.size()));
  Workshop w(run, sites, steps, jobs, workers);
  Foreman foreman(run, w);
  std::vector<std::thread> threads;
  {
    // Should the main thread fail, the workers stop at their next block and are joined.
    struct Joiner {
      Workshop& w;
      std::vector<std::thread>& threads;
      ~Joiner() {
        w.stop_key = -1;
        for (std::thread& t : threads) t.join();
      }
    } joiner{w, threads};
    w.running = workers;
    for (int k = 0; k < workers; ++k) threads.emplace_back(Work, std::ref(w), k);
    uint64_t seen = 0;
    for (bool ended = false; !ended;) {
      {
        std::unique_lock<std::mutex> lock(w.mutex);
        w.wake.wait_for(lock, kScreenInterval, [&] { return w.events != seen; });
        seen = w.events;
        ended = w.running == 0;
      }
      foreman.ShowProgress();
      PublishReady(w, true);
    }
    for (std::thread& t : threads) t.join();
    threads.clear();
  }
  PublishReady(w, true);

  for (auto& job : jobs) {
    run.stopped.insert(run.stopped.end(), job->stopped.begin(), job->stopped.end());
  }
  std::sort(run.stopped.begin(), run.stopped.end(),
            [](const StoppedSatellite& a, const StoppedSatellite& b) { return a.index < b.index; });
  if (w.failure) std::rethrow_exception(w.failure);
}

// Whether the satellite at `r` can be seen from the site at step k of the window: lit by the
// sun while the sun stands below the twilight limit there (asked only above the horizon).
bool LitInDarkSky(const StepWindow& window, int site, int k, const shared::Vector& r) {
  return window.dark[static_cast<size_t>(site)][static_cast<size_t>(k)] != 0 &&
         !Eclipsed(r, window.sun[static_cast<size_t>(k)]);
}

}  // namespace

void NoteStop(BlockContext& c, int index, const Propagation& p, bool refused) {
  const auto same = [index](const StoppedSatellite& s) { return s.index == index; };
  if (std::any_of(c.stopped.begin(), c.stopped.end(), same)) return;  // a later site
  c.stopped.push_back({index, p.fault, refused, p.time_jd});
}

namespace {

// Hands each step of the run, with the satellite's state there, to `step(window, k, state)`,
// which returns false where the model has stopped; the states come several at a time (for a
// near-earth satellite computed side by side). Returns false when the model stopped.
template <typename Step>
bool ForEachStep(BlockContext& c, const Step& step) {
  constexpr int kAtOnce = kStatesAtOnce;
  c.states.resize(kAtOnce);
  for (int64_t first = 0; first < c.steps.count();) {
    const std::shared_ptr<const StepWindow> window = c.steps.WindowOf(first);
    const StepWindow& w = *window;
    for (int k0 = 0; k0 < w.count; k0 += kAtOnce) {
      const size_t n = static_cast<size_t>(std::min(kAtOnce, w.count - k0));
      const size_t filled = models::PropagateSatelliteAt(c.sat, &w.time_jd[static_cast<size_t>(k0)],
                                                         n, c.states.data());
      for (size_t j = 0; j < filled; ++j) {
        if (!step(w, k0 + static_cast<int>(j), c.states[j])) {
          c.steps_done += k0 + static_cast<int>(j);
          return false;
        }
      }
    }
    first += w.count;
    c.steps_done += w.count;
  }
  return true;
}

}  // namespace

// Types 1 and 2.
void WriteGeocentricBlock(BlockContext& c, int index) {
  const RunParameters& p = c.params;
  const bool refused =
      PrepareSatellite(c.catalogue, index, c.sat, kNoMessages) != ModelFault::kNone;
  const bool eci = p.output == OutputType::kEciPositionVelocity;
  std::string& text = c.text;
  ForEachStep(c, [&](const StepWindow& w, int k, const Propagation& now) {
    if (!now.ok()) {
      NoteStop(c, index, now, refused);
      return false;
    }
    const shared::Vector& r = now.state.position_km;
    const bool eclipsed = Eclipsed(r, w.sun[static_cast<size_t>(k)]);
    if (eci) {
      WriteEciRecord(text, w.Stamp(k), r, now.state.velocity_km_s, eclipsed);
    } else {
      // The point had the quick way, unless the text could tell the two ways apart.
      const double theta = w.theta_g_rad[static_cast<size_t>(k)];
      GeodeticSet near;
      GeodeticBounds bounds;
      if (!NearGeodeticPosition(r, theta, near, bounds) ||
          !WriteLlaRecordWithin(text, w.Stamp(k), near, bounds, eclipsed)) {
        WriteLlaRecord(text, w.Stamp(k), GeodeticPositionAt(r, theta), eclipsed);
      }
    }
    c.file.WriteIfFull(text);
    return true;
  });
}

// Types 3 and 4, one site's block of a satellite's file.
void WriteObserverBlock(BlockContext& c, int index, int site) {
  const RunParameters& p = c.params;
  const bool refused =
      PrepareSatellite(c.catalogue, index, c.sat, kNoMessages) != ModelFault::kNone;
  const std::string& site_name = c.sites[static_cast<size_t>(site)].name;
  const bool look_angles = p.output == OutputType::kLookAngles;
  RecordWriter writer;
  std::string& text = c.text;
  ForEachStep(c, [&](const StepWindow& w, int k, const Propagation& now) {
    const std::string_view stamp = w.Stamp(k);
    if (!now.ok()) {
      // The open pass ends where the model stops.
      if (look_angles) {
        WriteLookRecord(text, writer, stamp, LookSet{}, site_name, false);
      } else {
        WriteRaDecRecord(text, writer, stamp, RaDecSet{}, site_name, false);
      }
      NoteStop(c, index, now, refused);
      return false;
    }
    const shared::Vector& r = now.state.position_km;
    const shared::Vector& v = now.state.velocity_km_s;
    const SiteAt& here = w.site[static_cast<size_t>(site)][static_cast<size_t>(k)];
    // Most steps are settled without the look angles: a dark sky is asked for first (it is the
    // same for all satellites), then whether the satellite is far below the horizon.
    const bool may_show =
        (!p.visible_passes || w.dark[static_cast<size_t>(site)][static_cast<size_t>(k)] != 0) &&
        !FarBelowHorizon(r, here);
    if (look_angles) {
      LookSet look;
      bool visible = false;
      if (may_show) {
        look = LookAnglesAt(r, v, here);
        visible = look.above_horizon && (!p.visible_passes || LitInDarkSky(w, site, k, r));
      }
      WriteLookRecord(text, writer, stamp, look, site_name, visible);
    } else {
      RaDecSet radec;
      bool visible = false;
      if (may_show) {
        radec = TopocentricRaDecAt(r, v, here);
        visible = radec.above_horizon && (!p.visible_passes || LitInDarkSky(w, site, k, r));
      }
      WriteRaDecRecord(text, writer, stamp, radec, site_name, visible);
    }
    c.file.WriteIfFull(text);
    return true;
  });
  EndPass(text, look_angles ? writer.LookPassOpen : writer.RaDecPassOpen);
}

void WriteOutputFiles(TrackerRun& run) {
  const RunParameters& p = run.params;
  if (!IsObserverOutput(p.output)) {
    WriteOutputFilesFor(run, {});
    return;
  }
  // Every site is read (and checked) before the first file is written.
  WriteOutputFilesFor(run,
                      ReadSiteFile(run.files(), run.paths.InputPrefix() + p.observer_file_name));
}

void WriteOutputFilesFor(TrackerRun& run, const std::vector<ObserverSite>& sites) {
  WriteFiles(run, sites, BlocksPerSite(run.params.output) ? static_cast<int>(sites.size()) : 1);
}

}  // namespace orbwatch
