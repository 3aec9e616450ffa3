// The tracker's pass summary: the pass search, the visible time and the lines, one satellite's
// file at a time, as the run does it, on one thread (/1) and on all the machine's cores (/0).
// Files go to a scratch directory.
//   BM_PassSummaryStandardDay   the 250-set standard workload (the 156 sets of the sample files,
//                               then the first 94 again), one site, one day at 1-minute steps
//   BM_PassSummaryAmateurWeek   the 40 amateur sets, 10 sites, a week at 1-minute steps
// Counters: passes (lines written) per run, satellite-site-days per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "models/tests/data_files.hpp"
#include "orbwatch/pass_output.hpp"
#include "orbwatch/tracker_run.hpp"
#include "platform/platform.hpp"

namespace {

namespace fs = std::filesystem;
using namespace orbwatch;

constexpr shared::JulianDate kNov25Jd = 2461369.5;  // 2026 November 25, 0h UT

struct Place {
  const char* name;
  double latitude_deg, east_longitude_deg, altitude_m;
};
constexpr Place kPlaces[] = {
    {"Greenwich Royal Obs.", 51.4779, -0.0015, 46},
    {"New York", 40.7128, -74.006, 10},
    {"Tokyo", 35.6762, 139.6503, 40},
    {"Sydney", -33.8688, 151.2093, 58},
    {"Johannesburg", -26.2041, 28.0473, 1753},
    {"Sao Paulo", -23.5505, -46.6333, 760},
    {"Moscow", 55.7558, 37.6173, 156},
    {"Reykjavik", 64.1466, -21.9426, 20},
    {"Mauna Kea", 19.8207, -155.4681, 4205},
    {"Singapore", 1.3521, 103.8198, 15},
};

struct Rig {
  fs::path dir = fs::temp_directory_path() / ("bench_passes_" + std::to_string(getpid()));
  fs::path old = fs::current_path();
  std::unique_ptr<platform::Platform> p = platform::Platform::Headless();
  std::unique_ptr<TrackerRun> run = std::make_unique<TrackerRun>(*p);
  std::vector<ObserverSite> sites;

  Rig(const std::vector<std::string>& files, int sets, int site_count, double days) {
    fs::create_directories(dir);
    fs::current_path(dir);
    Catalogue& c = run->catalogue;
    std::vector<models::test::DataFile> data;
    for (const std::string& f : files) data.push_back(models::test::LoadDataFile(f));
    for (int n = 0; n < sets; ++n) {
      // The sets of the files in turn, and from the first again when they run out.
      int k = n, file = 0;
      for (int round = 0; k >= data[file].SetCount; ++round) {
        k -= data[file].SetCount;
        file = (file + 1) % static_cast<int>(data.size());
      }
      const int i = n + 1;
      c.SatName[i] = data[file].SatName[k + 1];
      c.Line1[i] = data[file].Line1[k + 1];
      c.Line2[i] = data[file].Line2[k + 1];
      c.Selected[i] = true;
    }
    c.SetCount = static_cast<int16_t>(sets);
    RunParameters& r = run->params;
    r.output = OutputType::kPassSummary;
    r.visible_passes = false;
    r.start_jd = kNov25Jd;
    r.stop_jd = kNov25Jd + days;
    r.step_days = 1.0 / 1440;
    for (int s = 0; s < site_count; ++s) {
      const Place& place = kPlaces[s];
      ObserverSite site;
      site.name = place.name;
      site.name.resize(25, ' ');
      site.latitude_rad = shared::Radians(place.latitude_deg);
      site.east_longitude_rad = shared::Radians(std::fmod(place.east_longitude_deg + 360, 360));
      site.altitude_km = place.altitude_m / 1000;
      sites.push_back(site);
    }
  }
  ~Rig() {
    fs::current_path(old);
    fs::remove_all(dir);
  }
  int64_t Lines() const {
    int64_t n = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
      std::ifstream in(e.path(), std::ios::binary);
      n += std::count(std::istreambuf_iterator<char>(in), {}, '\n');
    }
    return n;
  }
};

// state.range(0): the threads, 0 for the machine's cores.
void PassSummary(benchmark::State& state, Rig& rig, double days) {
  const auto threads = static_cast<int>(state.range(0));
  rig.p->threads = threads > 0 ? threads : platform::MachineThreads();
  state.SetLabel(std::to_string(rig.p->threads) + (rig.p->threads == 1 ? " thread" : " threads"));
  for (auto _ : state) {
    rig.run->stopped.clear();
    WriteOutputFilesFor(*rig.run, rig.sites);
  }
  const double per_run = rig.run->catalogue.SetCount * static_cast<double>(rig.sites.size()) * days;
  state.counters["passes"] = static_cast<double>(rig.Lines());
  state.counters["sat_site_days"] = benchmark::Counter(
      per_run * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PassSummaryStandardDay(benchmark::State& state) {
  Rig rig({"amateur.tle", "weather.tle", "geo.tle", "misc.tle"}, 250, 1, 1);
  PassSummary(state, rig, 1);
}

void BM_PassSummaryAmateurWeek(benchmark::State& state) {
  Rig rig({"amateur.tle"}, 40, 10, 7);
  PassSummary(state, rig, 7);
}

BENCHMARK(BM_PassSummaryStandardDay)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_PassSummaryAmateurWeek)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
