// The tracker's output loop: propagation, shadow (and sun) tests, geometry and record writing,
// one satellite's file at a time, as the run does it. Files go to a scratch directory.
// Counters: records (written lines) and steps per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "orbwatch/tracker_run.hpp"
#include "platform/platform.hpp"

namespace {

namespace fs = std::filesystem;
using namespace orbwatch;
using models::Satellite;

// Real sets of 2026 November: a low, a middle and a high orbit and a geostationary one.
constexpr const char* kSets[][3] = {
    {"ISS (ZARYA)", "1 25544U 98067A   26329.13827942  .00005490  00000+0  10559-3 0  9998",
     "2 25544  51.6318 223.5847 0007441  62.8824 297.2922 15.49581740596707"},
    {"OSCAR 7 (AO-7)", "1 07530U 74089B   26328.55633844 -.00000040  00000+0  41371-4 0  9996",
     "2 07530 101.9864 343.4523 0012238 184.2864 327.4930 12.53700728380610"},
    {"JAS-2 (FO-29)", "1 24278U 96046B   26328.74769529 -.00000031  00000+0  11237-4 0  9993",
     "2 24278  98.5088 165.7063 0348795  11.7312 349.1441 13.53289519510167"},
    {"ES'HAIL 2", "1 43700U 18090A   26329.41103604  .00000160  00000+0  00000+0 0  9998",
     "2 43700   0.0164 279.5023 0001964   3.0940 315.5310  1.00269280 29299"},
};

// Members are initialised in the order they stand, so old notes the working directory before the
// constructor body changes it, and p exists before run is built on it. They are destroyed in
// reverse, so run goes before the platform it refers to. The process id in the directory name
// keeps two benchmark processes running at once out of each other's files.
struct Rig {
  fs::path dir = fs::temp_directory_path() / ("bench_orbwatch_" + std::to_string(getpid()));
  fs::path old = fs::current_path();
  std::unique_ptr<platform::Platform> p = platform::Platform::Headless();
  std::unique_ptr<TrackerRun> run = std::make_unique<TrackerRun>(*p);
  ObserverSite site;

  Rig(OutputType type, bool visible) {
    fs::create_directories(dir);
    fs::current_path(dir);
    Catalogue& c = run->catalogue;
    c.SetCount = 4;
    // Catalogue slots count from 1 and kSets from 0, so slot 1 takes kSets[0] and slot 4 takes
    // kSets[3].
    for (int i = 1; i <= 4; ++i) {
      c.SatName[i] = kSets[i - 1][0];
      c.Line1[i] = kSets[i - 1][1];
      c.Line2[i] = kSets[i - 1][2];
      c.Selected[i] = true;
    }
    RunParameters& r = run->params;
    r.output = type;
    r.visible_passes = visible;
    r.twilight_limit_rad = kCivilLimit_rad;
    r.start_jd = 2461369.5;      // 2026 November 25, 0h UT
    r.stop_jd = r.start_jd + 1;  // one day
    r.step_days = 1.0 / 1440;    // 1-minute steps: 1441 records a satellite
    // This is the index of the last step, not a count: steps 0 to 1440 include both midnights,
    // hence 1441 records.
    r.last_step = 1440;
    // The name is padded with blanks to 25 characters: 20 of text and 5 blanks.
    site.name = "Greenwich Royal Obs.     ";
    site.latitude_rad = shared::Radians(51.4779);
    // Longitude is counted eastward from 0 to 360 degrees, so 0.0015 degrees west becomes
    // 359.9985.
    site.east_longitude_rad = shared::Radians(359.9985);
    site.altitude_km = 0.046;
  }
  // The working directory is put back first, so that the process is not left standing in a
  // directory that has just been removed.
  ~Rig() {
    fs::current_path(old);
    fs::remove_all(dir);
  }
  int64_t Lines() const {
    int64_t n = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
      // Binary mode leaves the bytes as they are, and the count is of newline characters, so a
      // last line without one would not be counted.
      std::ifstream in(e.path(), std::ios::binary);
      n += std::count(std::istreambuf_iterator<char>(in), {}, '\n');
    }
    return n;
  }
};

void Geocentric(benchmark::State& state, OutputType type) {
  Rig rig(type, true);
  int64_t steps = 0;
  for (auto _ : state) {
    for (int i = 1; i <= 4; ++i) {
      Satellite sat;
      WriteGeocentricFile(*rig.run, i, sat);
    }
    // This is added up from the fixed step count, 4 * 1441 = 5764 for each iteration, so that no
    // file has to be read back inside the timed loop.
    steps += 4 * 1441;
  }
  state.counters["records"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}

void Observer(benchmark::State& state, OutputType type, bool visible) {
  Rig rig(type, visible);
  int64_t steps = 0;
  for (auto _ : state) {
    for (int i = 1; i <= 4; ++i) {
      Satellite sat;
      WriteObserverBlock(*rig.run, i, sat, rig.site, true);
    }
    steps += 4 * 1441;
  }
  // The files are read back after the timed loop, so this costs the measurement nothing. The
  // result is a plain count of what the directory holds at the end, while the steps counter is
  // divided by the measured time.
  const double per_run_lines = static_cast<double>(rig.Lines());
  state.counters["steps"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
  state.counters["lines_a_day"] = per_run_lines;
}

void BM_EciRecords(benchmark::State& s) { Geocentric(s, OutputType::kEciPositionVelocity); }
void BM_LatLonAltRecords(benchmark::State& s) {
  Geocentric(s, OutputType::kLatitudeLongitudeAltitude);
}
void BM_LookAnglesVisiblePasses(benchmark::State& s) { Observer(s, OutputType::kLookAngles, true); }
void BM_LookAnglesAllPasses(benchmark::State& s) { Observer(s, OutputType::kLookAngles, false); }
void BM_RaDecVisiblePasses(benchmark::State& s) {
  Observer(s, OutputType::kRightAscensionDeclination, true);
}

BENCHMARK(BM_EciRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LatLonAltRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookAnglesVisiblePasses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookAnglesAllPasses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaDecVisiblePasses)->Unit(benchmark::kMillisecond);

}  // namespace
