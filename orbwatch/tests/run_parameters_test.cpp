#include "orbwatch/run_parameters.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace orbwatch {
namespace {

using shared::CalendarTime;

CalendarTime At(int year, int month, int day, int hour, int minute) {
  return {static_cast<uint16_t>(year),
          static_cast<uint16_t>(month),
          static_cast<uint16_t>(day),
          static_cast<uint16_t>(hour),
          static_cast<uint16_t>(minute),
          0,
          0};
}

CalendarTime Interval(int days, int hours, int minutes, int seconds) {
  return {0,
          0,
          static_cast<uint16_t>(days),
          static_cast<uint16_t>(hours),
          static_cast<uint16_t>(minutes),
          static_cast<uint16_t>(seconds),
          0};
}

TEST(DerivedTimes, LastStepIsTheFirstAtOrAfterTheStopTime) {
  struct Case {
    const char* name;
    CalendarTime start, stop, interval;
    int64_t last_step;
  };
  const Case cases[] = {
      // 00:00, 03, 06, 09 and 12: the last record lies after the stop time.
      {"00:00 to 00:10 by 3 minutes", At(2026, 11, 25, 0, 0), At(2026, 11, 25, 0, 10),
       Interval(0, 0, 3, 0), 4},
      {"stop on a step", At(2026, 12, 12, 15, 46), At(2026, 12, 12, 19, 47), Interval(0, 0, 1, 0),
       241},
      {"30 seconds", At(2026, 11, 25, 0, 0), At(2026, 11, 25, 0, 1), Interval(0, 0, 0, 30), 2},
      {"stop equal to start", At(2026, 11, 25, 7, 0), At(2026, 11, 25, 7, 0), Interval(0, 0, 1, 0),
       0},
      {"stop before start", At(2026, 11, 25, 7, 0), At(2026, 11, 24, 7, 0), Interval(0, 0, 1, 0),
       0},
      // 2024 is a leap year: 1 February to 1 March is 29 days.
      {"over a leap day by whole days", At(2024, 2, 1, 0, 0), At(2024, 3, 1, 0, 0),
       Interval(1, 0, 0, 0), 29},
      {"over the year's end", At(2026, 12, 31, 23, 0), At(2027, 1, 1, 1, 0), Interval(0, 0, 7, 0),
       18},  // 120 minutes: 17 steps reach 119, the 18th 126
      {"nine days and a second", At(2026, 1, 1, 0, 0), At(2026, 1, 20, 0, 0), Interval(9, 0, 0, 1),
       3},
  };
  for (const Case& c : cases) {
    RunParameters p;
    p.start_time = c.start;
    p.stop_time = c.stop;
    p.interval = c.interval;
    DeriveTimes(p);
    EXPECT_EQ(p.last_step, c.last_step) << c.name;
  }
}

TEST(DerivedTimes, EveryStopTimeOnAStepEndsThereWhateverTheRounding) {
  // For every start minute of a day and intervals of 1 to 60 minutes, a stop time k intervals
  // later: the last step is k and its time is the stop time to well within a millisecond.
  constexpr double kMillisecond_days = 1e-3 / 86400;
  for (int start_minute = 0; start_minute < 1440; start_minute += 7) {
    for (int interval = 1; interval <= 60; ++interval) {
      const int k = (1439 - start_minute) / interval;
      if (k < 1) continue;
      const int stop_minute = start_minute + k * interval;
      RunParameters p;
      p.start_time = At(2026, 12, 12, start_minute / 60, start_minute % 60);
      p.stop_time = At(2026, 12, 12, stop_minute / 60, stop_minute % 60);
      p.interval = Interval(0, interval / 60, interval % 60, 0);
      DeriveTimes(p);
      ASSERT_EQ(p.last_step, k) << start_minute << " + " << k << " x " << interval;
      ASSERT_NEAR(StepTime(p, p.last_step), p.stop_jd, kMillisecond_days);
    }
  }
}

}  // namespace
}  // namespace orbwatch
