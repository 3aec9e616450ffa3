// The built-in gazetteer: 20 regional tables of 22 places, two tables to a page on 10 pages.
// Latitudes north positive, longitudes west positive; the entries are kept as they have always
// been listed, including the few whose values do not match the place. SPARE entries are 0, 0.
#pragma once

#include <array>

namespace emeplan {

struct LocationEntry {
  const char* name;
  float latitude_deg;
  float west_longitude_deg;
};

constexpr int kPlacesPerTable = 22;
constexpr int kGazetteerPages = 10;

struct LocationTable {
  const char* header;
  std::array<LocationEntry, kPlacesPerTable> entries;
};

struct GazetteerPage {
  LocationTable left, right;
};

const std::array<GazetteerPage, kGazetteerPages>& Gazetteer();

}  // namespace emeplan
