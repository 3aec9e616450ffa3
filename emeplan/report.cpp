#include "emeplan/report.hpp"

#include "emeplan/report_row.hpp"
#include "platform/keys.hpp"

namespace emeplan {
namespace {

constexpr int kPageEndRow = 23;  // a row to be written here opens a new page
constexpr int kPrinterPageRows = 58;

void ScreenHeading(Planner& p) {
  BasicIo& io = p.io;
  io.Normal();
  io.Cls();
  DrawRunKeyLine(io, RunKeyLine::kPage);
  io.Locate(1, 1);
  for (const std::string& line :
       HeadingLines(p.settings, p.state, p.report.day_name, p.report.month_name))
    io.PrintLine(std::string_view(line).substr(0, platform::kScreenColumns));  // rows 1-6 stay put
  io.PrintLine(ColumnHeadings(p.state.galactic_on, ReportDevice::kScreen));
}

void PrintRow(Planner& p, const StepPosition& position, const NoiseResult& noise) {
  ReportState& r = p.report;
  platform::Printer& printer = p.platform.printer;
  const std::string headings = ColumnHeadings(p.state.galactic_on, ReportDevice::kPrinter);
  if (!r.printer_day || *r.printer_day != p.state.start_day) {
    if (r.printer_day) printer.FormFeed();
    r.printer_day = p.state.start_day;
    for (const std::string& line : HeadingLines(p.settings, p.state, r.day_name, r.month_name))
      printer.WriteLine(line);
    r.printer_lines = 6;
    printer.WriteLine(headings);
  }
  if (r.printer_lines == kPrinterPageRows) {
    r.printer_lines = 0;
    printer.FormFeed();
    printer.WriteLine(headings);
  }
  ++r.printer_lines;
  printer.WriteLine(
      FormatRow(p.state.hour_ut, position, noise, p.state.galactic_on, ReportDevice::kPrinter));
}

}  // namespace

void DrawRunKeyLine(BasicIo& io, RunKeyLine which) {
  struct Label {
    int column;
    const char* text;
  };
  const bool page = which == RunKeyLine::kPage;
  const Label keys[] = {{1, "F1"},
                        {14, "F4"},
                        {23, "F5"},
                        {31, "F6"},
                        {41, "F7"},
                        {page ? 52 : 50, "F8"},
                        {page ? 61 : 59, "F9"},
                        {69, "F10"}};
  const Label words[] = {{3, "END"},
                         {16, "HOUR"},
                         {25, "HELP"},
                         {33, "RESTART"},
                         {43, page ? "MINUTES" : "TIME"},
                         {page ? 54 : 52, "YEAR"},
                         {page ? 63 : 61, "MONTH"},
                         {72, "DAY"}};
  io.Reverse();
  for (const Label& k : keys) io.PrintAt(25, k.column, k.text);
  io.Normal();
  for (const Label& w : words) io.PrintAt(25, w.column, w.text);
}

void PressAnyKeyInRun(Planner& p) {
  p.io.PrintAt(kPageEndRow, 1, "PRESS ANY KEY TO CONTINUE");
  // Esc ends the run here too: the listing itself hardly ever gives the step poll a chance.
  if (p.io.WaitKey().IsChar(platform::key::kEsc)) EndProgram(p);
}

void PauseWithoutRows(Planner& p) {
  if (!p.state.print_on) ScreenHeading(p);
  p.io.Normal();
  p.io.BlankAt(kPageEndRow, 1, 65);
  PressAnyKeyInRun(p);
  p.io.Locate(kPageEndRow, 1);
  p.report.page_pause = false;
}

void EmitRow(Planner& p, const StepPosition& position, const NoiseResult& noise) {
  if (p.state.print_on) {
    PrintRow(p, position, noise);
    return;
  }
  ReportState& r = p.report;
  if (p.io.Row() == kPageEndRow) {
    if (r.page_pause) {
      p.io.Normal();
      p.io.BlankAt(kPageEndRow, 1, 65);
      PressAnyKeyInRun(p);
    }
    ScreenHeading(p);
    if (r.restart_pending) {
      r.restart_pending = false;
      throw RestartDay{};
    }
  }
  p.io.Normal();
  p.io.PrintLine(
      FormatRow(p.state.hour_ut, position, noise, p.state.galactic_on, ReportDevice::kScreen));
  r.page_pause = true;
}

}  // namespace emeplan
