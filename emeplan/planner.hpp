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
  bool page_pause = false;  // a full screen waits for a key before it is cleared
  // What the heading printed last shows (date, place, frequency, antenna, columns); nullopt until
  // this program run prints its first heading.
  std::optional<std::string> printer_heading;
  int printer_lines = 0;             // rows on the current printer page
  bool restart_pending = false;      // the next screen heading restarts the day
  std::string day_name, month_name;  // of the day being listed; empty before the first
};

// The gazetteer picker's place, kept for the whole program run.
struct PickerState {
  bool gazetteer_loaded = false;
  int picker_page = 0;     // 0-9
  int marker_column = 19;  // 19: left table, 59: right table
  int marker_row = 2;      // screen row 2-23 of the last pick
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
  std::string setup_note;  // about MOON.DAT, shown on the set-up screen while it holds
};

// Non-local control flow of the key actions, caught where the flow starts again.
struct RedrawSetup {};  // the set-up screen is drawn anew
struct RestartDay {};   // the current day is listed again from its start

// Clears the screen and ends the program with exit code 0.
[[noreturn]] void EndProgram(Planner& planner);
// start_day, start_month and start_year from the system clock.
void TakeSystemDate(Planner& planner);

// What the key that leaves the set-up screen starts.
enum class SetupChoice { kReport, kDxPage };
// Draws the set-up screen and acts on its keys; returns when a key starts the report or D/d the
// DX page.
SetupChoice ShowSetupScreen(Planner& planner);
// The listing, day after day; leaves only by RedrawSetup (F6) or by ending the program.
[[noreturn]] void StartRun(Planner& planner);
// The DX page, day after day, or printed when printing is on; leaves as the run does.
[[noreturn]] void StartDxPage(Planner& planner);

// The program: start-up, set-up screen, runs. Returns the exit code.
int Run(platform::Platform& platform);

}  // namespace emeplan
