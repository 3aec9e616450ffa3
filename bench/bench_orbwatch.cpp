// The tracker's output stage on the standard workload: 250 sets (the 156 real sets of the four
// sample files, then the first 94 of them again, so 94 files hold two sets) over one day at
// one-minute steps, every output type, through WriteOutputFiles into a scratch directory that is
// emptied before each run (BM_EciRerun: holding the previous run's files), on one thread (/1)
// and on all the machine's cores (/0). Counters: records (lines written) and steps (model calls)
// a second, wall time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "orbwatch/tracker_run.hpp"
#include "platform/platform.hpp"

namespace {

namespace fs = std::filesystem;
using namespace orbwatch;

constexpr int kRealSets = 156;
constexpr int kWorkloadSets = 250;
constexpr int64_t kStepsPerSet = 1441;  // one day at one-minute steps, both ends

struct Workload {
  fs::path dir = fs::temp_directory_path() / ("bench_orbwatch_" + std::to_string(getpid()));
  fs::path old = fs::current_path();
  std::unique_ptr<platform::Platform> p = platform::Platform::Headless();
  std::unique_ptr<TrackerRun> run = std::make_unique<TrackerRun>(*p);

  Workload(OutputType type, bool visible) {
    fs::remove_all(dir);
    fs::create_directories(dir / "OUT");
    std::ofstream(dir / "SITE.OBS", std::ios::binary)
        << "Greenwich Royal Obs.     51.4779 -0.0015 46\r\n";
    LoadSets();
    fs::current_path(dir);
    run->paths.output_directory = "OUT\\";
    RunParameters& r = run->params;
    r.output = type;
    r.visible_passes = visible;
    r.twilight_limit_rad = kCivilLimit_rad;
    r.observer_file_name = "SITE.OBS";
    r.start_jd = 2461369.5;      // 2026 November 25, 0h UT
    r.stop_jd = r.start_jd + 1;  // one day
    r.step_days = 1.0 / 1440;
    r.last_step = kStepsPerSet - 1;
  }
  ~Workload() {
    fs::current_path(old);
    fs::remove_all(dir);
  }

  void LoadSets() {
    Catalogue& c = run->catalogue;
    Catalogue part;
    const std::string data = std::string(ORBKIT_SOURCE_DIR) + "/shared/tests/data/";
    int n = 0;
    for (const char* file : {"amateur.tle", "weather.tle", "geo.tle", "misc.tle"}) {
      const int count = LoadCatalogue(p->files, data, file, part);
      for (int i = 1; i <= count; ++i) {
        ++n;
        c.SatName[n] = part.SatName[i];
        c.Line1[n] = part.Line1[i];
        c.Line2[n] = part.Line2[i];
      }
    }
    if (n != kRealSets) throw std::runtime_error("the sample files changed");
    for (int i = kRealSets + 1; i <= kWorkloadSets; ++i) {
      c.SatName[i] = c.SatName[i - kRealSets];
      c.Line1[i] = c.Line1[i - kRealSets];
      c.Line2[i] = c.Line2[i - kRealSets];
    }
    c.SetCount = kWorkloadSets;
    for (int i = 1; i <= kWorkloadSets; ++i) c.Selected[i] = true;
  }

  void EmptyOutput() {
    for (const auto& e : fs::directory_iterator(dir / "OUT")) fs::remove(e.path());
  }

  void Once() {
    run->stopped.clear();
    WriteOutputFiles(*run);
  }

  int64_t Lines() const {
    int64_t n = 0;
    for (const auto& e : fs::directory_iterator(dir / "OUT")) {
      std::ifstream in(e.path(), std::ios::binary);
      n += std::count(std::istreambuf_iterator<char>(in), {}, '\n');
    }
    return n;
  }
};

// state.range(0): the threads, 0 for the machine's cores.
void RunWorkload(benchmark::State& state, OutputType type, bool visible, bool rerun) {
  Workload w(type, visible);
  const auto threads = static_cast<int>(state.range(0));
  w.p->threads = threads > 0 ? threads : platform::MachineThreads();
  state.SetLabel(std::to_string(w.p->threads) + (w.p->threads == 1 ? " thread" : " threads"));
  if (rerun) w.Once();
  for (auto _ : state) {
    if (!rerun) {
      state.PauseTiming();
      w.EmptyOutput();
      state.ResumeTiming();
    }
    w.Once();
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["records"] =
      benchmark::Counter(runs * static_cast<double>(w.Lines()), benchmark::Counter::kIsRate);
  state.counters["steps"] =
      benchmark::Counter(runs * kWorkloadSets * kStepsPerSet, benchmark::Counter::kIsRate);
  state.counters["files"] = static_cast<double>(
      std::distance(fs::directory_iterator(w.dir / "OUT"), fs::directory_iterator{}));
}

// The floor under every output type: the workload's propagations alone, on one thread, as the
// run makes them (several steps of a satellite at once where the machine allows).
void BM_PropagationOnly(benchmark::State& state) {
  Workload w(OutputType::kEciPositionVelocity, true);
  const RunParameters& p = w.run->params;
  auto sat = std::make_unique<models::Satellite>();
  std::vector<shared::JulianDate> times;
  for (int64_t k = 0; k <= p.last_step; ++k) times.push_back(StepTime(p, k));
  std::vector<models::Propagation> states(times.size());
  int64_t steps = 0;
  for (auto _ : state) {
    for (int i = 1; i <= kWorkloadSets; ++i) {
      *sat = models::Satellite{};
      PrepareSatellite(w.run->catalogue, i, *sat, {});
      const size_t n =
          models::PropagateSatelliteAt(*sat, times.data(), times.size(), states.data());
      benchmark::DoNotOptimize(states.data());
      steps += static_cast<int64_t>(n);
    }
  }
  state.counters["steps"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}

void BM_Eci(benchmark::State& s) { RunWorkload(s, OutputType::kEciPositionVelocity, true, false); }
void BM_Lla(benchmark::State& s) {
  RunWorkload(s, OutputType::kLatitudeLongitudeAltitude, true, false);
}
void BM_LookAnglesAllPasses(benchmark::State& s) {
  RunWorkload(s, OutputType::kLookAngles, false, false);
}
void BM_LookAnglesVisiblePasses(benchmark::State& s) {
  RunWorkload(s, OutputType::kLookAngles, true, false);
}
void BM_RaDecAllPasses(benchmark::State& s) {
  RunWorkload(s, OutputType::kRightAscensionDeclination, false, false);
}
void BM_RaDecVisiblePasses(benchmark::State& s) {
  RunWorkload(s, OutputType::kRightAscensionDeclination, true, false);
}
void BM_EciRerun(benchmark::State& s) {
  RunWorkload(s, OutputType::kEciPositionVelocity, true, true);
}

BENCHMARK(BM_PropagationOnly)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_Eci)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_EciRerun)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_Lla)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_LookAnglesAllPasses)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_LookAnglesVisiblePasses)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_RaDecAllPasses)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_RaDecVisiblePasses)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
