// The DX page: for the home station and the DX station (the F8 location), from the set date and
// hour at the set step, one row per step while the moon is up at either station, in pages of 16
// rows under a heading that names both stations; or, with printing on, the set number of days on
// the printer under the report's page rules. F1 and Esc end the program as in the run, F5 shows
// the page's help, F6 goes back to the set-up screen.
#include "emeplan/dx_row.hpp"
#include "emeplan/help.hpp"
#include "emeplan/planner.hpp"
#include "emeplan/report.hpp"
#include "emeplan/report_row.hpp"
#include "emeplan/run_loop.hpp"

namespace emeplan {
namespace {

constexpr int kPageEndRow = 23;

void DrawDxKeyLine(BasicIo& io) {
  io.Reverse();
  io.PrintAt(25, 1, "F1");
  io.PrintAt(25, 23, "F5");
  io.PrintAt(25, 31, "F6");
  io.PrintAt(25, 41, "ESC");
  io.Normal();
  io.PrintAt(25, 3, "END");
  io.PrintAt(25, 25, "HELP");
  io.PrintAt(25, 33, "RESTART");
  io.PrintAt(25, 45, "END");
}

void DxScreenHeading(Planner& p) {
  BasicIo& io = p.io;
  io.Normal();
  io.Cls();
  DrawDxKeyLine(io);
  io.Locate(1, 1);
  for (const std::string& line :
       DxHeadingLines(p.settings, p.state, p.report.day_name, p.report.month_name))
    io.PrintLine(std::string_view(line).substr(0, platform::kScreenColumns));
  io.PrintLine(DxColumnHeadings());
}

void EmitDxRow(Planner& p, const DxRow& row) {
  if (p.state.print_on) {
    PrintListingRow(p, DxHeadingLines(p.settings, p.state, p.report.day_name, p.report.month_name),
                    DxColumnHeadings(), "", FormatDxRow(p.state.hour_ut, row));
    return;
  }
  ShowListingRow(p, DxScreenHeading, [&] { return FormatDxRow(p.state.hour_ut, row); });
}

void ShowHelpInDxPage(Planner& p) {
  ShowDxHelp(p);
  if (p.state.hour_ut >= 24) p.state.hour_ut = 0;
  p.events.SetOn({5, 6}, true);
  p.report.page_pause = false;
  p.io.Locate(kPageEndRow, 1);
  throw RestartDay{};
}

void BindDxKeys(Planner& p) {
  KeyEvents& e = p.events;
  e.SetOn({2, 3, 4, 7, 8, 9, 10}, false);
  e.Bind(1, [&p] { EndProgram(p); });
  e.Bind(5, [&p] { ShowHelpInDxPage(p); });
  e.Bind(6, [&p] {
    p.state.hour_ut = 0;
    throw RedrawSetup{};
  });
  e.SetOn({1, 5, 6}, true);
}

// One step; true when it listed a row.
bool DxStep(Planner& p, double jd) {
  const DxRow row = ComputeDxRow(jd, p.state.hour_ut, p.settings);
  if (!row.MoonUpAtEither()) return false;
  EmitDxRow(p, row);
  return true;
}

}  // namespace

void StartDxPage(Planner& p) {
  p.io.Normal();
  p.io.Cls();
  BindDxKeys(p);
  DrawDxKeyLine(p.io);
  p.io.Locate(kPageEndRow, 1);
  p.report.page_pause = false;
  p.state.print_days_left = PrintDayCount(p.settings.days_to_print);
  for (;;) {
    try {
      ListDays(p, DxScreenHeading, DxStep);
    } catch (const RestartDay&) {
    }
  }
}

}  // namespace emeplan
