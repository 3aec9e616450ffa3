#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "emeplan/calendar.hpp"
#include "emeplan/ephemeris.hpp"
#include "emeplan/run_loop.hpp"
#include "emeplan/settings.hpp"

namespace emeplan {
namespace {

TEST(AddRisePrefix, OwnLetterOrXNeverAFixedOne) {
  struct Case {
    const char* name;
    const char* prefixed;
  };
  const Case cases[] = {
      {"NEW YORK CITY", "N=NEW YORK CITY"},
      {"DALLAS", "X=DALLAS"},
      {"UPPSALA", "X=UPPSALA"},
      {"VANCOUVER", "X=VANCOUVER"},
      {"X=PERTH", "X=PERTH"},
      {"Q", "Q=Q"},
      {"", ""},
      {"A=B", "A=B"},
      {"hobart", "h=hobart"},
  };
  for (const auto& c : cases) {
    std::string name = c.name;
    AddRisePrefix(name);
    EXPECT_EQ(name, c.prefixed) << c.name;
  }
}

TEST(HoursSkipped, OnlyFarBelowTheHorizon) {
  // Step 60 minutes: the moon must be lower than -12 degrees.
  EXPECT_EQ(HoursSkipped(-40, 60), 1);
  EXPECT_EQ(HoursSkipped(-12.5f, 60), 1);
  EXPECT_EQ(HoursSkipped(-12, 60), 0);
  EXPECT_EQ(HoursSkipped(-11, 60), 0);
  EXPECT_EQ(HoursSkipped(-5, 1), 0);  // never above -10
  EXPECT_EQ(HoursSkipped(-10.5f, 1), 1);
  EXPECT_EQ(HoursSkipped(-80, 1440), 0);  // a step of a day never skips
}

// The first listed row of each moonrise over 60 days at one-minute steps near the equator, with
// the hour skip of `skip`: the elevation of each first row.
template <typename Skip>
std::vector<float> FirstRowsOfRises(Skip skip) {
  PlannerSettings settings;
  settings.home_latitude_deg = 1;
  settings.home_west_longitude_deg = -100;
  settings.step_min = 1;
  std::vector<float> first;
  float day = 1, month = 3, year = 2003;
  bool was_up = true;
  for (int n = 0; n < 60; ++n) {
    const double jd = JulianDayOfDate(day, month, year);
    for (float hour = 0; hour < 24; hour += settings.step_min / 60) {
      const float el = ComputeStep(jd, hour, settings).moon_el_deg;
      if (el < 0) {
        hour += skip(jd, hour, el, settings);
        was_up = false;
        continue;
      }
      if (!was_up) first.push_back(el);
      was_up = true;
    }
    NextDay(day, month, year);
  }
  return first;
}

TEST(HoursSkippedBeforeRise, NoMoonriseIsPassedOver) {
  const std::vector<float> mended = FirstRowsOfRises(HoursSkippedBeforeRise);
  ASSERT_GE(mended.size(), 56u);
  // The moon climbs at most about 15 degrees an hour: a quarter of a degree in one step.
  for (float el : mended) EXPECT_LT(el, 0.3f);
  // The skip alone passes over some rises, listing them first with the moon well up.
  const std::vector<float> skip_alone =
      FirstRowsOfRises([](double, float, float el, const PlannerSettings& s) {
        return HoursSkipped(el, s.step_min);
      });
  EXPECT_GT(*std::max_element(skip_alone.begin(), skip_alone.end()), 1.0f);
}

TEST(HoursSkippedBeforeRise, FarBelowTheSkipStays) {
  // Far below the horizon, two hours from the rise or more, the hour is still skipped.
  PlannerSettings settings;
  const double jd = JulianDayOfDate(1, 1, 2003);
  int skipped = 0;
  for (float hour = 0; hour < 24; hour += 1) {
    const float el = ComputeStep(jd, hour, settings).moon_el_deg;
    const float later = ComputeStep(jd, hour + 2, settings).moon_el_deg;
    if (el < -30 && later < 0) {
      EXPECT_EQ(HoursSkippedBeforeRise(jd, hour, el, settings), 1) << hour;
      ++skipped;
    }
  }
  EXPECT_GT(skipped, 3);
}

TEST(DaysToPrint, ACenturyAtMostCountedInWholeDays) {
  EXPECT_TRUE(DaysToPrintAccepted(1));
  EXPECT_TRUE(DaysToPrintAccepted(36600));
  EXPECT_TRUE(DaysToPrintAccepted(-5));  // mended to 1
  EXPECT_FALSE(DaysToPrintAccepted(36601));
  EXPECT_FALSE(DaysToPrintAccepted(16777216));  // 2^24: one less is the same float
  EXPECT_FALSE(DaysToPrintAccepted(1e30f));
  EXPECT_FALSE(DaysToPrintAccepted(std::numeric_limits<float>::infinity()));
  EXPECT_FALSE(DaysToPrintAccepted(std::numeric_limits<float>::quiet_NaN()));
  const struct {
    float in, out;
  } cases[] = {{1, 1},         {2.5f, 3},      {0, 1},          {-1e30f, 1},
               {36600, 36600}, {36601, 36600}, {3.4e38f, 36600}};
  for (const auto& c : cases) EXPECT_EQ(PrintDayCount(c.in), c.out) << c.in;
  EXPECT_EQ(PrintDayCount(std::numeric_limits<float>::infinity()), 36600);
  EXPECT_EQ(PrintDayCount(std::numeric_limits<float>::quiet_NaN()), 36600);
}

}  // namespace
}  // namespace emeplan
