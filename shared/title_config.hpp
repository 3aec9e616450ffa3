// The tracker's title screen and path configuration: BASE.HDR is shown as the title, BASE.CFG
// gives the drives and directories of the input and output files. Both files are optional.
//
// BASE.CFG, one value per line; a value ends at its first blank, so a remark may follow it:
//   1  input drive       first character, when a letter: "C:"; otherwise empty
//   2  input directory   ends in a backslash (one is added); empty stays empty
//   3  output drive      as line 1
//   4  output directory  as line 2
#pragma once

#include <string>
#include <string_view>

#include "shared/screen.hpp"

namespace shared {

constexpr int kMaxHeaderLines = 22;

struct PathConfig {
  std::string input_drive;      // "" or "C:"
  std::string input_directory;  // "" or ending in a backslash
  std::string output_drive;
  std::string output_directory;

  // Put in front of the names of the files read and written.
  std::string InputPrefix() const { return input_drive + input_directory; }
  std::string OutputPrefix() const { return output_drive + output_directory; }
};

// Clears the screen, shows the first 22 lines of base + ".HDR" when it exists and reads
// base + ".CFG" into `config` (all four values empty without it). Waits for no key.
void ShowHeaderAndReadConfig(Screen& s, std::string_view base_name, PathConfig& config);

// The line conventions of the configuration files.
std::string ConfigValue(std::string_view line);     // the line up to its first blank or tab
std::string DriveValue(std::string_view line);      // "X:" for a first character a-z or A-Z
std::string DirectoryValue(std::string_view line);  // ConfigValue with a final backslash

}  // namespace shared
