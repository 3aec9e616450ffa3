// The start of a run: title screen, ELEMSYNC.CFG, the master file read and indexed, a key.
#pragma once

#include "elemsync/updater.hpp"

namespace elemsync {

// Messages that end the run (at column 41 of row 1).
constexpr std::string_view kConfigMissingText = "File ELEMSYNC.CFG missing!";
constexpr std::string_view kDataDirectoryMissingText = "Data directory not found!";
constexpr std::string_view kMasterMissingText = "Master update file not found!";
constexpr std::string_view kMasterEmptyText = "No element sets in master file!";
constexpr int kMessageColumn = 41;
constexpr int kMessageRow = 1;

// Shows the title and the description, reads the configuration, opens the master file, counts
// its header lines, reads and indexes its sets, then waits for a key.
void ShowTitleAndReadConfig(Updater& u);

// The system date at 0h UT as a Julian date (the time of day is not used).
shared::JulianDate TodayJulian(const platform::Clock& clock);

}  // namespace elemsync
