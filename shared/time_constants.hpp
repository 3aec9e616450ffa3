// Units of time shared by the calendar, the orbit models and the programs, and the rate of
// sidereal time.
#pragma once

namespace shared {

constexpr double kSecondsPerMinute = 60;
constexpr double kMinutesPerDay = 1440;
constexpr double kSecondsPerDay = 86400;
constexpr double kDaysPerJulianYear = 365.25;
constexpr double kDaysPerJulianCentury = 36525;

// Sidereal days per solar (UT) day: the earth turns once a sidereal day.
constexpr double kSiderealRatio = 1.00273790934;

}  // namespace shared
