// The selection screens of a run, in their fixed order and places. Esc goes back one step, the
// screen put back as that step found it (from the first step it asks whether to end the
// program); a step that cannot go on with what was chosen says why on the status line and asks
// again.
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "orbwatch/observer_site.hpp"
#include "orbwatch/time_entry.hpp"
#include "orbwatch/tracker_run.hpp"
#include "platform/keys.hpp"
#include "shared/file_picker.hpp"
#include "shared/menu.hpp"
#include "shared/multi_select.hpp"
#include "shared/read_clock.hpp"

namespace orbwatch {

namespace {

using shared::EscKey;
using shared::Screen;

// Key hints; codes 24 to 27 are the arrows up, down, right and left.
constexpr std::string_view kHintFirst = "<\x18\x19 to select, ENTER when done, ESC ends>";
constexpr std::string_view kHintSelect = "<\x18\x19 to select, ENTER when done, ESC back>";
constexpr std::string_view kHintToggle =
    "<\x18\x19, SPACE toggles (A all), ENTER when done, ESC back>";
constexpr std::string_view kHintEdit =
    "<\x18\x19\x1A\x1B/Home/End/digits, ENTER when done, ESC back>";
constexpr std::string_view kHintNotes = "<ENTER to go on, ESC to pick another file>";

constexpr std::string_view kQuitQuestion = "End orbwatch?  Y/N";
constexpr std::string_view kNothingSelectedText =
    "No satellite selected: SPACE selects the one under the bar, A all of them";

constexpr int kMessageRow = 24;  // a reason too long for the status line starts a row above it
constexpr int kStatusRow = 25;
constexpr size_t kStatusWidth = 79;  // column 80 of row 25 would scroll the screen

// The window of the notes on a loaded element file: where the satellite list opens next.
constexpr int kNotesColumn = 1, kNotesRow = 14, kNotesWidth = 74, kNotesMaxRows = 8;

void ClearMessageRow(Screen& s) {
  platform::Console& c = s.console();
  c.FullScreenWindow();
  c.GotoXY(1, kMessageRow);
  c.ClrEol();
}

void Prompt(Screen& s, std::string_view prompt, std::string_view hint) {
  ClearMessageRow(s);
  shared::HintLine(s, prompt);
  shared::HintLineRight(s, hint);
}

// Why a step asks again, in yellow in place of its prompt: on the status line, or ending on it
// when it needs two rows (broken at a blank).
void SayWhy(Screen& s, std::string_view text) {
  ClearMessageRow(s);
  std::vector<std::string> lines = platform::WrapAtBlanks(text, kStatusWidth);
  if (lines.size() > 2) lines.resize(2);
  platform::Console& c = s.console();
  shared::AlertColours(s);
  if (lines.size() == 2) {
    c.GotoXY(1, kMessageRow);
    c.Write(lines[0]);
  }
  shared::HintLine(s, lines.back());
  shared::NormalColours(s);
}

// The screen as a step found it, to put back when the user goes back to that step.
void PutBack(Screen& s, const platform::CellGrid& cells) {
  platform::Console& c = s.console();
  const uint8_t attribute = c.TextAttr();
  c.FullScreenWindow();
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      const platform::Cell& cell =
          cells[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)];
      c.SetTextAttr(cell.attribute);
      c.PutCells(column, row, std::string(1, static_cast<char>(cell.code)));
    }
  }
  c.SetTextAttr(attribute);
}

// Y ends the program, N or Esc stays.
bool AskQuit(Screen& s) {
  ClearMessageRow(s);
  shared::HintLine(s, kQuitQuestion);
  shared::CursorBlock(s);
  for (;;) {
    const shared::Key k = shared::ReadKey(s);
    if (k.extended) continue;
    const int answer = std::toupper(k.code);
    if (answer == 'Y' || answer == 'N' || k.code == platform::key::kEsc) {
      shared::CursorHidden(s);
      return answer == 'Y';
    }
  }
}

