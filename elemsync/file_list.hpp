// The list of the data directory's *.TLE files: choosing the files to update, then updating
// each chosen one in list order, with Esc between files to stop.
#pragma once

#include <string>
#include <vector>

#include "elemsync/updater.hpp"

namespace elemsync {

constexpr int kMaxListedFiles = 50;  // five columns of 16 characters on rows 3 to 12
constexpr std::string_view kNoFilesText = "No *.TLE files found!";
constexpr std::string_view kInterruptedText = "Processing interrupted...";
constexpr std::string_view kSelectHint =
    "[A to toggle all, Cursor to position, <SPACE> to toggle, <CR> when done]";

struct FileList {
  std::vector<std::string> names;  // in the order of the directory search, at most 50
  std::vector<bool> selected;
  int cursor = 0;    // -1: none
  int previous = 0;  // the cursor entry before the last move
  int left_out = 0;  // files found beyond the first 50

  int last() const { return static_cast<int>(names.size()) - 1; }
};

// The hint line of the selection; it says how many files did not fit in the list.
std::string SelectHint(int left_out);

// Finds the *.TLE files, shows them and lets the user choose until Enter.
FileList SelectFiles(Updater& u);

// One entry at column 16 (i mod 5) + 1, row (i div 5) + 3: on blue when it is the cursor entry,
// yellow when selected.
void DrawFileEntry(Updater& u, const FileList& list, int i);

// Runs UpdateFile on each selected entry in list order, except the master file itself. Between
// files a waiting Esc ends the run ("Processing interrupted..."); any other waiting key is dropped.
void UpdateSelectedFiles(Updater& u, FileList& list);

}  // namespace elemsync
