// Choosing the element set of an image's satellite from its per-satellite archive file
// ("SAT" + catalogue number + ".D" + two-digit year): sets of two lines, as the element-set
// updater appends them, searched for the set whose epoch lies nearest to the image's day.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.hpp"
#include "shared/calendar.hpp"

namespace apttess3 {

enum class SetChoice {
  kNearest,    // smallest |epoch - day|; the first of equal distances wins
  kBefore,     // the nearest with an epoch before the day
  kAtOrAfter,  // the nearest with an epoch at or after the day
};

struct ChosenSet {
  bool found = false;
  bool file_missing = false;
  std::string line1, line2;  // each at most 80 characters
  int number = 0;            // which set of the file, from 1
  double distance_days = 0;  // epoch - day
};

// `day_jd` is 0h UT of the image day. Epochs are real dates (two-digit years 57-99 are 19xx,
// 00-56 are 20xx), so the distance is right across year and century boundaries. Sets are found
// by their lines (shared/element_file.hpp: a line 1 that starts with "1 " directly followed by a
// line 2 that starts with "2 "): name lines, blank lines and damaged sets are passed over, so a
// stray line does not shift the sets after it; `number` counts the whole sets.
ChosenSet ChooseElementSet(const platform::FileSystem& files, std::string_view file_name,
                           std::string_view sat_number, shared::JulianDate day_jd,
                           SetChoice choice = SetChoice::kNearest);

}  // namespace apttess3