enum class Step {
  kOutputType,
  kPassType,
  kTwilight,
  kElementFile,
  kSatellites,
  kObserverFile,
  kStartTime,
  kStopTime,
  kInterval,
  kDone,
};
constexpr int kStepCount = static_cast<int>(Step::kDone);

bool Applies(Step step, const RunParameters& p) {
  switch (step) {
    case Step::kPassType:
    case Step::kObserverFile: return IsObserverOutput(p.output);
    case Step::kTwilight: return IsObserverOutput(p.output) && p.visible_passes;
    default: return true;
  }
}

Step Following(Step step, const RunParameters& p) {
  do {
    step = static_cast<Step>(static_cast<int>(step) + 1);
  } while (step != Step::kDone && !Applies(step, p));
  return step;
}

Step Preceding(Step step, const RunParameters& p) {
  do {
    step = static_cast<Step>(static_cast<int>(step) - 1);
  } while (step != Step::kOutputType && !Applies(step, p));
  return step;
}

// What the time steps remember when the user goes back and forth: the start time is taken from
// the clock once; the stop time opens on the start time unless it was set since the start time
// last changed; the interval opens on one minute once.
struct TimeSteps {
  bool start_read = false;
  bool stop_set = false;
  shared::CalendarTime stop_set_from;  // the start time the stop time was set after
  bool interval_set = false;
};

bool ChooseOutputType(Screen& s, RunParameters& p) {
  Prompt(s, "Select output data type", kHintFirst);
  const shared::MenuItems items = {
      "Output Type", "ECI Position/Velocity",       "Latitude/Longitude/Altitude",
      "Look Angles", "Right Ascension/Declination", "Pass Summary"};
  const int choice = shared::Menu(s, items, 5, 22, 1, 34, 5, EscKey::kGoesBack);
  if (choice == shared::kMenuEscaped) return false;
  p.output = static_cast<OutputType>(choice);
  p.visible_passes = true;  // the eclipse column of the geocentric outputs
  return true;
}

bool ChooseVisiblePasses(Screen& s, RunParameters& p) {
  Prompt(s, "Select pass conditions", kHintSelect);
  const shared::MenuItems items = {"Pass Type", "Visible Passes", "All Passes"};
  const int choice = shared::Menu(s, items, 2, 62, 1, 14, 2, EscKey::kGoesBack);
  if (choice == shared::kMenuEscaped) return false;
  p.visible_passes = choice == 1;
  return true;
}

bool ChooseTwilightLimit(Screen& s, RunParameters& p) {
  Prompt(s, "Select twilight conditions", kHintSelect);
  const shared::MenuItems items = {"Twilight Type", "Civil", "Nautical", "Astronomical"};
  switch (shared::Menu(s, items, 3, 62, 5, 14, 3, EscKey::kGoesBack)) {
    case shared::kMenuEscaped: return false;
    case 2: p.twilight_limit_rad = kNauticalLimit_rad; break;
    case 3: p.twilight_limit_rad = kAstronomicalLimit_rad; break;
    default: p.twilight_limit_rad = kCivilLimit_rad; break;
  }
  return true;
}

std::vector<std::string> LoadNotes(const Catalogue& c) {
  std::vector<std::string> notes;
  for (const shared::FileProblem& problem : c.problems)
    notes.push_back(shared::ProblemText(problem));
  if (c.beyond_limit > 0) notes.push_back(BeyondLimitText(c.beyond_limit));
  return notes;
}

