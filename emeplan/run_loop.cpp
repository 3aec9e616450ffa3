// The run: day after day, the steps from Hour to 24 at step_min, each listed step handed to the
// report; the run keys change the hour, the step or the date and list the day again, F6 goes back
// to the set-up screen.
#include "emeplan/run_loop.hpp"

#include <cmath>
#include <string_view>

#include "emeplan/calendar.hpp"
#include "emeplan/ephemeris.hpp"
#include "emeplan/help.hpp"
#include "emeplan/planner.hpp"
#include "emeplan/report.hpp"
#include "emeplan/sky_noise.hpp"
#include "platform/keys.hpp"

namespace emeplan {
namespace {

constexpr int kPromptRow = 23;

void ReadSkyTable(Planner& p) {
  const int row = p.io.Row();
  p.io.Colour(BasicIo::kBlinkGreen);
  p.io.PrintAt(10, 25, "READING SKY NOISE DATA");
  p.sky = LoadSkyTable();
  p.io.PrintAt(10, 25, "CALCULATING ORBITAL ELEMENTS");
  p.io.Normal();
  p.io.Locate(row, 1);
}

// ---- the run keys ----

float AskInRun(Planner& p, const char* prompt) {
  p.io.BlankAt(kPromptRow, 1, 25);
  p.io.Colour(BasicIo::kBright);
  return p.io.InputNumber(kPromptRow, 1, prompt);
}

[[noreturn]] void ContinueRun(Planner& p) {
  p.io.BlankAt(kPromptRow, 1, 55);
  p.io.Normal();
  PressAnyKeyInRun(p);
  p.report.restart_pending = true;
  p.report.page_pause = false;
  throw RestartDay{};
}

void AskHour(Planner& p) {
  float hour = AskInRun(p, "BEGINNING HOUR");
  // Below 0 the listing would start on the day before (and a huge negative hour never reach 24).
  if (hour < 0) hour = 0;
  p.state.hour_ut = hour;
  p.events.Dispatch();
  ContinueRun(p);
}

void ShowHelpInRun(Planner& p) {
  ShowRunHelp(p);
  if (p.state.hour_ut >= 24) p.state.hour_ut = 0;
  p.events.SetOn({4, 5, 6, 7, 8, 9, 10}, true);
  p.report.page_pause = false;
  p.io.Locate(kPromptRow, 1);
  throw RestartDay{};
}

void Restart(Planner& p) {
  p.state.sky_table_loaded = true;
  p.state.hour_ut = 0;
  throw RedrawSetup{};
}

void AskStep(Planner& p) {
  const float step_hours = p.settings.step_min / 60;
  if (p.state.hour_ut - step_hours >= 0) p.state.hour_ut -= step_hours;
  float minutes = AskInRun(p, "MINUTES BETWEEN CALCS");
  MendStepMinutes(minutes);
  p.settings.step_min = minutes;
  p.events.Dispatch();
  ContinueRun(p);
}

void AskYear(Planner& p) {
  p.state.start_year = AskInRun(p, "NEW YEAR");
  p.state.hour_ut = 0;
  p.events.Dispatch();
  ContinueRun(p);
}

// Month and day are refused (beep, asked again) only above 12 and 31.
void AskMonth(Planner& p) {
  for (;;) {
    const float month = AskInRun(p, "NEW MONTH");
    p.state.hour_ut = 0;
    if (month <= 12) {
      p.state.start_month = month;
      p.report.month_name = MonthName(month);
      break;
    }
    p.io.Beep();
    p.events.Dispatch();
  }
  p.events.Dispatch();
  ContinueRun(p);
}

void AskDay(Planner& p) {
  for (;;) {
    const float day = AskInRun(p, "NEW DAY");
    if (day <= 31) {
      p.state.start_day = day;
      break;
    }
    p.io.Beep();
    p.events.Dispatch();
  }
  p.state.hour_ut = 0;
  p.events.Dispatch();
  ContinueRun(p);
}

void BindRunKeys(Planner& p) {
  KeyEvents& e = p.events;
  e.Bind(1, [&p] { EndProgram(p); });
  e.Bind(4, [&p] { AskHour(p); });
  e.Bind(5, [&p] { ShowHelpInRun(p); });
  e.Bind(6, [&p] { Restart(p); });
  e.Bind(7, [&p] { AskStep(p); });
  e.Bind(8, [&p] { AskYear(p); });
  e.Bind(9, [&p] { AskMonth(p); });
  e.Bind(10, [&p] { AskDay(p); });
}

// ---- the listing ----

// One step; true when it listed a row.
bool Step(Planner& p, double jd) {
  PlannerState& st = p.state;
  const StepPosition position = ComputeStep(jd, st.hour_ut, p.settings);
  if (position.moon_el_deg < 0 && !st.sun_on) {
    st.hour_ut += HoursSkippedBeforeRise(jd, st.hour_ut, position.moon_el_deg, p.settings);
    return false;
  }
  if (position.moon_el_deg < 0 && position.sun_el_deg < 0) return false;
  EmitRow(p, position, RateStep(position, p.settings, p.sky));
  return true;
}

// Nowhere on earth does the moon stay below the horizon for a month, even sampled once a day.
// A year of days without a row means the date or the place can never give one (a day count too
// far out for a day to move the Julian date, a longitude too large for the hour to move the hour
// angle): the run then waits for a key rather than compute on without end.
constexpr int kMaxDaysWithoutARow = 366;

}  // namespace

void ListDays(Planner& p, void (*heading)(Planner&), bool (*step)(Planner&, double)) {
  int days_without_a_row = 0;
  for (;;) {
    const double jd = StartOfDay(p);
    if (days_without_a_row >= kMaxDaysWithoutARow) {
      days_without_a_row = 0;
      PauseWithoutRows(p, heading);
    }
    bool listed = false;
    while (p.state.hour_ut < 24) {
      if (const std::optional<Key> key = p.events.Poll(); key && key->IsChar(platform::key::kEsc))
        EndProgram(p);
      p.events.Dispatch();
      listed = step(p, jd) || listed;
      p.state.hour_ut += p.settings.step_min / 60;
    }
    ChangeDay(p);
    days_without_a_row = listed ? 0 : days_without_a_row + 1;
  }
}

double StartOfDay(Planner& p) {
  p.report.month_name = MonthName(p.state.start_month);
  const double jd = JulianDayOfDate(p.state.start_day, p.state.start_month, p.state.start_year);
  if (p.state.hour_ut == 0) p.report.day_name = DayName(WeekdayOfJulian(jd));
  return jd;
}

void ChangeDay(Planner& p) {
  PlannerState& st = p.state;
  NextDay(st.start_day, st.start_month, st.start_year);
  if (st.print_on) {
    // Counted as a whole number, so that no count, however large, fails to reach 0.
    --st.print_days_left;
    p.settings.days_to_print = static_cast<float>(st.print_days_left);
    if (st.print_days_left <= 0) {
      p.platform.printer.Close();
      EndProgram(p);
    }
  }
  st.hour_ut = 0;
  if (!st.print_on) {
    p.io.Locate(kPromptRow, 1);
    p.report.page_pause = true;
  }
}

int PrintDayCount(float days_to_print) {
  MendDaysToPrint(days_to_print);
  return static_cast<int>(days_to_print);
}

float HoursSkippedBeforeRise(double julian_date, float hour_ut, float moon_el_deg,
                             const PlannerSettings& settings) {
  const float skip = HoursSkipped(moon_el_deg, settings.step_min);
  if (skip == 0) return 0;
  // The moon climbs up to 15 degrees an hour: an hour's skip can pass the rise.
  const float next_hour = hour_ut + skip + settings.step_min / 60;
  return ComputeStep(julian_date, next_hour, settings).moon_el_deg < 0 ? skip : 0;
}

void AddRisePrefix(std::string& name) {
  static constexpr std::string_view kFixedWindowLetters = "DPESGUJV";
  if (name.empty() || HasRisePrefix(name)) return;
  const char letter = kFixedWindowLetters.find(name[0]) == std::string_view::npos ? name[0] : 'X';
  name = std::string(1, letter) + "=" + name;
}

float HoursSkipped(float moon_el_deg, float step_minutes) {
  return moon_el_deg < -10 && std::fabs(moon_el_deg) > step_minutes / 5 ? 1.0f : 0.0f;
}

void StartRun(Planner& p) {
  p.io.Normal();
  p.io.Cls();
  p.events.SetOn({2, 3}, false);
  BindRunKeys(p);
  DrawRunKeyLine(p.io, RunKeyLine::kRunStart);
  p.events.SetOn({1, 4, 5, 6, 7, 8, 9, 10}, true);
  p.io.Locate(kPromptRow, 1);
  p.report.page_pause = false;
  AddRisePrefix(p.settings.rise_name);
  p.state.print_days_left = PrintDayCount(p.settings.days_to_print);
  if (!p.state.sky_table_loaded) ReadSkyTable(p);
  for (;;) {
    try {
      ListDays(p, ReportPageHeading, Step);
    } catch (const RestartDay&) {
    }
  }
}

}  // namespace emeplan
