// The EME planner: its whole state for one program run, and the screens that work on it.
#pragma once

#include <optional>
#include <string>

#include "emeplan/basic_io.hpp"
#include "emeplan/key_events.hpp"
#include "emeplan/settings.hpp"
#include "emeplan/sky_noise.hpp"
#include "platform/platform.hpp"

namespace emeplan {

// The report's paging state (screen) and page state (printer).
struct ReportState {
  bool PagePause = false;           // a full screen waits for a key before it is cleared
  std::optional<float> PrinterDay;  // day of the month whose heading was printed last
  int PrinterLines = 0;             // rows on the current printer page
  bool RestartPending = false;      // the next screen heading restarts the day
  std::string DayName, MonthName;   // of the day being listed; empty before the first
};

// The gazetteer picker's place, kept for the whole program run.
struct PickerState {
  bool GazetteerLoaded = false;
  int PickerPage = 0;     // 0-9
  int MarkerColumn = 19;  // 19: left table, 59: right table
  int MarkerRow = 2;      // screen row 2-23 of the last pick
};

struct Planner {
  explicit Planner(platform::Platform& platform);

  platform::Platform& platform;
  KeyEvents events;
  BasicIo io;
  PlannerSettings settings;
  PlannerState state;
  ReportState report;
  PickerState picker;
  SkyNoiseTable sky;
};

// Non-local control flow of the key actions, caught where the flow starts again.
struct RedrawSetup {};  // the set-up screen is drawn anew
struct RestartDay {};   // the current day is listed again from its start

// Clears the screen and ends the program with exit code 0.
[[noreturn]] void EndProgram(Planner& planner);
// StartDay, StartMonth and StartYear from the system clock.
void TakeSystemDate(Planner& planner);

// Draws the set-up screen and acts on its keys; returns when a key starts the run.
void ShowSetupScreen(Planner& planner);
// The listing, day after day; leaves only by RedrawSetup (F6) or by ending the program.
[[noreturn]] void StartRun(Planner& planner);

// The program: start-up, set-up screen, runs. Returns the exit code.
int Run(platform::Platform& platform);

}  // namespace emeplan
