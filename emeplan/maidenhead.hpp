// Maidenhead locators, the grid of the IARU: a field of 20 x 10 degrees (letters A-R of longitude
// and latitude, from 180 W and 90 S), a square of 2 x 1 degrees (digits 0-9), a subsquare of
// 5' x 2.5' (letters A-X). "JO62QM" is subsquare QM of square 62 of field JO.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace emeplan {

struct LocatorCentre {
  double latitude_deg = 0;
  double west_longitude_deg = 0;  // west positive, as the planner keeps longitudes
};

// The centre of the square of a 4-character locator or of the subsquare of a 6-character one,
// in either case, blanks around it ignored; nullopt for anything else.
std::optional<LocatorCentre> ParseLocator(std::string_view text);

// The 6-character locator (upper case) of the subsquare holding a place; latitudes beyond +-90
// and longitudes beyond +-180 are held to the grid's edge.
std::string LocatorOf(double latitude_deg, double west_longitude_deg);

}  // namespace emeplan
