// Bringing one element-set file of the data directory up to date from the master file.
#pragma once

#include <string>
#include <string_view>

#include "elemsync/updater.hpp"

namespace elemsync {

// Files that are left as they are.
constexpr std::string_view kReadOnlyText = "File is read-only: not updated.";
constexpr std::string_view kNotFoundText = "File not found: not updated.";
constexpr std::string_view kDataAfterEndMarkText = "Data after an end-of-file mark: not updated.";
constexpr std::string_view kBackupIsMasterText =
    "Its backup would replace the master file: not updated.";

// NAME.TLE gives NAME.BAK (the extension replaced, in the case of the old one's first letter).
std::string BackupName(std::string_view file_name);

// Goes through the old sets of the file one by one, shows each beside the master's set of the
// same satellite, decides (asking where the configuration says so) and then replaces the file
// by the new data in one step, its previous contents kept as NAME.BAK. Sets are found by their
// lines and written back in their own form: with their name line as it was (also "0 NAME"), or
// without one in a file of 2-line sets; blank lines are dropped. A name that leads to no file (a
// link to nothing), a read-only file, one with data after a Ctrl-Z (which no reader would see),
// one with a line that is no part of a set or a line 2 without its line 1 ("Line 7: no part of an
// element set: not updated.": it would be lost) and one whose NAME.BAK is the master file are
// left alone. An I/O error ends the run with the old data intact.
void UpdateFile(Updater& u, const std::string& file_name);

}  // namespace elemsync
