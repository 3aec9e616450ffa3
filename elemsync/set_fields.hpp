// The age of an element set, and the decision table that says what a valid master set of the
// same satellite does to the local set, on the keys of shared/element_set.hpp (satellite number,
// epoch, element set number).
//
// +----------------------------------------------------------------------------------------+
// | Epochs are compared and aged by value with the century rule of shared/calendar.hpp     |
// | (two-digit years 57-99 are 19xx, 00-56 are 20xx), so a 2026 set is newer than a 1999  |
// | set. Within one century this is the order of the epoch texts. The rule runs out in    |
// | 2057, when the element-set format itself must change.                                  |
// +----------------------------------------------------------------------------------------+
#pragma once

#include <cstdint>
#include <string_view>

#include "shared/calendar.hpp"

namespace elemsync {

// Kept lengths of the lines of a set as the updater reads and writes them.
constexpr size_t kNameKeep = 25;
constexpr size_t kLineKeep = 69;

// Whole days from the epoch of line 1 to `today` (0h UT), rounded to the nearest day with halves
// to the even neighbour, held in 16 bits (far-off epochs of damaged lines are clamped).
int16_t AgeDays(shared::JulianDate today, std::string_view line1);

// The text colour that shows the age of a set: light blue for an epoch after today, light green
// up to 15 days, yellow to 30, light red to 45, brown beyond.
uint8_t AgeColour(int16_t age_days);

// What a valid master set of the same satellite does to the local set.
enum class Action {
  kWriteUpdated,  // newer or equal epoch and a higher element set number: taken without asking
  kNoChange,      // the same epoch and element set number
  kAskReplace,    // any other difference: "Replace? "
};
struct Decision {
  Action action;
  bool replace_by_default;  // the answer when the question is not asked: the master set is newer
};
// E, N of the local set's line 1 against E', N' of the master's line 1.
Decision Decide(std::string_view local_line1, std::string_view master_line1);

// Unchanged sets older than this are offered for deletion.
constexpr int16_t kStaleAfterDays = 30;

}  // namespace elemsync
