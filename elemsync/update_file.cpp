#include "elemsync/update_file.hpp"

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "elemsync/set_fields.hpp"
#include "platform/replace_file.hpp"
#include "shared/element_file.hpp"
#include "shared/element_set.hpp"

namespace elemsync {
namespace {

namespace colour = platform::colour;

constexpr int kUpdatingRow = 15;
constexpr int kLocalSetRow = 17;
constexpr int kMasterSetRow = 21;
constexpr int kLastClearedRow = 24;

// A set of the file as it is written back: with its name line when it has one (2-line sets and
// "0 NAME" lines keep their form), a missing line 2 as an empty line.
struct LocalSet {
  bool has_name_line = false;
  std::string name_line;     // kept to 25 characters
  std::string line1, line2;  // kept to 69 characters
  std::string shown_name;    // the name line, or the satellite number for a set without one
};

void ClearRows(platform::Console& c, int first, int last) {
  for (int row = first; row <= last; ++row) {
    c.GotoXY(1, row);
    c.ClrEol();
  }
}

// A line of its own; the rest of the row is cleared so nothing of a longer earlier line stays.
void ShowLine(platform::Console& c, std::string_view text) {
  c.Write(Shown(text));
  c.ClrEol();
  c.WriteLn();
}

void Append(std::string& data, const LocalSet& set, std::string_view line1,
            std::string_view line2) {
  if (set.has_name_line) {
    data.append(set.name_line);
    data.append("\r\n");
  }
  for (std::string_view line : {line1, line2}) {
    data.append(line);
    data.append("\r\n");
  }
}

void AppendUnchanged(std::string& data, const LocalSet& set) {
  Append(data, set, set.line1, set.line2);
}

void ShowLocalSet(Updater& u, const LocalSet& set) {
  platform::Console& c = u.console();
  c.GotoXY(1, kLocalSetRow);
  c.TextColor(colour::kWhite);
  ShowLine(c, set.shown_name);
  c.TextColor(u.AgeColour(set.line1));
  ShowLine(c, set.line1);
  ShowLine(c, set.line2);
  ShowLine(c, {});
  ClearRows(c, kMasterSetRow, kLastClearedRow);
}

// The answer to a question on the screen: asked when `ask`, else `automatic`, shown and paused on.
bool Answer(Updater& u, bool ask, bool automatic) {
  if (ask) return shared::AskYesNo(u.screen);
  u.console().Write(automatic ? "Yes" : "No");
  u.Pause();
  return automatic;
}

// The master lacks the satellite: the set is kept unless the user drops it.
void MissingFromMaster(Updater& u, const LocalSet& set, std::string& out) {
  platform::Console& c = u.console();
  c.GotoXY(1, kMasterSetRow);
  c.TextColor(colour::kLightRed);
  c.Write("New data not found.  Delete? ");
  shared::Beep3(u.screen);
  const bool drop = Answer(u, u.config.ask_delete_missing, false);
  if (!drop) AppendUnchanged(out, set);
}

// A master set of the same satellite: shown, tested, and acted on by the decision table.
void CompareWithMaster(Updater& u, const LocalSet& set, const MasterSet& master, std::string& out) {
  platform::Console& c = u.console();
  c.GotoXY(1, kMasterSetRow);
  const uint8_t master_colour = u.AgeColour(master.line1);
  c.TextColor(master_colour);
  ShowLine(c, master.line1);
  ShowLine(c, master.line2);
  ShowLine(c, {});

  if (!shared::ElementSetValid(master.line1, master.line2)) {
    c.TextColor(colour::kLightRed);
    c.WriteLn("Checksum(s) bad!");
    shared::Beep3(u.screen);
    shared::Beep3(u.screen);
    AppendUnchanged(out, set);
    u.Pause();
    return;
  }

  const Decision decision = Decide(set.line1, master.line1);
  switch (decision.action) {
    case Action::kWriteUpdated:
      c.TextColor(colour::kLightGreen);
      c.Write("Writing updated element set...");
      Append(out, set, master.line1, master.line2);
      break;
    case Action::kNoChange: {
      c.TextColor(colour::kYellow);
      c.Write("No change...");
      bool drop = false;
      if (u.age_days > kStaleAfterDays) {
        c.Write("  Delete? ");
        shared::Beep3(u.screen);
        drop = Answer(u, u.config.ask_delete_unchanged, false);
      }
      if (!drop) AppendUnchanged(out, set);
      break;
    }
    case Action::kAskReplace: {
      c.TextColor(master_colour);
      c.Write("Replace? ");
      shared::Beep3(u.screen);
      if (Answer(u, u.config.ask_replace, decision.replace_by_default)) {
        Append(out, set, master.line1, master.line2);
      } else {
        AppendUnchanged(out, set);
      }
      break;
    }
  }
}

// The file is left as it is; the reason is shown where its sets would be.
void NotUpdated(Updater& u, std::string_view reason) {
  platform::Console& c = u.console();
  c.GotoXY(1, kLocalSetRow);
  c.TextColor(colour::kLightRed);
  c.Write(Shown(reason));
  shared::Beep3(u.screen);
  u.Pause();
  c.TextColor(colour::kLightGrey);
}

// A Ctrl-Z ends a DOS text file for every reader. Anything but more marks, line ends and blanks
// after one would not be read, so it would be missing from the new file.
bool HasDataAfterEndMark(std::string_view bytes) {
  const size_t mark = bytes.find('\x1A');
  return mark != std::string_view::npos &&
         bytes.find_first_not_of("\x1A\r\n \t", mark) != std::string_view::npos;
}

// The old sets, found by their lines (shared/element_file.hpp): blank lines are dropped, a set
// that lost its line 2 is still a set. A line that would not be written back (one that is no
// part of a set, or a line 2 without its line 1) is returned as a problem instead.
std::optional<shared::FileProblem> ReadLocalSets(platform::TextReader& old_data,
                                                 std::vector<LocalSet>& sets) {
  std::vector<std::string> lines;
  while (!old_data.Eof()) lines.push_back(old_data.ReadLine(shared::kElementFileLineKeep));
  const shared::ElementFile file = shared::ReadElementFile(lines);
  for (const shared::FileProblem& problem : file.problems) {
    if (problem.kind != shared::FileProblem::Kind::kLine2Missing) return problem;
  }
  for (const shared::FileSet& found : file.sets) {
    LocalSet set;
    set.has_name_line = found.has_name_line();
    set.name_line = found.name_line.substr(0, kNameKeep);
    set.line1 = found.line1.substr(0, kLineKeep);
    set.line2 = found.line2.substr(0, kLineKeep);
    set.shown_name = set.has_name_line ? set.name_line : found.Name();
    sets.push_back(std::move(set));
  }
  return std::nullopt;
}

// "Line 7: no part of an element set: not updated."
std::string NotSetsText(const shared::FileProblem& problem) {
  std::string text = shared::ProblemText(problem) + ": not updated.";
  text[0] = 'L';
  return text;
}

// The update of an element-set file in two steps, backup first, each a rename, so that the old
// data is under one of the two names at every instant and on the disk before either is renamed.
// Both files get the mode, owner and group of the file replaced. The file is followed through
// links; the backup is a file of the data directory: a link in its place is replaced, never
// written through, so that whatever it points to keeps its contents. A failure leaves both whole,
// removes the temporary files and is reported for the file.
void ReplaceKeepingBackup(const platform::FileSystem& fs, const std::string& path,
                          const std::string& backup_path, std::string_view old_bytes,
                          std::string_view new_bytes) {
  const std::string host = fs.HostPath(path);
  platform::ReplacingWriter file, backup;
  try {
    file.Open(host, path, {.durable = true});
    file.Write(new_bytes);
    file.Finish();
    backup.Open(fs.HostPath(backup_path), backup_path,
                {.durable = true, .follow_links = false, .attributes_of = file.target()});
    backup.Write(old_bytes);
    backup.Finish();
    backup.Publish();
    file.Publish();
  } catch (const platform::IoError& e) {
    throw platform::IoError(e.code(), host, e.host_error());
  }
}

}  // namespace

std::string BackupName(std::string_view file_name) {
  const size_t point = file_name.rfind('.');
  const std::string_view base = file_name.substr(0, point);
  const bool lower = point != std::string_view::npos && point + 1 < file_name.size() &&
                     std::islower(static_cast<unsigned char>(file_name[point + 1]));
  return std::string(base) + (lower ? ".bak" : ".BAK");
}

void UpdateFile(Updater& u, const std::string& file_name) {
  platform::Console& c = u.console();
  const platform::FileSystem& fs = u.files();
  ClearRows(c, kUpdatingRow, kLastClearedRow);
  c.GotoXY(1, kUpdatingRow);
  c.TextColor(colour::kLightGrey);
  c.Write("Updating " + Shown(file_name) + "...");
  u.Pause();

  const std::string path = u.config.DataPrefix() + file_name;
  const std::string backup_path = u.config.DataPrefix() + BackupName(file_name);
  if (!fs.Size(path)) {  // a link to no file, or a file gone since the list was made
    NotUpdated(u, kNotFoundText);
    return;
  }
  if (fs.IsReadOnly(path)) {
    NotUpdated(u, kReadOnlyText);
    return;
  }
  if (fs.SameFile(backup_path, u.config.master.path)) {
    NotUpdated(u, kBackupIsMasterText);
    return;
  }

  platform::TextReader old_data(fs, path);
  if (HasDataAfterEndMark(old_data.bytes())) {
    NotUpdated(u, kDataAfterEndMarkText);
    return;
  }
  std::vector<LocalSet> sets;
  if (const std::optional<shared::FileProblem> problem = ReadLocalSets(old_data, sets)) {
    NotUpdated(u, NotSetsText(*problem));
    return;
  }

  std::string new_data;
  new_data.reserve(old_data.bytes().size() + 1024);
  for (const LocalSet& set : sets) {
    ShowLocalSet(u, set);
    const std::string_view number = shared::SatelliteNumber(set.line1);
    c.TextColor(colour::kLightGrey);
    if (const MasterSet* stop = u.master.FirstNotBelow(number)) {
      c.GotoXY(3, kMasterSetRow);
      c.Write(Shown(stop->number));
    }
    if (const MasterSet* master = u.master.Find(number)) {
      CompareWithMaster(u, set, *master, new_data);
    } else {
      MissingFromMaster(u, set, new_data);
    }
    u.Pause();
  }
  c.TextColor(colour::kLightGrey);

  ReplaceKeepingBackup(fs, path, backup_path, old_data.bytes(), new_data);
}

}  // namespace elemsync
