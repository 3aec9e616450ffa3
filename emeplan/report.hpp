// The listing of the report rows: on the screen in pages of 16 rows under a heading, with a pause
// between pages; or on the printer, one heading a day and a form feed every 58 rows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "emeplan/ephemeris.hpp"
#include "emeplan/planner.hpp"
#include "emeplan/sky_noise.hpp"

namespace emeplan {

// Which key line the run shows at the bottom: the one drawn when the run starts (F7 says TIME)
// or the one of each page (F7 says MINUTES).
enum class RunKeyLine { kRunStart, kPage };
void DrawRunKeyLine(BasicIo& io, RunKeyLine which);

// The page heading of a listing on the screen: the report's or the DX page's.
using PageHeading = void (*)(Planner&);
void ReportPageHeading(Planner& planner);

// Lists one row: on the printer when printing is on, else on the screen, opening a new page
// first when the cursor is on row 23. Throws RestartDay when that page's heading was asked for by
// a run key (the row is not shown then).
void EmitRow(Planner& planner, const StepPosition& position, const NoiseResult& noise);

// Shows one row of a listing on the screen, opening a new page first when the cursor is on row
// 23: the pause when the page before holds rows, then `heading`, which may throw to abandon the
// row. The row is made after the pause, where a run key may have changed what it shows.
void ShowListingRow(Planner& planner, PageHeading heading,
                    const std::function<std::string()>& make_row);

// Prints one row of a listing on the printer under its heading (the lines above the column
// headings). A new heading, after a form feed unless it is the first text of the stream, whenever
// what it shows or `unseen` (settings the rows depend on that the heading does not show) changed;
// the column headings again after every 58 rows of a page, 52 on the heading's page.
void PrintListingRow(Planner& planner, const std::vector<std::string>& heading,
                     const std::string& column_headings, const std::string& unseen,
                     const std::string& row);

// Waits at "PRESS ANY KEY TO CONTINUE" on row 23; Esc ends the program.
void PressAnyKeyInRun(Planner& planner);

// Waits at "PRESS ANY KEY TO CONTINUE" when the listing has gone on for long without a row: on
// the screen under `heading` of the current day (so the date and the place are in view), while
// printing on the screen as it stands. The next row opens its page without a second pause.
void PauseWithoutRows(Planner& planner, PageHeading heading);

}  // namespace emeplan
