// A land/water raster on a latitude/longitude grid, made from map outlines. The shorelines are
// drawn into the grid as barriers and the sea is flooded from points known to be open water; the
// lake shores are drawn next and the land is flooded from the cells along the shorelines; what
// neither flood reaches lies inside lake shores and is water. Outlines clipped at the edge of the
// map data or cut into pieces need not be closed for this to work, provided the grid covers just
// the box of the map data.
#pragma once

#include <cstdint>
#include <vector>

#include "apttess3/overlays.hpp"

namespace apttess3::demo {

struct LatLon {
  double lat_deg, lon_deg;
};

class LandMask {
 public:
  // The grid covers the box with `step_deg` cells.
  LandMask(double west_deg, double east_deg, double south_deg, double north_deg, double step_deg);

  void AddShores(const std::vector<MapRecord>& records);
  void FloodSea(const std::vector<LatLon>& sea_points);
  void AddLakeShores(const std::vector<MapRecord>& records);
  void FloodLand();

  // Outside the box everything is water.
  bool IsLand(double lat_deg, double lon_deg) const;
  double LandFraction() const;

 private:
  enum : uint8_t { kUnknown = 0, kShore = 1, kSea = 2, kLakeShore = 3, kLand = 4 };
  bool Cell(double lat_deg, double lon_deg, int& column, int& row) const;
  uint8_t& At(int column, int row) { return cells_[static_cast<size_t>(row) * columns_ + column]; }
  uint8_t At(int column, int row) const {
    return cells_[static_cast<size_t>(row) * columns_ + column];
  }
  void DrawOutlines(const std::vector<MapRecord>& records, uint8_t value);
  void DrawSegment(LatLon a, LatLon b, uint8_t value);
  void Flood(std::vector<std::pair<int, int>> stack, uint8_t value);

  double west_, south_, step_;
  int columns_, rows_;
  std::vector<uint8_t> cells_;
};

}  // namespace apttess3::demo