// What the loaded file left out of the satellite list, in a window over where the list opens.
// Enter goes on to the list, Esc back to the file picker.
bool ShowLoadNotes(TrackerRun& run, const std::string& heading,
                   const std::vector<std::string>& notes) {
  Screen& s = run.screen;
  const platform::CellGrid before = s.console().cells();
  const int count = static_cast<int>(notes.size());
  const int listed = count + 1 <= kNotesMaxRows ? count : kNotesMaxRows - 2;
  const int rows = 1 + listed + (listed < count ? 1 : 0);
  Prompt(s, "Not in the list of satellites", kHintNotes);
  shared::ClearFrameArea(s, kNotesColumn, kNotesRow, kNotesWidth, rows);
  shared::OpenFramedWindow(s, kNotesColumn, kNotesRow, kNotesWidth, rows, platform::colour::kWhite,
                           run.params.element_file_name);
  platform::Console& c = s.console();
  c.ClrScr();
  shared::PutText(c, 1, 1, heading);
  for (int i = 0; i < listed; ++i) shared::PutText(c, 1, 2 + i, notes[static_cast<size_t>(i)]);
  if (listed < count) {
    shared::PutText(c, 1, rows, "... and " + std::to_string(count - listed) + " more");
  }
  c.FullScreenWindow();
  for (;;) {
    const shared::Key k = shared::ReadKey(s);
    if (k.IsChar(platform::key::kEnter) || k.IsChar(platform::key::kEsc)) {
      PutBack(s, before);
      return k.IsChar(platform::key::kEnter);
    }
  }
}

// Picks the element file and loads it. A file that holds no whole set, or cannot be read, is
// named on the status line and the picker opens again; what a file left out is shown first.
bool ChooseElementFile(TrackerRun& run) {
  Screen& s = run.screen;
  const std::string prefix = run.paths.InputPrefix();
  std::string why;
  for (;;) {
    if (why.empty()) {
      Prompt(s, "Select file of two-line element sets", kHintSelect);
    } else {
      SayWhy(s, why);
    }
    // Back at this step, the picker opens on the file picked before.
    const std::string& last = run.params.element_file_name;
    const std::string name =
        shared::PickFile(s, "Satellite File", prefix + "*.TLE", last.empty() ? "USER.TLE" : last,
                         22, 7, 14, 5, EscKey::kGoesBack);
    if (name.empty()) return false;
    run.params.element_file_name = name;
    shared::ClearSelected(run.catalogue.Selected);
    try {
      LoadCatalogue(run.files(), prefix, name, run.catalogue);
    } catch (const platform::IoError& e) {
      why = name + ": " + e.message();
      continue;
    }
    if (run.catalogue.SetCount == 0) {
      why = name + " holds no element set";
      continue;
    }
    const std::vector<std::string> notes = LoadNotes(run.catalogue);
    // A file whose only note is the limit lost no line.
    const std::string heading =
        run.catalogue.problems.empty()
            ? "The list holds the first " + std::to_string(kMaxSets) + " sets of the file:"
            : "Lines of the file that hold no whole set, left out:";
    if (notes.empty() || ShowLoadNotes(run, heading, notes)) return true;
    why.clear();
  }
}

// Nothing selected is no choice: the list opens again.
bool ChooseSatellites(TrackerRun& run) {
  Screen& s = run.screen;
  Catalogue& c = run.catalogue;
  shared::SelectionList list{c.Selected, c.Line1, c.SatName};
  bool nothing_selected = false;
  for (;;) {
    if (nothing_selected) {
      SayWhy(s, kNothingSelectedText);
    } else {
      Prompt(s, "Satellites for output", kHintToggle);
    }
    if (!shared::MultiSelect(s, list, "Select Satellites", 42, 14, 34, 8, c.SetCount,
                             EscKey::kGoesBack)) {
      return false;
    }
    const auto first = c.Selected.begin() + 1;
    nothing_selected = std::none_of(first, first + c.SetCount, [](bool b) { return b; });
    if (!nothing_selected) break;
    s.platform.sound.Bell();
  }
  shared::ClearFrameArea(s, 42, 14, 34, 8);
  return true;
}

