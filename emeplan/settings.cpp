#include "emeplan/settings.hpp"

#include <cmath>

namespace emeplan {
namespace {
bool Set(float& field, float value) {
  field = value;
  return true;
}
}  // namespace

bool MendBeamwidth(float& degrees) {
  if (degrees > 35) return Set(degrees, 35);
  if (degrees <= 0) return Set(degrees, 1);
  return false;
}

bool DaysToPrintAccepted(float days) { return std::isfinite(days) && days <= kMaxDaysToPrint; }

// The run counts whole days; a fraction of a day always printed a whole one.
bool MendDaysToPrint(float& days) {
  if (!(days <= kMaxDaysToPrint)) return Set(days, kMaxDaysToPrint);  // NaN included
  if (days < 1) return Set(days, 1);
  if (days != std::ceil(days)) return Set(days, std::ceil(days));
  return false;
}

bool MendFrequency(float& mhz) { return mhz <= 0 ? Set(mhz, 144) : false; }

// 100 dB is beyond any receiver; above it 290 x 10^(NF/10) would leave single precision.
bool MendNoiseFigure(float& db) {
  if (db < 0) return Set(db, 0);
  if (db > 100) return Set(db, 100);
  return false;
}

// Below one minute the hour, a single-precision sum, could stop advancing.
bool MendStepMinutes(float& minutes) {
  if (minutes > 1440) return Set(minutes, 1440);
  if (minutes <= 0) return Set(minutes, 60);
  if (minutes < 1) return Set(minutes, 1);
  return false;
}

bool MendDay(float& day) { return day < 1 || day > 31 ? Set(day, 28) : false; }

bool MendMonth(float& month) { return month < 1 || month > 12 ? Set(month, 12) : false; }

void MendLoadedSettings(PlannerSettings& s) {
  MendBeamwidth(s.el_beamwidth_deg);
  MendBeamwidth(s.az_beamwidth_deg);
  MendDaysToPrint(s.days_to_print);
  MendFrequency(s.frequency_mhz);
  MendNoiseFigure(s.noise_figure_db);
  MendStepMinutes(s.step_min);
  if (s.city_name.size() > kMaxCityName) s.city_name.resize(kMaxCityName);
  const size_t rise_max = kMaxRiseName + (HasRisePrefix(s.rise_name) ? 2 : 0);
  if (s.rise_name.size() > rise_max) s.rise_name.resize(rise_max);
}

}  // namespace emeplan
