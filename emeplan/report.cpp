#include "emeplan/report.hpp"

#include <filesystem>

#include "emeplan/basic_format.hpp"
#include "emeplan/report_row.hpp"
#include "platform/keys.hpp"

namespace emeplan {
namespace {

constexpr int kPageEndRow = 23;  // a row to be written here opens a new page
constexpr int kPrinterPageRows = 58;

// True when the printer stream is a file that already holds the output of an earlier run.
bool PrinterStreamHasText(const platform::Printer& printer) {
  const std::string& target = printer.target();
  if (!target.empty() && target[0] == '|') return false;  // each run is a job of its own
  std::error_code error;
  const auto size = std::filesystem::file_size(
      target.empty() ? platform::kDefaultPrinterTarget : target.c_str(), error);
  return !error && size > 0;
}

void PrintRow(Planner& p, const StepPosition& position, const NoiseResult& noise) {
  const PlannerSettings& s = p.settings;
  // The row's figures depend on the frequency, the noise figure and the moonrise place, which the
  // heading does not show: a change of them starts a new heading too.
  const std::string unseen = BareNumber(s.frequency_mhz) + " " + BareNumber(s.noise_figure_db) +
                             " " + BareNumber(s.rise_latitude_deg) + " " +
                             BareNumber(s.rise_west_longitude_deg);
  PrintListingRow(
      p, HeadingLines(s, p.state, p.report.day_name, p.report.month_name),
      ColumnHeadings(p.state.galactic_on, ReportDevice::kPrinter), unseen,
      FormatRow(p.state.hour_ut, position, noise, p.state.galactic_on, ReportDevice::kPrinter));
}

// A page heading asked for by a run key lists the day again from there.
void RestartingPageHeading(Planner& p) {
  ReportPageHeading(p);
  if (p.report.restart_pending) {
    p.report.restart_pending = false;
    throw RestartDay{};
  }
}

// The pause at the foot of a page, on row 23.
void PressAnyKeyAtPageEnd(Planner& p) {
  p.io.Normal();
  p.io.BlankAt(kPageEndRow, 1, 65);
  PressAnyKeyInRun(p);
}

}  // namespace

void ReportPageHeading(Planner& p) {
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

void PrintListingRow(Planner& p, const std::vector<std::string>& heading,
                     const std::string& column_headings, const std::string& unseen,
                     const std::string& row) {
  ReportState& r = p.report;
  platform::Printer& printer = p.platform.printer;
  std::string shown;
  for (const std::string& line : heading) shown += line + "\n";
  shown += column_headings + "\n" + unseen;
  if (r.printer_heading != shown) {
    // A form feed before every heading but the first of the stream, also one left by an earlier
    // run of the program.
    if (r.printer_heading || PrinterStreamHasText(printer)) printer.FormFeed();
    r.printer_heading = shown;
    for (const std::string& line : heading) printer.WriteLine(line);
    r.printer_lines = static_cast<int>(heading.size()) + 1;
    printer.WriteLine(column_headings);
  }
  if (r.printer_lines == kPrinterPageRows) {
    r.printer_lines = 0;
    printer.FormFeed();
    printer.WriteLine(column_headings);
  }
  ++r.printer_lines;
  printer.WriteLine(row);
}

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

void PauseWithoutRows(Planner& p, PageHeading heading) {
  if (!p.state.print_on) heading(p);
  PressAnyKeyAtPageEnd(p);
  p.io.Locate(kPageEndRow, 1);
  p.report.page_pause = false;
}

void ShowListingRow(Planner& p, PageHeading heading, const std::function<std::string()>& make_row) {
  if (p.io.Row() == kPageEndRow) {
    if (p.report.page_pause) PressAnyKeyAtPageEnd(p);
    heading(p);
  }
  p.io.Normal();
  p.io.PrintLine(make_row());
  p.report.page_pause = true;
}

void EmitRow(Planner& p, const StepPosition& position, const NoiseResult& noise) {
  if (p.state.print_on) {
    PrintRow(p, position, noise);
    return;
  }
  ShowListingRow(p, RestartingPageHeading, [&] {
    return FormatRow(p.state.hour_ut, position, noise, p.state.galactic_on, ReportDevice::kScreen);
  });
}

}  // namespace emeplan