// The site file is read when it is picked: a fault is named ("FILE line N: reason") and the
// picker opens again.
bool ChooseObserverFile(TrackerRun& run) {
  Screen& s = run.screen;
  const std::string prefix = run.paths.InputPrefix();
  std::string why;
  for (;;) {
    if (why.empty()) {
      Prompt(s, "Select file of observation sites", kHintSelect);
    } else {
      SayWhy(s, why);
    }
    const std::string name =
        shared::PickFile(s, "Observer File", prefix + "*.OBS", run.params.observer_file_name, 42, 7,
                         14, 5, EscKey::kGoesBack);
    if (name.empty()) return false;
    run.params.observer_file_name = name;
    std::vector<ObserverSite> sites;
    const std::optional<SiteFileFault> fault = TryReadSiteFile(run.files(), prefix + name, sites);
    if (!fault) return true;
    why = name +
          (fault->line_number == 0 ? ": I/O error " + std::to_string(fault->code) + " ("
                                   : " line " + std::to_string(fault->line_number) + ": ") +
          fault->what + (fault->line_number == 0 ? ")" : "");
    s.platform.sound.Bell();
  }
}

bool ChooseStartTime(TrackerRun& run, TimeSteps& times) {
  Screen& s = run.screen;
  RunParameters& p = run.params;
  if (!times.start_read) {
    shared::ClearHintLine(s);
    shared::ReadClock(s.platform.clock, p.start_time);
    times.start_read = true;
  }
  Prompt(s, "Specify start/stop times", kHintEdit);
  return EditDateTime(s, "Start Time", 42, 14, p.start_time, 5);
}

bool SameTime(const shared::CalendarTime& a, const shared::CalendarTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
         a.minute == b.minute && a.second == b.second && a.hundredths == b.hundredths;
}

bool ChooseStopTime(TrackerRun& run, TimeSteps& times) {
  Screen& s = run.screen;
  RunParameters& p = run.params;
  if (!times.stop_set || !SameTime(times.stop_set_from, p.start_time)) {
    p.stop_time = p.start_time;
    times.stop_set = true;
    times.stop_set_from = p.start_time;
  }
  Prompt(s, "Specify start/stop times", kHintEdit);
  return EditDateTime(s, "Stop Time", 42, 17, p.stop_time, 5);
}

bool ChooseInterval(TrackerRun& run, TimeSteps& times) {
  Screen& s = run.screen;
  RunParameters& p = run.params;
  if (!times.interval_set) {
    shared::ClearCalendarTime(p.interval);
    p.interval.minute = 1;
    times.interval_set = true;
  }
  Prompt(s, "Specify output time interval", kHintEdit);
  if (!EditDuration(s, "Time Interval", 42, 20, p.interval, 6)) return false;
  shared::ClearHintLine(s);
  return true;
}

// One step; false when the user goes back from it.
bool RunStep(Step step, TrackerRun& run, TimeSteps& times) {
  Screen& s = run.screen;
  RunParameters& p = run.params;
  switch (step) {
    case Step::kOutputType: return ChooseOutputType(s, p);
    case Step::kPassType: return ChooseVisiblePasses(s, p);
    case Step::kTwilight: return ChooseTwilightLimit(s, p);
    case Step::kElementFile: return ChooseElementFile(run);
    case Step::kSatellites: return ChooseSatellites(run);
    case Step::kObserverFile: return ChooseObserverFile(run);
    case Step::kStartTime: return ChooseStartTime(run, times);
    case Step::kStopTime: return ChooseStopTime(run, times);
    case Step::kInterval: return ChooseInterval(run, times);
    case Step::kDone: break;
  }
  return true;
}

}  // namespace

bool ChooseRunParameters(TrackerRun& run) {
  Screen& s = run.screen;
  RunParameters& p = run.params;
  TimeSteps times;
  std::array<platform::CellGrid, kStepCount> found{};  // the screen each step found
  Step step = Step::kOutputType;
  found[0] = s.console().cells();
  while (step != Step::kDone) {
    if (RunStep(step, run, times)) {
      step = Following(step, p);
      if (step != Step::kDone) found[static_cast<size_t>(step)] = s.console().cells();
      continue;
    }
    if (step == Step::kOutputType) {
      if (AskQuit(s)) return false;
    } else {
      step = Preceding(step, p);
    }
    PutBack(s, found[static_cast<size_t>(step)]);
  }
  DeriveTimes(p);
  return true;
}

}  // namespace orbwatch
