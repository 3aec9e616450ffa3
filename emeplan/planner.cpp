/*
 * Carries the program from start-up to its exit code. Run builds the one Planner and enters Start,
 * which loads the settings and then goes round between the set-up screen and a run. Control comes
 * back by exceptions: RedrawSetup and RestartDay land in Start's loop, while ProgramExit passes
 * through it to Run.
 */
#include "emeplan/planner.hpp"

#include "emeplan/moon_dat.hpp"

namespace emeplan {

// Members are built in their declaration order, so events already exists when io is handed it.
Planner::Planner(platform::Platform& p)
    : platform(p), events(p.keyboard), io(p, events), sky(LoadSkyTable()) {}

void EndProgram(Planner& planner) {
  planner.io.Normal();
  planner.io.Cls();
  throw platform::ProgramExit(0);
}

void TakeSystemDate(Planner& planner) {
  const platform::DateTime now = planner.platform.clock.Now();
  planner.state.start_day = static_cast<float>(now.day);
  planner.state.start_month = static_cast<float>(now.month);
  planner.state.start_year = static_cast<float>(now.year);
}

namespace {

[[noreturn]] void Start(Planner& planner) {
  planner.settings = PlannerSettings{};
  TakeSystemDate(planner);
  planner.setup_note = MoonDatNote(LoadSettings(planner.platform.files, planner.settings));
  for (;;) {
    try {
      if (ShowSetupScreen(planner) == SetupChoice::kDxPage) StartDxPage(planner);
      StartRun(planner);
    } catch (const RedrawSetup&) {
    } catch (const RestartDay&) {
      // Only the run catches these; one that got this far finds the set-up screen.
    }
  }
}

}  // namespace

int Run(platform::Platform& platform) {
  Planner planner(platform);
  platform.console.SetCursorShape(platform::CursorShape::kHidden);
  try {
    Start(planner);
  } catch (const platform::ProgramExit& exit) {
    // Restored before the printer is closed, so the cursor is back on both return paths.
    platform.console.SetCursorShape(platform::CursorShape::kNormal);
    try {
      platform.printer.Close();  // a printer command that failed is reported here
    } catch (const platform::IoError& error) {
      return platform.Exit(error);
    }
    return platform.Exit(exit);
  }
}

}  // namespace emeplan
