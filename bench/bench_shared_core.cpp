// The shared core's hot paths: reading the fields of a set (about 12 FieldReal calls per set per
// preparation), the validity test of the updater's merge, and the date and time texts of every
// output record.
#include <benchmark/benchmark.h>

#include <string_view>

#include "shared/calendar.hpp"
#include "shared/element_set.hpp"
#include "shared/numerics.hpp"

namespace {

// ISS (ZARYA), from shared/tests/data/amateur.tle.
constexpr std::string_view kLine1 =
    "1 25544U 98067A   26329.13827942  .00005490  00000+0  10559-3 0  9998";
constexpr std::string_view kLine2 =
    "2 25544  51.6318 223.5847 0007441  62.8824 297.2922 15.49581740596707";

// Fields are given as first column, counted from 1, and length. The drag term shows the packed
// form: columns 54-59 hold 10559 and columns 60-61 hold -3, so the value is 10559 * 1e-5 * 10^-3 =
// 0.00010559. The eccentricity has an implied leading point: 0007441 * 1e-7 = 0.0007441.
void BM_ReadSetFields(benchmark::State& state) {
  const shared::MessageHook hook;
  for (auto _ : state) {
    double sum = shared::FieldReal(kLine1, 19, 14) + shared::FieldReal(kLine1, 34, 10) +
                 shared::FieldReal(kLine1, 45, 6) * 1e-5 *
                     shared::Power(10, shared::FieldInt(kLine1, 51, 2), hook) +
                 shared::FieldReal(kLine1, 54, 6) * 1e-5 *
                     shared::Power(10, shared::FieldInt(kLine1, 60, 2), hook) +
                 shared::FieldInt(kLine1, 66, 3);
    sum += shared::FieldReal(kLine2, 9, 8) + shared::FieldReal(kLine2, 18, 8) +
           shared::FieldReal(kLine2, 27, 7) * 1e-7 + shared::FieldReal(kLine2, 35, 8) +
           shared::FieldReal(kLine2, 44, 8) + shared::FieldReal(kLine2, 53, 11);
    // Every field goes into the one sum, so keeping the sum alive keeps the compiler from dropping
    // any of the reads.
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ReadSetFields);

// Columns 53-63 hold 15.49581740; the digits that follow without a gap belong to the revolution
// number, so the length of 11 matters.
void BM_FieldReal(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(shared::FieldReal(kLine2, 53, 11));
}
BENCHMARK(BM_FieldReal);

void BM_ElementSetValid(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(shared::ElementSetValid(kLine1, kLine2));
}
BENCHMARK(BM_ElementSetValid);

// The epoch packs year and day of year: 26329.138 is day 329 of 2026, November 25, and the
// fraction is the time of day.
void BM_EpochToSiderealTime(benchmark::State& state) {
  double days_since_1950 = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(shared::JulianDateOfEpoch(26329.13827942));
    benchmark::DoNotOptimize(shared::ThetaGOfEpoch(26329.13827942, days_since_1950));
  }
}
BENCHMARK(BM_EpochToSiderealTime);

// The date moves on by one minute for each iteration, so the texts change as they do from record
// to record, and the day changes after about 1440 iterations.
void BM_RecordDateAndTime(benchmark::State& state) {
  double jd = 2461367.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(shared::DateText(jd));
    benchmark::DoNotOptimize(shared::TimeText(jd, true, 0));
    jd += 1.0 / 1440;
  }
}
BENCHMARK(BM_RecordDateAndTime);

}  // namespace
