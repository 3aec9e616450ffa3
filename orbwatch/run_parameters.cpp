#include "orbwatch/run_parameters.hpp"

#include <cmath>

#include "shared/time_constants.hpp"

namespace orbwatch {

namespace {

constexpr size_t kNumberCharacters = 5;
constexpr int64_t kHundredthsPerDay = 100 * static_cast<int64_t>(shared::kSecondsPerDay);

int64_t HundredthsOfDay(const shared::CalendarTime& t) {
  return ((int64_t{t.hour} * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths;
}

// The calendar date as a whole day number (the Julian date at 0h UT is a whole number and a half,
// held exactly).
int64_t DayNumber(const shared::CalendarTime& t) {
  return std::llround(shared::JulianDateOfCalendar({t.year, t.month, t.day, 0, 0, 0, 0}) + 0.5);
}

// The first step n with n x interval >= stop - start; 0 when the stop is not after the start
// (and for a zero interval, which the interval entry refuses).
int64_t LastStepOf(const shared::CalendarTime& start, const shared::CalendarTime& stop,
                   const shared::CalendarTime& interval) {
  const int64_t span = (DayNumber(stop) - DayNumber(start)) * kHundredthsPerDay +
                       HundredthsOfDay(stop) - HundredthsOfDay(start);
  const int64_t step = int64_t{interval.day} * kHundredthsPerDay + HundredthsOfDay(interval);
  if (span <= 0 || step <= 0) return 0;
  return (span + step - 1) / step;
}

bool FitsFileName(unsigned char c) {
  if (c < 32 || c == 127) return false;
  for (char bad : std::string_view("\\/:*?\"<>|")) {
    if (c == static_cast<unsigned char>(bad)) return false;
  }
  return true;
}

}  // namespace

void DeriveTimes(RunParameters& p) {
  p.start_jd = shared::JulianDateOfCalendar(p.start_time);
  p.stop_jd = shared::JulianDateOfCalendar(p.stop_time);
  const shared::CalendarTime& i = p.interval;
  p.step_days = i.day + shared::FractionOfDay(i.hour, i.minute, i.second, i.hundredths);
  p.last_step = LastStepOf(p.start_time, p.stop_time, i);
}

std::string_view OutputPrefix(OutputType type, bool visible_passes) {
  switch (type) {
    case OutputType::kEciPositionVelocity: return "ECI";
    case OutputType::kLatitudeLongitudeAltitude: return "LLA";
    case OutputType::kLookAngles: return visible_passes ? "VOB" : "OBS";
    case OutputType::kRightAscensionDeclination: return visible_passes ? "VRD" : "RAD";
    case OutputType::kPassSummary: return visible_passes ? "VPS" : "PAS";
  }
  return "ECI";
}

std::string OutputFileName(std::string_view prefix, const models::ModelElements& elements) {
  std::string number = elements.sat_number_text.substr(0, kNumberCharacters);
  number.resize(kNumberCharacters, ' ');  // a line 1 cut short
  for (char& c : number) {
    if (!FitsFileName(static_cast<unsigned char>(c))) c = '_';
  }
  return std::string(prefix) + number + "." + elements.element_number_text;
}

}  // namespace orbwatch
