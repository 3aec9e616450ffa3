/*
 * Fills v.config from the settings file, then v.satellites from the list file those settings name.
 * Settings carry no keys: a value's meaning comes from its place, so the reads must keep the
 * file's line order. A file that cannot be opened ends in Missing, which does not return, while a
 * malformed number throws an IoError. A refused export prefix just sets a flag, and
 * ExportRefusedNote repeats the check to word the reason.
 */
#include "apttess3/config.hpp"

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>

#include "apttess3/export.hpp"
#include "platform/io_error.hpp"

namespace apttess3 {

namespace {

constexpr size_t kListNameChars = 30;
constexpr size_t kDriveChars = 3, kDirChars = 30, kImageNameChars = 30, kPrefixChars = 3;
// Five characters of number, one separator and kNameChars of name: 5 + 1 + 11 = 17.
constexpr size_t kListLineChars = 17;
constexpr size_t kNameChars = 11;

[[noreturn]] void Missing(ViewerState& v, std::string_view name) {
  std::string text(name.substr(0, 30));
  text += " missing!";
  shared::FatalMessage(v.screen, 41, 1, text);
}

// A 16-bit number at the start of the line (leading blanks allowed); the rest of the line is a
// remark. Anything else is the run-time's invalid numeric format.
int16_t NumberLine(platform::TextReader& in) {
  const std::string line = in.ReadLine();
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos) return 0;  // an empty line reads as 0, as at the end of the file
  size_t end = line.find_first_of(" \t", i);
  const std::string token = line.substr(i, end == std::string::npos ? std::string::npos : end - i);
  size_t used = 0;
  long value = 0;
  try {
    value = std::stol(token, &used, 10);
  } catch (const std::exception&) {
    used = 0;
  }
  // Comparing `used` with the token's length rejects trailing characters: "12x" converts to 12 but
  // uses 2 of 3 characters. A failed conversion leaves 0, which cannot match because the token is
  // not empty here.
  if (used != token.size() || value < INT16_MIN || value > INT16_MAX) {
    throw platform::IoError(platform::io::kInvalidNumericFormat, in.path());
  }
  return static_cast<int16_t>(value);
}

// At most `keep` characters of the line, cut before the first blank or tab.
std::string WordLine(platform::TextReader& in, size_t keep) {
  std::string text = in.ReadLine(keep);
  // A leading blank is found at index 0, so such a line gives an empty word.
  const size_t blank = text.find_first_of(" \t");
  if (blank != std::string::npos) text.resize(blank);
  return text;
}

std::string TrimRight(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

}  // namespace

std::vector<std::string> ExportRefusedNote(const ViewerConfig& c,
                                           const platform::FileSystem& files) {
  std::string shown;
  for (const char ch : c.export_prefix) {
    const unsigned char u = static_cast<unsigned char>(ch);
    // Bytes outside printable ASCII show as '?', so the refused prefix cannot disturb the row.
    shown += u >= 32 && u < 127 ? ch : '?';
  }
  std::string why;
  switch (CheckExportPrefix(c.export_prefix, files)) {
    case ExportPrefixCheck::kBackslash:
      why = "(sh drops a \\ of the batch file: use a drive, D: with ORBKIT_DRIVE_D set)";
      break;
    case ExportPrefixCheck::kOptionDash:
      why = "(rawtogif would take a prefix that starts with - for an option)";
      break;
    default: why = "(allowed: letters, digits, . _ -, and a drive such as D:)"; break;
  }
  return {std::string(kConfigFile) + " line 10: export prefix \"" + shown +
              "\" refused, S saves nothing",
          why};
}

void ReadViewerConfig(ViewerState& v) {
  ViewerConfig& c = v.config;
  platform::TextReader in;
  if (in.TryOpen(v.platform.files, kConfigFile) != 0) Missing(v, kConfigFile);
  c.mode = NumberLine(in);
  c.x_offset_px = NumberLine(in);
  c.y_offset_lines = NumberLine(in);
  c.delta_x_px = NumberLine(in);
  c.delta_y_lines = NumberLine(in);
  // Only trailing blanks are cut, so unlike the WordLine values this name may contain blanks.
  c.list_file = TrimRight(in.ReadLine(kListNameChars));
  c.image_drive = WordLine(in, kDriveChars);
  c.image_dir = WordLine(in, kDirChars);
  c.default_image = WordLine(in, kImageNameChars);
  c.export_prefix = WordLine(in, kPrefixChars);
  c.export_refused =
      CheckExportPrefix(c.export_prefix, v.platform.files) != ExportPrefixCheck::kSafe;
  const std::string flag = in.ReadLine(1);
  c.flag = !flag.empty() && std::toupper(static_cast<unsigned char>(flag[0])) == 'Y';
  in.Close();

  platform::TextReader list;
  if (c.list_file.empty() || list.TryOpen(v.platform.files, c.list_file) != 0) {
    Missing(v, c.list_file);
  }
  v.satellites.clear();
  v.list_cut = false;
  while (!list.Eof()) {
    // Tested before the next read, so a list that ends exactly at the limit is not reported as
    // cut.
    if (static_cast<int>(v.satellites.size()) == kMaxSatellites) {
      v.list_cut = true;
      break;
    }
    const std::string line = list.ReadLine(kListLineChars);
    SatelliteEntry e;
    e.number = line.substr(0, std::min<size_t>(5, line.size()));
    // Index 5, the separator, is skipped. The length test matters because substr throws when its
    // start lies past the end of a short line.
    e.name = TrimRight(line.size() > 6 ? line.substr(6, kNameChars) : std::string());
    v.satellites.push_back(e);
  }
  list.Close();
  // Entries count from 1: ten give 5, and one gives 0, raised to 1. An empty list also gives 1, so
  // check the list before using this as an index.
  v.selected_entry = std::max(1, static_cast<int>(v.satellites.size()) / 2);
}

}  // namespace apttess3
