// The tracker's run from the title screen to the end screen.
#include <algorithm>
#include <memory>
#include <string>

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

// Which satellites the orbit model stopped, and from when, in a window over the last screen.
void ShowStoppedSatellites(TrackerRun& run) {
  if (run.stopped.empty()) return;
  Screen& s = run.screen;
  const int count = static_cast<int>(run.stopped.size());
  const int listed = count + 1 <= kReportMaxRows ? count : kReportMaxRows - 2;
  const int rows = 1 + listed + (listed < count ? 1 : 0);
  shared::OpenFramedWindow(s, kReportColumn, kReportRow, kReportWidth, rows,
                           platform::colour::kWhite, "Orbit model stopped");
  platform::Console& c = s.console();
  c.ClrScr();
  shared::PutText(c, 1, 1, "Satellite                    No records from       Reason");
  for (int i = 0; i < listed; ++i) {
    shared::PutText(c, 1, 2 + i, StopLine(run, run.stopped[static_cast<size_t>(i)]));
  }
  if (listed < count) {
    shared::PutText(c, 1, rows, "... and " + std::to_string(count - listed) + " more");
  }
  c.FullScreenWindow();
}

// Leaves rows 24 and 25 (and more for a long text) free for an error report, which the platform
// writes at the cursor and ends with a line end; it then scrolls nothing.
void PrepareErrorReport(Screen& s, const platform::ProgramExit& e) {
  if (!e.on_screen() || e.message().empty()) return;
  platform::Console& c = s.console();
  c.FullScreenWindow();
  const int lines = static_cast<int>(e.message().size()) / platform::kScreenColumns + 1;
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
    ChooseRunParameters(*run);
    WriteOutputFiles(*run);
    shared::ClearHintLine(s);
    ShowStoppedSatellites(*run);
    shared::ExitScreen(s);
    return 0;
  } catch (const platform::ProgramExit& e) {
    PrepareErrorReport(s, e);
    return platform.Exit(e);
  }
}

}  // namespace orbwatch
