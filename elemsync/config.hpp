// ELEMSYNC.CFG: where the data directory and the master file are, the pause, the three questions
// and the layout of the master file. Eight lines, one value each:
//   1  drive prefix, for example C: (at most 3 characters)
//   2  data directory, for example \ORBIT\ (a backslash is added at its end when missing)
//   3  master file: a bare name (in the data directory) or a path with a drive or directory
//   4  pause in milliseconds after each message and each set
//   5  Y: ask before replacing a set (otherwise newer epochs replace older ones)
//   6  Y: ask before deleting an unchanged set older than 30 days (otherwise it is kept)
//   7  Y: ask before deleting a set that the master lacks (otherwise it is kept)
//   8  lines per set in the master file, 2 or 3 (any other value means 3)
// Lines 1 to 3 end at their first blank or tab, so a remark may follow them; lines 4 and 8 hold
// a number followed by anything; lines 5 to 7 count by their first character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.hpp"

namespace elemsync {

constexpr std::string_view kConfigFileName = "ELEMSYNC.CFG";

struct MasterLocation {
  std::string name;  // the bare file name: a file of that name in the list is never updated
  std::string path;  // where the master is opened
};

struct Config {
  std::string drive_prefix;    // "" or, for example, "C:"
  std::string data_directory;  // "" (the current directory) or ending in a backslash
  MasterLocation master;
  int16_t pause_ms = 0;
  bool ask_replace = false;
  bool ask_delete_unchanged = false;
  bool ask_delete_missing = false;
  int16_t master_lines_per_set = 3;

  // Put in front of every file name of the data directory.
  std::string DataPrefix() const { return drive_prefix + data_directory; }
};

// Where the master file named on line 3 is. A name with a colon, backslash or slash is a path of
// its own; a bare name lies in the data directory. A path without a drive gets the drive prefix.
// C:\ORBIT\MASTER.TXT is MASTER.TXT at C:\ORBIT\MASTER.TXT; MASTER.TXT with drive C: and
// directory \DATA\ is MASTER.TXT at C:\DATA\MASTER.TXT.
MasterLocation LocateMaster(std::string_view line3, std::string_view drive_prefix,
                            std::string_view data_directory);

// Reads the eight lines from an open reader. A line 4 or 8 that is not a 16-bit integer throws
// IoError 106 (invalid numeric format), naming the file.
Config ReadConfig(platform::TextReader& reader);

}  // namespace elemsync
