// Rules of the run loop that stand on their own.
#pragma once

#include <string>

namespace emeplan {

struct Planner;
struct PlannerSettings;

// Gives the moonrise name its WINDOW letter when a run starts: its own first character, or X when
// that is one of the eight fixed letters (D P E S G U J V). A name already prefixed is left alone.
void AddRisePrefix(std::string& name);

// Hours skipped besides the step while the moon is far below the horizon: 1 when it is lower
// than -10 degrees and farther below than step_min / 5 degrees, else 0.
float HoursSkipped(float moon_el_deg, float step_minutes);

// The hours to skip besides the step at `hour_ut` of the day `julian_date`, the moon being at
// `moon_el_deg` there: HoursSkipped, unless the moon would be at or above the horizon at the
// skipped-to step, so that no moonrise is passed over.
float HoursSkippedBeforeRise(double julian_date, float hour_ut, float moon_el_deg,
                             const PlannerSettings& settings);

// Shared by the report and the DX page: the listing of day after day, each from the set hour to
// 24 at the set step (Esc ends the program, a function key's handler runs before the step),
// `step` listing what it finds at the hour of the day `julian_date` and saying whether it listed
// a row; after a year of days without one it pauses under `heading` (PauseWithoutRows). Left only
// by a throw.
[[noreturn]] void ListDays(Planner& planner, void (*heading)(Planner&),
                           bool (*step)(Planner& planner, double julian_date));
// The day's names and Julian date at the start of a day, and the change to the next day (which
// ends a printed run after its last day).
double StartOfDay(Planner& planner);
void ChangeDay(Planner& planner);
// The days a printed run lists, from the setting.
int PrintDayCount(float days_to_print);

}  // namespace emeplan
