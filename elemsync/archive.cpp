/*
 * Adds the master's set of each catalogued satellite to that satellite's own file for the epoch
 * year, and shows the outcome in colour on the console. UpdateArchives reads the catalogue, looks
 * its entries up in the master and tests them all for the legend, then hands them one by one to
 * ArchiveSet. That reads the old archive, compares its last complete set with the new one, and
 * replaces the file only when they differ. The Updater supplies configuration, master and console,
 * so the first two must be loaded before this step.
 */
#include "elemsync/archive.hpp"

#include <algorithm>
#include <cctype>
#include <unordered_set>
#include <vector>

#include "elemsync/set_fields.hpp"
#include "platform/replace_file.hpp"
#include "shared/element_file.hpp"
#include "shared/element_set.hpp"

namespace elemsync {
namespace {

namespace colour = platform::colour;

constexpr int kEntryWidth = 8;  // ten entries to a line

// Empty text passes, so callers test for it themselves. Dots, colons and both slashes fail, which
// keeps a name from leading out of the directory. The cast is needed because isalnum is undefined
// for negative char values.
bool PlainNameText(std::string_view text) {
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (!(std::isalnum(c) || c == ' ')) return false;
  }
  return true;
}

// Text of eight characters or more is returned whole, never cut.
std::string RightAligned(std::string_view text) {
  std::string shown = Shown(text);
  if (shown.size() < kEntryWidth) shown.insert(0, kEntryWidth - shown.size(), ' ');
  return shown;
}

// True when the archive's last set is this one, read as the master's lines are (found by its
// lines: blank lines at the end do not hide it).
bool EndsWithSet(platform::TextReader& archive, const MasterSet& set) {
  std::vector<std::string> lines;
  while (!archive.Eof()) lines.push_back(archive.ReadLine(shared::kElementFileLineKeep));
  const shared::ElementFile file = shared::ReadElementFile(lines);
  for (auto it = file.sets.rbegin(); it != file.sets.rend(); ++it) {
    // An incomplete set at the end is passed over, and the last complete one alone decides. A set
    // that stands only further up in the archive therefore counts as absent and is appended again.
    if (!it->complete()) continue;
    return it->line1.substr(0, kLineKeep) == set.line1 &&
           it->line2.substr(0, kLineKeep) == set.line2;
  }
  return false;
}

std::vector<std::string> ReadCatalogue(platform::TextReader& catalogue) {
  std::vector<std::string> entries;
  while (!catalogue.Eof()) entries.push_back(catalogue.ReadLine(kCatalogueEntryKeep));
  return entries;
}

}  // namespace

std::optional<std::string> ArchiveName(std::string_view entry, std::string_view line1) {
  const std::string_view year = shared::EpochYearText(line1);
  if (entry.empty() || !PlainNameText(entry) || year.size() != 2 || !PlainNameText(year)) {
    return std::nullopt;
  }
  return "SAT" + std::string(entry) + ".D" + std::string(year);
}

std::string AppendedArchive(std::string_view old_bytes, std::string_view line1,
                            std::string_view line2) {
  while (!old_bytes.empty() && old_bytes.back() == '\x1A') old_bytes.remove_suffix(1);
  std::string bytes(old_bytes);
  if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') bytes.append("\r\n");
  bytes.append(line1);
  bytes.append("\r\n");
  bytes.append(line2);
  bytes.append("\r\n");
  return bytes;
}

bool Archivable(std::string_view entry, const MasterSet& set) {
  return ArchiveName(entry, set.line1).has_value() && shared::ElementSetValid(set.line1, set.line2);
}

ArchiveResult ArchiveSet(Updater& u, std::string_view entry, const MasterSet& set) {
  if (!Archivable(entry, set)) return ArchiveResult::kRefused;
  // This has a value here, since Archivable has just built the same name.
  const std::optional<std::string> name = ArchiveName(entry, set.line1);
  const platform::FileSystem& fs = u.files();
  const std::string path = u.config.DataPrefix() + *name;

  platform::TextReader archive;
  const int code = archive.TryOpen(fs, path);
  // Stays empty when the file is missing, so the replacement below then creates an archive of just
  // the two lines.
  std::string old_bytes;
  if (code == 0) {
    if (EndsWithSet(archive, set)) return ArchiveResult::kAlreadyCurrent;
    // The new contents start from the archive's own bytes rather than the parsed lines, so odd
    // text and line ends in it survive.
    old_bytes = archive.bytes();
  } else if (code != platform::io::kFileNotFound) {
    throw platform::IoError(code, archive.path());  // there, but not readable: never overwritten
  }
  archive.Close();
  platform::ReplaceFileContents(
      fs.HostPath(path), path, AppendedArchive(old_bytes, set.line1, set.line2), {.durable = true});
  return ArchiveResult::kAppended;
}

void UpdateArchives(Updater& u) {
  platform::TextReader catalogue;
  if (catalogue.TryOpen(u.files(), kCatalogueFileName) != 0) return;
  const std::vector<std::string> entries = ReadCatalogue(catalogue);
  catalogue.Close();

  // The catalogue's satellites that the master holds, each once, in catalogue order (a blank
  // line names none).
  std::vector<std::pair<std::string_view, const MasterSet*>> found;
  // The views here and in found point into entries, and found also points into the master, so
  // neither may change until the last loop is done.
  std::unordered_set<std::string_view> listed;
  for (const std::string& entry : entries) {
    if (entry.empty() || !listed.insert(entry).second) continue;
    if (const MasterSet* set = u.master.Find(entry)) found.emplace_back(entry, set);
  }
  // Tested ahead of the work because the legend is written before the first set is archived.
  const bool any_refused = std::any_of(found.begin(), found.end(), [](const auto& job) {
    return !Archivable(job.first, *job.second);
  });

  platform::Console& c = u.console();
  c.FullScreenWindow();
  c.TextColor(colour::kLightGrey);
  c.ClrScr();
  c.WriteLn("Updating archive files...");
  c.Write("[");
  c.TextColor(colour::kLightGreen);
  c.Write("Green");
  c.TextColor(colour::kLightGrey);
  c.Write(" = Updated]");
  if (any_refused) {  // the legend of a colour that only damaged sets bring
    c.Write("  [");
    c.TextColor(colour::kLightRed);
    c.Write("Red");
    c.TextColor(colour::kLightGrey);
    c.Write(" = bad set, not archived]");
  }
  c.WriteLn();
  c.WriteLn();

  // A refused set only turns red and the loop goes on, but an IoError from ArchiveSet leaves this
  // function, with the archives before it already updated.
  for (const auto& [entry, set] : found) {
    const ArchiveResult result = ArchiveSet(u, entry, *set);
    c.TextColor(result == ArchiveResult::kAppended  ? colour::kLightGreen
                : result == ArchiveResult::kRefused ? colour::kLightRed
                                                    : colour::kLightGrey);
    c.Write(RightAligned(entry));
    c.TextColor(colour::kLightGrey);
  }
  c.ClrEol();
}

}  // namespace elemsync
