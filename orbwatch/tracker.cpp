// The tracker's run from the title screen to the end screen.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "orbwatch/number_format.hpp"
#include "orbwatch/tracker_run.hpp"
#include "shared/element_set.hpp"
#include "shared/multi_select.hpp"

namespace orbwatch {

namespace {

using models::ModelFault;
using shared::Screen;

constexpr int kReportColumn = 1, kReportRow = 2, kReportWidth = 74;
constexpr int kReportMaxRows = 19;  // the frame ends at row 23 at the latest
constexpr size_t kNameColumns = 22;
constexpr size_t kTimeColumns = 21;
constexpr double kOldAfterDays = 30;  // elements this far from the run are old for it
constexpr std::string_view kStoppedHeading =
    "Satellite                    No records from       Reason";
constexpr std::string_view kOldHeading =
    "Old elements (> 30 days)     Set epoch             Age, days: start  stop";

// Short reasons that fit the report's last column.
std::string_view FaultReason(ModelFault fault) {
  switch (fault) {
    case ModelFault::kMeanMotion: return "mean motion not > 0";
    case ModelFault::kEccentricity: return "eccentricity not 0-1";
    case ModelFault::kSemiMajorAxis: return "orbit decayed";
    case ModelFault::kNonFinite: return "model out of range";
    case ModelFault::kTimeOutOfRange: return "time too far from epoch";
    case ModelFault::kNone: return "";
  }
  return models::ModelFaultText(fault);
}

std::string Padded(std::string_view text, size_t columns) {
  std::string out(text.substr(0, columns));
  out.resize(columns, ' ');
  return out;
}

// One line of the report: number, name, the first step time without a record ("all steps" when
// the set was refused), reason.
std::string StopLine(const TrackerRun& run, const StoppedSatellite& stop) {
  const Catalogue& c = run.catalogue;
  std::string line = Padded(shared::SatelliteNumber(c.Line1[stop.index]), 5) + ' ' +
                     Padded(c.SatName[stop.index], kNameColumns) + ' ';
  if (stop.refused) {
    line += Padded("all steps", kTimeColumns);
  } else {
    AppendTimeStamp(line, stop.time_jd);
  }
  line += ' ';
  line += FaultReason(stop.fault);
  return line;
}

// A set whose epoch lies more than 30 days from the run's start or stop: its age (run time less
// epoch, days) at both.
struct OldSet {
  int index = 0;
  double start_age_days = 0, stop_age_days = 0;
};

std::vector<OldSet> OldElementSets(const TrackerRun& run) {
  std::vector<OldSet> old;
  const Catalogue& c = run.catalogue;
  for (int i = 1; i <= c.SetCount; ++i) {
    if (!c.Selected[i]) continue;
    const auto refused = [i](const StoppedSatellite& s) { return s.index == i && s.refused; };
    if (std::any_of(run.stopped.begin(), run.stopped.end(), refused)) continue;  // no records
    const shared::JulianDate epoch_jd = shared::EpochJulian(c.Line1[i]);
    const OldSet set{i, run.params.start_jd - epoch_jd, run.params.stop_jd - epoch_jd};
    if (std::fabs(set.start_age_days) > kOldAfterDays ||
        std::fabs(set.stop_age_days) > kOldAfterDays) {
      old.push_back(set);
    }
  }
  return old;
}

// Number, name, the set's epoch, its age in whole days at the start and at the stop.
std::string OldLine(const TrackerRun& run, const OldSet& set) {
  const Catalogue& c = run.catalogue;
  std::string line = Padded(shared::SatelliteNumber(c.Line1[set.index]), 5) + ' ' +
                     Padded(c.SatName[set.index], kNameColumns) + ' ';
  AppendTimeStamp(line, shared::EpochJulian(c.Line1[set.index]));
  char ages[32];
  std::snprintf(ages, sizeof ages, "%17ld%6ld", std::lround(set.start_age_days),
                std::lround(set.stop_age_days));
  return line + ages;
}

// A part of the end report: its heading and lines, of which the first `shown` are listed and the
// rest counted.
struct ReportPart {
  std::string_view heading;
  std::vector<std::string> lines;
  int shown = 0;
  int Rows() const {
    if (lines.empty()) return 0;
    return 1 + shown + (shown < static_cast<int>(lines.size()) ? 1 : 0);
  }
};

// At the end, in one window over the last screen: the satellites the orbit model stopped (and
// from when), and the sets whose elements were old for the run.
void ShowEndReport(TrackerRun& run) {
  ReportPart stopped{kStoppedHeading, {}, 0}, old{kOldHeading, {}, 0};
  for (const StoppedSatellite& stop : run.stopped) stopped.lines.push_back(StopLine(run, stop));
  for (const OldSet& set : OldElementSets(run)) old.lines.push_back(OldLine(run, set));
  if (stopped.lines.empty() && old.lines.empty()) return;
  stopped.shown = static_cast<int>(stopped.lines.size());
  old.shown = static_cast<int>(old.lines.size());
  while (stopped.Rows() + old.Rows() > kReportMaxRows) {
    ReportPart& cut = stopped.shown >= old.shown ? stopped : old;
    --cut.shown;
  }

  Screen& s = run.screen;
  const int rows = stopped.Rows() + old.Rows();
  // The whole frame is cleared first, so the screen below does not show through the blank
  // columns beside the side bars.
  shared::ClearFrameArea(s, kReportColumn, kReportRow, kReportWidth, rows);
  shared::OpenFramedWindow(s, kReportColumn, kReportRow, kReportWidth, rows,
                           platform::colour::kWhite,
                           stopped.lines.empty() ? "Old element sets" : "Orbit model stopped");
  platform::Console& c = s.console();
  c.ClrScr();
  int row = 1;
  for (const ReportPart* part : {&stopped, &old}) {
    if (part->lines.empty()) continue;
    shared::PutText(c, 1, row++, part->heading);
    for (int i = 0; i < part->shown; ++i) {
      shared::PutText(c, 1, row++, part->lines[static_cast<size_t>(i)]);
    }
    const int more = static_cast<int>(part->lines.size()) - part->shown;
    if (more > 0) shared::PutText(c, 1, row++, "... and " + std::to_string(more) + " more");
  }
  c.FullScreenWindow();
}

// Leaves rows 24 and 25 (and more for a long text) free for an error report, which the platform
// writes at the cursor and ends with a line end; it then scrolls nothing.
void PrepareErrorReport(Screen& s, const platform::ProgramExit& e) {
  if (!e.on_screen() || e.message().empty()) return;
  platform::Console& c = s.console();
  c.FullScreenWindow();
  const int lines =
      static_cast<int>(platform::WrapAtBlanks(e.message(), platform::kScreenColumns).size());
  const int first_row = std::max(1, platform::kScreenRows - lines);
  for (int row = first_row; row <= platform::kScreenRows; ++row) {
    c.GotoXY(1, row);
    c.ClrEol();
  }
  c.GotoXY(1, first_row);
  shared::CursorBlock(s);
}

}  // namespace

int Run(platform::Platform& platform) {
  auto run = std::make_unique<TrackerRun>(platform);
  Screen& s = run->screen;
  try {
    shared::ClearSelected(run->catalogue.Selected);
    shared::NormalColours(s);
    shared::ShowHeaderAndReadConfig(s, "ORBWATCH", run->paths);
    if (!ChooseRunParameters(*run)) {
      shared::ClearHintLine(s);
      shared::ExitScreen(s);
      return 0;
    }
    WriteOutputFiles(*run);
    shared::ClearHintLine(s);
    ShowEndReport(*run);
    shared::ExitScreen(s);
    return 0;
  } catch (const platform::ProgramExit& e) {
    PrepareErrorReport(s, e);
    return platform.Exit(e);
  }
}

}  // namespace orbwatch
