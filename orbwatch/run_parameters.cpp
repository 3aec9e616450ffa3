#include "orbwatch/run_parameters.hpp"

namespace orbwatch {

namespace {

constexpr size_t kNumberCharacters = 5;

bool FitsFileName(unsigned char c) {
  if (c < 32 || c == 127) return false;
  for (char bad : std::string_view("\\/:*?\"<>|")) {
    if (c == static_cast<unsigned char>(bad)) return false;
  }
  return true;
}

}  // namespace

void DeriveTimes(RunParameters& p) {
  p.StartJd = shared::JulianDateOfCalendar(p.StartTime);
  p.StopJd = shared::JulianDateOfCalendar(p.StopTime);
  const shared::CalendarTime& i = p.Interval;
  p.StepDays = i.day + shared::FractionOfDay(i.hour, i.minute, i.second, i.hundredths);
}

std::string_view OutputPrefix(OutputType type, bool visible_passes) {
  switch (type) {
    case OutputType::kEciPositionVelocity:
      return "ECI";
    case OutputType::kLatitudeLongitudeAltitude:
      return "LLA";
    case OutputType::kLookAngles:
      return visible_passes ? "VOB" : "OBS";
    case OutputType::kRightAscensionDeclination:
      return visible_passes ? "VRD" : "RAD";
  }
  return "ECI";
}

std::string OutputFileName(std::string_view prefix, const ModelElements& elements) {
  std::string number = elements.SatNumberText.substr(0, kNumberCharacters);
  number.resize(kNumberCharacters, ' ');  // a line 1 cut short
  for (char& c : number) {
    if (!FitsFileName(static_cast<unsigned char>(c))) c = '_';
  }
  return std::string(prefix) + number + "." + elements.ElementNumberText;
}

}  // namespace orbwatch
