// Is the picture lined up with the APT lines? A decoder that found the sync starts every row
// with sync A; one that did not may start its rows anywhere in the line, and some decoders turn
// the picture of a northbound pass by 180 degrees so that north is up, which puts sync A,
// mirrored, at the end of the last row. The columns of the image file (and so the registration)
// are right only for a picture lined up as sent.
//
// The check correlates the pattern of sync A (seven cycles of two words high, two low) with the
// mean of all lines, at every position of the line and mirrored, and takes the best match.
#pragma once

#include "tools/aptimport/resample.hpp"

namespace aptimport {

enum class Alignment {
  kAligned,  // sync A at the start of the lines (within two words)
  kTurned,   // sync A mirrored at the end: the picture is turned by 180 degrees
  kShifted,  // sync A elsewhere in the line: the rows do not start at the start of a line
  kNoSync,   // no clear sync A anywhere
};

struct SyncFinding {
  Alignment alignment = Alignment::kNoSync;
  int word = 0;           // where the sync starts (kShifted): the word of the line
  double match = 0;       // normalised correlation of the best match, -1 to 1
  bool mirrored = false;  // the best match is the mirrored pattern
};

// A match at or above this counts as sync.
constexpr double kSyncMatch = 0.6;

SyncFinding FindSync(const AptLines& lines);

}  // namespace aptimport
