/*
 * Turns map outlines into a grid of land and water cells and answers questions about points from
 * it. Drawing and flooding both change unknown cells only, so the first mark on a cell stays. That
 * gives the calls their order: sea shores, sea flood, lake shores, land flood, then the queries.
 * Cells that are still unknown at the end count as water.
 */
#include "apttess3/tools/land_mask.hpp"

#include <algorithm>
#include <cmath>

namespace apttess3::demo {

LandMask::LandMask(double west_deg, double east_deg, double south_deg, double north_deg,
                   double step_deg)
    : west_(west_deg), south_(south_deg), step_(step_deg) {
  // The extra cell holds points on the far edge: a box from 0 to 10 with step 1 gets 11 columns,
  // and 10 falls into column 10.
  columns_ = static_cast<int>(std::ceil((east_deg - west_deg) / step_deg)) + 1;
  rows_ = static_cast<int>(std::ceil((north_deg - south_deg) / step_deg)) + 1;
  cells_.assign(static_cast<size_t>(columns_) * rows_, kUnknown);
}

bool LandMask::Cell(double lat_deg, double lon_deg, int& column, int& row) const {
  // Rounds down, not towards zero, so a point half a cell west of the box gives -1 and is refused,
  // not put into column 0.
  column = static_cast<int>(std::floor((lon_deg - west_) / step_));
  row = static_cast<int>(std::floor((lat_deg - south_) / step_));
  return column >= 0 && column < columns_ && row >= 0 && row < rows_;
}

void LandMask::DrawSegment(LatLon a, LatLon b, uint8_t value) {
  const double span = std::max(std::fabs(b.lat_deg - a.lat_deg), std::fabs(b.lon_deg - a.lon_deg));
  // Samples at most half a cell apart on either axis leave no gap that a 4-connected flood could
  // pass. A segment of no length still marks its point.
  const int steps = std::max(1, static_cast<int>(std::ceil(span / (step_ * 0.5))));
  for (int i = 0; i <= steps; ++i) {
    const double f = static_cast<double>(i) / steps;
    int c = 0, r = 0;
    if (Cell(a.lat_deg + f * (b.lat_deg - a.lat_deg), a.lon_deg + f * (b.lon_deg - a.lon_deg), c,
             r) &&
        At(c, r) == kUnknown) {
      At(c, r) = value;
    }
  }
}

void LandMask::DrawOutlines(const std::vector<MapRecord>& records, uint8_t value) {
  bool have = false;
  LatLon last{};
  for (const MapRecord& r : records) {
    if (r.code < 1) continue;
    const LatLon p{r.latitude_arcmin / 60.0, r.longitude_arcmin / 60.0};
    // Codes 1 to 5 continue from the last point; a higher code, or the first point, starts a new
    // line.
    DrawSegment(r.code <= 5 && have ? last : p, p, value);
    last = p;
    have = true;
  }
}

void LandMask::AddShores(const std::vector<MapRecord>& records) { DrawOutlines(records, kShore); }
void LandMask::AddLakeShores(const std::vector<MapRecord>& records) {
  DrawOutlines(records, kLakeShore);
}

// Fills the unknown cells 4-connected to the starting cells.
void LandMask::Flood(std::vector<std::pair<int, int>> stack, uint8_t value) {
  while (!stack.empty()) {
    const auto [c, r] = stack.back();
    stack.pop_back();
    // A cell can be on the stack several times or be a barrier, so it is tested when taken off,
    // not when put on.
    if (At(c, r) != kUnknown) continue;
    At(c, r) = value;
    if (c > 0) stack.emplace_back(c - 1, r);
    if (c + 1 < columns_) stack.emplace_back(c + 1, r);
    if (r > 0) stack.emplace_back(c, r - 1);
    if (r + 1 < rows_) stack.emplace_back(c, r + 1);
  }
}

void LandMask::FloodSea(const std::vector<LatLon>& sea_points) {
  std::vector<std::pair<int, int>> stack;
  for (const LatLon& p : sea_points) {
    int c = 0, r = 0;
    if (Cell(p.lat_deg, p.lon_deg, c, r)) stack.emplace_back(c, r);
  }
  Flood(std::move(stack), kSea);
}

void LandMask::FloodLand() {
  // From beside the sea shores only: the shores of islands in lakes would flood the lakes.
  auto sea_near = [this](int c, int r) {
    for (int dr = -1; dr <= 1; ++dr) {
      for (int dc = -1; dc <= 1; ++dc) {
        const int cc = c + dc, rr = r + dr;
        if (cc >= 0 && cc < columns_ && rr >= 0 && rr < rows_ && At(cc, rr) == kSea) return true;
      }
    }
    return false;
  };
  std::vector<std::pair<int, int>> stack;
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < columns_; ++c) {
      if (At(c, r) != kShore || !sea_near(c, r)) continue;
      // Neighbours go on unfiltered; Flood drops those that are already shore or sea.
      if (c > 0) stack.emplace_back(c - 1, r);
      if (c + 1 < columns_) stack.emplace_back(c + 1, r);
      if (r > 0) stack.emplace_back(c, r - 1);
      if (r + 1 < rows_) stack.emplace_back(c, r + 1);
    }
  }
  Flood(std::move(stack), kLand);
}

bool LandMask::IsLand(double lat_deg, double lon_deg) const {
  int c = 0, r = 0;
  if (!Cell(lat_deg, lon_deg, c, r)) return false;
  const uint8_t v = At(c, r);
  // Shore cells of both kinds count as land.
  return v == kShore || v == kLakeShore || v == kLand;
}

double LandMask::LandFraction() const {
  size_t land = 0;
  for (uint8_t v : cells_) land += (v == kShore || v == kLakeShore || v == kLand);
  return static_cast<double>(land) / static_cast<double>(cells_.size());
}

}  // namespace apttess3::demo
