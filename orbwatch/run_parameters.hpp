// What the user chooses for one tracker run, the times derived from it, and the output names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "models/model_elements.hpp"
#include "orbwatch/sun_and_shadow.hpp"
#include "shared/calendar.hpp"

namespace orbwatch {

enum class OutputType : int16_t {
  kEciPositionVelocity = 1,
  kLatitudeLongitudeAltitude = 2,
  kLookAngles = 3,
  kRightAscensionDeclination = 4,
  kPassSummary = 5,
};

constexpr bool IsObserverOutput(OutputType type) {
  return type == OutputType::kLookAngles || type == OutputType::kRightAscensionDeclination ||
         type == OutputType::kPassSummary;
}

struct RunParameters {
  OutputType output = OutputType::kEciPositionVelocity;
  // Always true for the ECI and latitude/longitude/altitude outputs (their eclipse column).
  bool visible_passes = true;
  double twilight_limit_rad = kCivilLimit_rad;  // sun elevation below which the sky is dark
  std::string element_file_name;                // no path
  std::string observer_file_name;               // no path; look angles and RA/Dec only
  shared::CalendarTime start_time, stop_time;   // to the minute
  shared::CalendarTime interval;                // a duration: day (0-9), hour, minute, second

  shared::JulianDate start_jd = 0, stop_jd = 0;
  double step_days = 0;
  // The number of the last step: the first whose time is at or after the stop time. Counted in
  // whole hundredths of a second, as the times are entered, so that a step landing on the stop
  // time is the last one even where its Julian date falls a rounding error short of stop_jd.
  int64_t last_step = 0;
};

// start_jd, stop_jd, step_days and last_step from the entered times.
void DeriveTimes(RunParameters& p);

// The time of step `step` (0 for the start), computed afresh so errors do not add up.
inline shared::JulianDate StepTime(const RunParameters& p, int64_t step) {
  return p.start_jd + static_cast<double>(step) * p.step_days;
}

// "ECI", "LLA", "VOB"/"OBS" (look angles, visible/all passes), "VRD"/"RAD" (RA/Dec),
// "VPS"/"PAS" (pass summary).
std::string_view OutputPrefix(OutputType type, bool visible_passes);

// The output file name without a path: prefix, the satellite number as its five characters
// of line 1 (blanks kept), ".", the three-digit element set number: ECI12345.067. Characters a
// file name cannot hold (\ / : * ? " < > | and control codes) become "_", so no element set can
// steer the output into another directory.
std::string OutputFileName(std::string_view prefix, const models::ModelElements& elements);

}  // namespace orbwatch
