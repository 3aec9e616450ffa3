// The planner's settings (saved in MOON.DAT) and its run-time state (never saved).
#pragma once

#include <string>

namespace emeplan {

// Numbers are single precision, as the file and every formula hold them. The field order is the
// record order of MOON.DAT.
struct PlannerSettings {
  float home_latitude_deg = 36;         // degrees, north positive
  float home_west_longitude_deg = 115;  // degrees, west positive
  float el_beamwidth_deg = 15;          // antenna EL (vertical, H-plane) 3 dB beamwidth, degrees
  float az_beamwidth_deg = 7.5f;        // antenna AZ (horizontal, E-plane) 3 dB beamwidth, degrees
  float days_to_print = 1;              // days to list when printing is on
  float step_min = 60;                  // minutes between calculations
  std::string city_name = "LAS VEGAS";
  float rise_latitude_deg = 40.8f;          // degrees, north positive, of the moonrise location
  float rise_west_longitude_deg = 74;       // degrees, west positive
  std::string rise_name = "NEW YORK CITY";  // may carry a letter prefix: "N=NEW YORK CITY"
  float frequency_mhz = 144;
  float noise_figure_db = 0.5f;  // receiver noise figure, dB

  bool operator==(const PlannerSettings&) const = default;
};

struct PlannerState {
  float start_day = 1, start_month = 1, start_year = 2000;  // the day being computed
  float hour_ut = 0;                                        // UT of the current step, hours
  bool print_on = false;
  bool sun_on = false;
  bool galactic_on = false;
  bool sky_table_loaded = false;
  int print_days_left = 0;  // whole days still to print, counted down by the run
};

// Longest text a 25-byte record holds: 2 quotes + 21 + CR LF.
constexpr size_t kMaxRecordText = 21;
constexpr size_t kMaxCityName = 21;
constexpr size_t kMaxRiseName = 15;  // without its two-character letter prefix

// True when the name carries its letter prefix ("N=NEW YORK CITY").
inline bool HasRisePrefix(const std::string& name) { return name.size() >= 2 && name[1] == '='; }
// The name as the set-up screen shows it: without its prefix.
inline std::string RiseNameShown(const std::string& name) {
  return HasRisePrefix(name) ? name.substr(2) : name;
}

// The mending rules of the set-up dialogs, one per setting; each says whether it changed the value.
bool MendBeamwidth(float& degrees);  // above 35 -> 35, 0 or below -> 1
// The most days a print run takes: a century. More is refused when typed, held to it when read.
constexpr float kMaxDaysToPrint = 36600;
bool DaysToPrintAccepted(float days);  // a number of days up to kMaxDaysToPrint (below 1 is 1)
bool MendDaysToPrint(float& days);     // below 1 -> 1, fractions up, above 36600 -> 36600
bool MendFrequency(float& mhz);        // 0 or below -> 144
bool MendNoiseFigure(float& db);       // below 0 -> 0, above 100 -> 100
bool MendStepMinutes(float& minutes);  // above 1440 -> 1440, 0 or below -> 60, below 1 -> 1
bool MendDay(float& day);              // below 1 or above 31 -> 28
bool MendMonth(float& month);          // below 1 or above 12 -> 12

// Applies every rule above that keeps the computation finite to settings read from a file
// (beamwidths, frequency, noise figure, step, days to print) and cuts the texts to their limits.
void MendLoadedSettings(PlannerSettings& settings);

}  // namespace emeplan
