// Propagation of the real element sets of the sample files: near-earth (SGP4) and deep-space
// (SDP4) satellites stepped through time as the tracker's run steps them, and the preparation.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "models/satellite.hpp"
#include "models/sgp4.hpp"
#include "models/tests/data_files.hpp"

namespace {

using models::Satellite;

struct Line {
  std::string line1, line2;
};

// The sets of the four real sample files, near-earth or deep-space ones.
std::vector<Line> SampleSets(bool deep_space) {
  std::vector<Line> sets;
  for (const char* file : {"amateur.tle", "weather.tle", "geo.tle", "misc.tle"}) {
    const models::test::DataFile c = models::test::LoadDataFile(file);
    for (int i = 1; i <= c.SetCount; ++i) {
      Satellite sat;
      if (models::test::PrepareSatellite(c, i, sat, {}) != models::ModelFault::kNone) continue;
      if ((sat.elements.deep_space != 0) == deep_space) sets.push_back({c.Line1[i], c.Line2[i]});
    }
  }
  return sets;
}

std::vector<Satellite> Prepared(const std::vector<Line>& sets) {
  std::vector<Satellite> sats(sets.size());
  for (size_t k = 0; k < sets.size(); ++k) {
    models::PrepareSatellite(sets[k].line1, sets[k].line2, sats[k], {});
  }
  return sats;
}

// Each satellite steps one minute at a time from three days before its epoch to three days after,
// the satellites taken in turn: one propagation per iteration.
void StepSatellites(benchmark::State& state, bool deep_space) {
  const std::vector<Line> sets = SampleSets(deep_space);
  std::vector<Satellite> sats = Prepared(sets);
  constexpr double kStartMin = -3 * 1440, kStopMin = 3 * 1440, kStepMin = 1;
  std::vector<double> tsince(sats.size(), kStartMin);
  size_t k = 0;
  for (auto _ : state) {
    Satellite& sat = sats[k];
    const models::Propagation p =
        models::PropagateSatellite(sat, sat.elements.epoch_jd + tsince[k] / 1440);
    benchmark::DoNotOptimize(p);
    tsince[k] = tsince[k] + kStepMin > kStopMin ? kStartMin : tsince[k] + kStepMin;
    if (++k == sats.size()) k = 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(std::to_string(sats.size()) + " satellites");
}

void BM_PropagateNearEarth(benchmark::State& state) { StepSatellites(state, false); }
void BM_PropagateDeepSpace(benchmark::State& state) { StepSatellites(state, true); }

// The bare model call of SGP4 (no time conversion, no magnitudes).
void BM_Sgp4(benchmark::State& state) {
  std::vector<Satellite> sats = Prepared(SampleSets(false));
  size_t k = 0;
  double t = -4320;
  for (auto _ : state) {
    models::ModelVectors v;
    benchmark::DoNotOptimize(models::Sgp4(sats[k].driver, sats[k].near_earth, t, v));
    benchmark::DoNotOptimize(v);
    if (++k == sats.size()) {
      k = 0;
      t = t >= 4320 ? -4320 : t + 1;
    }
  }
  state.SetItemsProcessed(state.iterations());
}

// Preparation: field reading, the deep-space choice and the model's initialisation.
void PrepareSets(benchmark::State& state, bool deep_space) {
  const std::vector<Line> sets = SampleSets(deep_space);
  Satellite sat;
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(models::PrepareSatellite(sets[k].line1, sets[k].line2, sat, {}));
    if (++k == sets.size()) k = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_PrepareNearEarth(benchmark::State& state) { PrepareSets(state, false); }
void BM_PrepareDeepSpace(benchmark::State& state) { PrepareSets(state, true); }

BENCHMARK(BM_PropagateNearEarth);
BENCHMARK(BM_PropagateDeepSpace);
BENCHMARK(BM_Sgp4);
BENCHMARK(BM_PrepareNearEarth);
BENCHMARK(BM_PrepareDeepSpace);

}  // namespace
