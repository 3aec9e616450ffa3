// Test support: the pass of the demo picture, NOAA 19 descending over Ohio on 2022 February 4
// from 13:27:00 UT, and its public element set, for the viewer's tests and benchmarks and the
// tests of the tools that write its files.
#pragma once

#include "shared/calendar.hpp"

namespace apttess3::testing {

constexpr const char* kDemoName = "NOAA 19 [+]";
constexpr const char* kDemoLine1 =
    "1 33591U 09005A   22035.82042733  .00000062  00000+0  58474-4 0  9995";
constexpr const char* kDemoLine2 =
    "2 33591  99.1650  67.0640 0013683 196.9862 163.0853 14.12527343669726";
inline const shared::JulianDate kDemoDay = shared::JulianDateOfYear(2022) + 35;
constexpr double kDemoStart_min = 13 * 60 + 27;

}  // namespace apttess3::testing
