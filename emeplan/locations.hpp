// The built-in gazetteer: 20 regional tables of 22 places, two tables to a page on 10 pages.
// Latitudes north positive, longitudes west positive; the entries are kept as they have always
// been listed, including the few whose values do not match the place. SPARE entries are 0, 0.
#pragma once

#include <array>

namespace emeplan {

struct LocationEntry {
  const char* Name;
  float Latitude;
  float Longitude;
};

constexpr int kPlacesPerTable = 22;
constexpr int kGazetteerPages = 10;

struct LocationTable {
  const char* Header;
  std::array<LocationEntry, kPlacesPerTable> Entries;
};

struct GazetteerPage {
  LocationTable Left, Right;
};

const std::array<GazetteerPage, kGazetteerPages>& Gazetteer();

}  // namespace emeplan
