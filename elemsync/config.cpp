/*
 * Turns the lines of the configuration file into a Config and works out where the master file
 * lies. Lines are known only by their position, so ReadConfig must take them strictly in order,
 * and each helper must use up exactly one line. Drive and directory come before the master's line
 * because LocateMaster builds the path from them.
 */
#include "elemsync/config.hpp"

#include <cctype>
#include <limits>

#include "shared/title_config.hpp"

namespace elemsync {
namespace {

constexpr size_t kDriveKeep = 3;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A number on a line of its own, then the rest of the line (a remark) skipped.
int16_t ReadShortInteger(platform::TextReader& reader) {
  const long value = reader.ReadInteger();
  // The range is tested on the long, since narrowing first could turn 70000 into 4464 unnoticed.
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) {
    throw platform::IoError(platform::io::kInvalidNumericFormat, reader.path());
  }
  reader.SkipLine();
  return static_cast<int16_t>(value);
}

// Only the first character is kept, so an empty line or one that starts with a blank means no.
bool ReadYes(platform::TextReader& reader) {
  const std::string line = reader.ReadLine(1);
  return !line.empty() && std::toupper(static_cast<unsigned char>(line[0])) == 'Y';
}

}  // namespace

MasterLocation LocateMaster(std::string_view line3, std::string_view drive_prefix,
                            std::string_view data_directory) {
  const bool has_colon = line3.find(':') != std::string_view::npos;
  size_t last_separator = std::string_view::npos;
  for (size_t i = 0; i < line3.size(); ++i) {
    if (IsSeparator(line3[i])) last_separator = i;
  }
  const bool has_separator = last_separator != std::string_view::npos;

  MasterLocation where;
  std::string_view name = line3;
  // Takes off a drive such as C: when no separator follows. With a separator the next line starts
  // again from line3: in C:\ORBIT\MASTER.TXT the last one is at index 8, so the name begins at 9.
  if (has_colon) name.remove_prefix(std::min<size_t>(2, name.size()));
  if (has_separator) name = line3.substr(last_separator + 1);
  where.name = std::string(name);

  // A drive of its own (C:MASTER.TXT) means that drive, not a name inside the data directory.
  if (has_separator || has_colon) {
    where.path = std::string(line3);
  } else {
    where.path = std::string(data_directory) + std::string(line3);
  }
  // This holds for both branches: \ORBIT\M.TXT with drive D: becomes D:\ORBIT\M.TXT, while a path
  // that already has a colon stays as it is.
  if (where.path.find(':') == std::string::npos) where.path.insert(0, drive_prefix);
  return where;
}

Config ReadConfig(platform::TextReader& reader) {
  Config config;
  config.drive_prefix = shared::ConfigValue(reader.ReadLine()).substr(0, kDriveKeep);
  config.data_directory = shared::DirectoryValue(reader.ReadLine());
  const std::string master_line = shared::ConfigValue(reader.ReadLine());
  config.master = LocateMaster(master_line, config.drive_prefix, config.data_directory);
  // A negative pause counts as none.
  config.pause_ms = std::max<int16_t>(0, ReadShortInteger(reader));
  config.ask_replace = ReadYes(reader);
  config.ask_delete_unchanged = ReadYes(reader);
  config.ask_delete_missing = ReadYes(reader);
  const int16_t lines_per_set = ReadShortInteger(reader);
  config.master_lines_per_set = (lines_per_set == 2 || lines_per_set == 3) ? lines_per_set : 3;
  return config;
}

}  // namespace elemsync
