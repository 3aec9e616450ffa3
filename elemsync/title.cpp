/*
 * Runs the start-up sequence: draws the title screen, then fills the shared Updater with the
 * configuration and the indexed master sets, notes damaged sets and waits for a key. The steps
 * depend on their order, since the master's path and lines per set come from u.config, and the
 * damage note reads what the master step left in u.master. A failed step ends the run with a
 * message beside the title box. The date conversion stands apart and uses nothing but the clock.
 */
#include "elemsync/title.hpp"

#include <array>
#include <string>
#include <vector>

#include "shared/read_clock.hpp"

namespace elemsync {
namespace {

// The first free row of the title screen: the box takes rows 1 to 14, row 15 is blank and the
// seven description lines fill rows 16 to 22. A line added to either text moves this row.
constexpr int kDamagedNoteRow = 23;

constexpr char kTop[] =
    "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xBB";
constexpr char kSeparator[] =
    "\xCC\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xB9";
constexpr char kBottom[] =
    "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xBC";
constexpr char kSide = '\xBA';

// The lines inside the title box, 24 characters each; an empty entry is a separator.
constexpr std::array<std::string_view, 12> kBoxLines = {
    "  Two-Line Element Set  ",
    "         Update         ",
    "",
    "                        ",
    "  Brings element-set    ",
    "  files up to date from ",
    "  a newer master file,  ",
    "  keeps backups and     ",
    "  satellite archives    ",
    "",
    "      Version 2.50      ",
    "      1992 Sep 13       ",
};

constexpr std::array<std::string_view, 7> kDescription = {
    "This program will allow the user to automatically update all two-line element",
    "set files (.TLE) in the default directory.  Within each file being updated,",
    "element sets with a more recent epoch and element set number are automatic-",
    "ally updated.  Otherwise, the user is queried as to whether an update should",
    "be made.  The configuration can be set to bypass these queries.  The user also",
    "has the option of updating archives of individual satellites from the master",
    "file by specifying these satellites in a separate data file.",
};

// The window is widened before the clearing, so that ClrScr is not confined to a smaller one.
void DrawTitle(Updater& u) {
  platform::Console& c = u.console();
  shared::NormalColours(u.screen);
  c.FullScreenWindow();
  c.ClrScr();
  shared::CursorHidden(u.screen);
  c.WriteLn(kTop);
  for (std::string_view line : kBoxLines) {
    if (line.empty()) {
      c.WriteLn(kSeparator);
    } else {
      // The cast keeps the byte at 0xBA where char is signed and the constant would otherwise be
      // negative.
      c.WriteChar(static_cast<uint8_t>(kSide));
      c.Write(line);
      c.WriteChar(static_cast<uint8_t>(kSide));
      c.WriteLn();
    }
  }
  c.WriteLn(kBottom);
  c.WriteLn();
  for (std::string_view line : kDescription) c.WriteLn(line);
}

void ReadConfiguration(Updater& u) {
  platform::TextReader reader;
  if (reader.TryOpen(u.files(), kConfigFileName) != 0) {
    shared::FatalMessage(u.screen, kMessageColumn, kMessageRow, kConfigMissingText);
  }
  u.config = ReadConfig(reader);
  // Checked here, once the configuration is known, so that a wrong directory stops the run before
  // any update begins.
  if (!u.files().DirectoryExists(u.config.DataPrefix())) {
    shared::FatalMessage(u.screen, kMessageColumn, kMessageRow, kDataDirectoryMissingText);
  }
}

void ReadMaster(Updater& u) {
  const std::string& path = u.config.master.path;
  const int lines_per_set = u.config.master_lines_per_set;
  platform::TextReader reader;
  if (reader.TryOpen(u.files(), path) != 0) {
    shared::FatalMessage(u.screen, kMessageColumn, kMessageRow, kMasterMissingText);
  }
  // This pass reads on into the file, so the sets need a second pass from the start. No value
  // means that no element set was found, while 0 is a valid count for a file without a header.
  const std::optional<int> header_lines = CountHeaderLines(reader, lines_per_set);
  // The dereference below relies on FatalMessage ending the run.
  if (!header_lines) shared::FatalMessage(u.screen, kMessageColumn, kMessageRow, kMasterEmptyText);
  reader.Open(u.files(), path);  // from its start again
  ReadMasterSets(reader, *header_lines, u.master);
}

// Damaged master sets are not used (their satellites keep their sets, shown "Checksum(s) bad!"
// when updated); they are counted and the first is named on the row above the prompt.
void NoteDamagedMasterSets(Updater& u) {
  const std::vector<shared::FileProblem>& damaged = u.master.damaged;
  if (damaged.empty()) return;
  // With one damaged set the text names it alone; with three it begins "3 damaged master sets not
  // used, first ".
  const std::string text = (damaged.size() == 1 ? std::string("Damaged master set, not used: ")
                                                : std::to_string(damaged.size()) +
                                                      " damaged master sets not used, first ") +
                           shared::ProblemText(damaged.front());
  platform::Console& c = u.console();
  c.GotoXY(1, kDamagedNoteRow);
  c.TextColor(platform::colour::kLightRed);
  // Cut one short of the screen width, so that writing does not reach the last column and move the
  // cursor on. Shown swaps characters one for one, so the length holds.
  c.Write(Shown(text.substr(0, platform::kScreenColumns - 1)));
  shared::NormalColours(u.screen);
}

}  // namespace

void ShowTitleAndReadConfig(Updater& u) {
  DrawTitle(u);
  ReadConfiguration(u);
  ReadMaster(u);
  NoteDamagedMasterSets(u);
  shared::PressAnyKey(u.screen);
}

shared::JulianDate TodayJulian(const platform::Clock& clock) {
  shared::CalendarTime now;
  shared::ReadClock(clock, now);
  // The year's Julian date plus the day of the year, which is 360 for 2026 Dec 26.
  return shared::JulianDateOfYear(now.year) + shared::DayOfYear(static_cast<int16_t>(now.year),
                                                                static_cast<int16_t>(now.month),
                                                                static_cast<int16_t>(now.day));
}

}  // namespace elemsync
