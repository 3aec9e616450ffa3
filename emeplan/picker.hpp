// The gazetteer picker of F7 and F8: two tables a page, a marker moved with the arrow keys,
// pages turned with Page Up and Page Down, a place taken with Enter.
#pragma once

#include <string>

#include "emeplan/planner.hpp"

namespace emeplan {

struct PickedLocation {
  float latitude_deg = 0;
  float west_longitude_deg = 0;
  std::string name;
};

// Shows the picker until Enter is pressed; opens on the page and place of the last pick.
// Function keys pressed meanwhile act once the place is taken.
PickedLocation PickLocation(Planner& planner);

}  // namespace emeplan
