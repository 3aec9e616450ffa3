// The planner's step: sun and moon position, sky noise and losses, and the report row, alone and
// for a whole day at a one-minute step (1440 steps); the same for the DX page's row (the accurate
// moon three times, for the positions and the rates, at two stations).
#include <benchmark/benchmark.h>

#include "emeplan/calendar.hpp"
#include "emeplan/dx_row.hpp"
#include "emeplan/ephemeris.hpp"
#include "emeplan/report_row.hpp"
#include "emeplan/sky_noise.hpp"

namespace {

// Settings and sky table are made before the loop, so their cost is not timed. The date is fixed,
// which gives repeated runs the same input.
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
    // Moving on a minute per iteration spreads the timing over changing sun and moon positions;
    // the wrap at 24 keeps the hour within the one day.
    hour += 1.0f / 60;
    if (hour >= 24) hour = 0;
  }
}
BENCHMARK(BM_EmeplanStep);

// One iteration is a whole day, so the time reported is that of a full report without its output.
void BM_EmeplanDayAtOneMinute(benchmark::State& state) {
  const emeplan::PlannerSettings settings;
  const emeplan::SkyNoiseTable sky = emeplan::LoadSkyTable();
  const double jd = emeplan::JulianDayOfDate(1, 1, 2003);
  for (auto _ : state) {
    size_t bytes = 0;
    for (float hour = 0; hour < 24; hour += 1.0f / 60) {
      const emeplan::StepPosition p = emeplan::ComputeStep(jd, hour, settings);
      const emeplan::NoiseResult n = emeplan::RateStep(p, settings, sky);
      // Adding up the row lengths makes each row count towards a result that is kept, so the
      // formatting cannot be optimised away.
      bytes += emeplan::FormatRow(hour, p, n, false, emeplan::ReportDevice::kScreen).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * 1440);
}
BENCHMARK(BM_EmeplanDayAtOneMinute)->Unit(benchmark::kMillisecond);

// Needs no sky table, unlike the step above: the row is computed from the day, hour and settings
// alone.
void BM_EmeplanDxRow(benchmark::State& state) {
  const emeplan::PlannerSettings settings;
  const double jd = emeplan::JulianDayOfDate(1, 1, 2003);
  double hour = 0;
  for (auto _ : state) {
    const emeplan::DxRow row = emeplan::ComputeDxRow(jd, hour, settings);
    std::string text = emeplan::FormatDxRow(hour, row);
    benchmark::DoNotOptimize(text);
    hour += 1.0 / 60;
    if (hour >= 24) hour = 0;
  }
}
BENCHMARK(BM_EmeplanDxRow);

void BM_EmeplanDxDayAtOneMinute(benchmark::State& state) {
  const emeplan::PlannerSettings settings;
  const double jd = emeplan::JulianDayOfDate(1, 1, 2003);
  for (auto _ : state) {
    size_t bytes = 0;
    // Counting in whole minutes gives exactly 1440 rows with no rounding carried from step to
    // step: minute 90 is hour 1.5.
    for (int minute = 0; minute < 1440; ++minute) {
      const double hour = minute / 60.0;
      bytes += emeplan::FormatDxRow(hour, emeplan::ComputeDxRow(jd, hour, settings)).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  // Items are rows, so the rate shown is rows per second and can be set against the single-row
  // benchmark.
  state.SetItemsProcessed(state.iterations() * 1440);
}
BENCHMARK(BM_EmeplanDxDayAtOneMinute)->Unit(benchmark::kMillisecond);

}  // namespace
