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
};

constexpr bool IsObserverOutput(OutputType type) {
  return type == OutputType::kLookAngles || type == OutputType::kRightAscensionDeclination;
}

struct RunParameters {
  OutputType Output = OutputType::kEciPositionVelocity;
  // Always true for the ECI and latitude/longitude/altitude outputs (their eclipse column).
  bool VisiblePasses = true;
  double TwilightLimit = kCivilLimit_rad;    // rad
  std::string ElementFileName;               // no path
  std::string ObserverFileName;              // no path; look angles and RA/Dec only
  shared::CalendarTime StartTime, StopTime;  // to the minute
  shared::CalendarTime Interval;             // a duration: day (0-9), hour, minute, second

  shared::JulianDate StartJd = 0, StopJd = 0;
  double StepDays = 0;
  // The number of the last step: the first whose time is at or after the stop time. Counted in
  // whole hundredths of a second, as the times are entered, so that a step landing on the stop
  // time is the last one even where its Julian date falls a rounding error short of StopJd.
  int64_t LastStep = 0;
};

// StartJd, StopJd, StepDays and LastStep from the entered times.
void DeriveTimes(RunParameters& p);

// The time of step `step` (0 for the start), computed afresh so errors do not add up.
inline shared::JulianDate StepTime(const RunParameters& p, int64_t step) {
  return p.StartJd + static_cast<double>(step) * p.StepDays;
}

// "ECI", "LLA", "VOB"/"OBS" (look angles, visible/all passes), "VRD"/"RAD" (RA/Dec).
std::string_view OutputPrefix(OutputType type, bool visible_passes);

// The output file name without a path: prefix, the satellite number as its five characters
// of line 1 (blanks kept), ".", the three-digit element set number: ECI12345.067. Characters a
// file name cannot hold (\ / : * ? " < > | and control codes) become "_", so no element set can
// steer the output into another directory.
std::string OutputFileName(std::string_view prefix, const models::ModelElements& elements);

}  // namespace orbwatch
