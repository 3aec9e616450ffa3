// The planner's step: sun and moon position, sky noise and losses, and the report row, alone and
// for a whole day at a one-minute step (1440 steps).
#include <benchmark/benchmark.h>

#include "emeplan/calendar.hpp"
#include "emeplan/ephemeris.hpp"
#include "emeplan/report_row.hpp"
#include "emeplan/sky_noise.hpp"

namespace {

void BM_EmeplanStep(benchmark::State& state) {
  const emeplan::PlannerSettings settings;
  const emeplan::SkyNoiseTable sky = emeplan::LoadSkyTable();
  const double jd = emeplan::JulianDayOfDate(1, 1, 2003);
  float hour = 0;
  for (auto _ : state) {
    const emeplan::StepPosition p = emeplan::ComputeStep(jd, hour, settings);
    const emeplan::NoiseResult n = emeplan::RateStep(p, settings, sky);
    std::string row = emeplan::FormatRow(hour, p, n, false, emeplan::ReportDevice::kScreen);
    benchmark::DoNotOptimize(row);
    hour += 1.0f / 60;
    if (hour >= 24) hour = 0;
  }
}
BENCHMARK(BM_EmeplanStep);

void BM_EmeplanDayAtOneMinute(benchmark::State& state) {
  const emeplan::PlannerSettings settings;
  const emeplan::SkyNoiseTable sky = emeplan::LoadSkyTable();
  const double jd = emeplan::JulianDayOfDate(1, 1, 2003);
  for (auto _ : state) {
    size_t bytes = 0;
    for (float hour = 0; hour < 24; hour += 1.0f / 60) {
      const emeplan::StepPosition p = emeplan::ComputeStep(jd, hour, settings);
      const emeplan::NoiseResult n = emeplan::RateStep(p, settings, sky);
      bytes += emeplan::FormatRow(hour, p, n, false, emeplan::ReportDevice::kScreen).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * 1440);
}
BENCHMARK(BM_EmeplanDayAtOneMinute)->Unit(benchmark::kMillisecond);

}  // namespace
