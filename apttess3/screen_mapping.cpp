/*
 * Applies the window offsets, the column scale and, when flip is set, a mirror on both axes, all
 * from the values SetUpScreenMapping stores; only results toward the screen are rounded.
 */
#include "apttess3/screen_mapping.hpp"

#include <algorithm>
#include <cmath>

#include "apttess3/constants.hpp"

namespace apttess3 {

ScreenMapping SetUpScreenMapping(int x_offset_px, int y_offset_lines, bool ascending, int max_x_px,
                                 int max_y_px) {
  ScreenMapping m;
  m.c0_px = 3.0 - x_offset_px;
  m.y_offset_lines = y_offset_lines;
  m.flip = ascending;
  m.max_x_px = max_x_px;
  m.max_y_px = max_y_px;
  return m;
}

int RoundToScreen(double v) {
  // Checked before rounding, so that the result fits an int.
  if (!(std::fabs(v) < 1e6)) return kFarOffScreen;  // also NaN
  return static_cast<int>(std::lround(v));
}

double ScreenToPixel(const ScreenMapping& m, int x) {
  const int x_unflipped = m.flip ? m.max_x_px - x : x;
  return (x_unflipped - m.c0_px) / m.k;
}

double ScreenToLine(const ScreenMapping& m, int y) {
  return m.flip ? (m.max_y_px - y) + m.y_offset_lines : y + m.y_offset_lines;
}

int PixelToScreen(const ScreenMapping& m, double p) {
  const int x = RoundToScreen(p * m.k + m.c0_px);
  // Returned before the mirror, which would turn -1000000 into max_x_px + 1000000.
  if (x == kFarOffScreen) return x;
  return m.flip ? m.max_x_px - x : x;
}

Swath SwathOnScreen(const ScreenMapping& m) {
  // The flip swaps the ends: with c0_px 3 and max_x_px 799, pixel 0 moves from column 3 to 796.
  const int a = PixelToScreen(m, 0), b = PixelToScreen(m, kAptPixels - 1);
  return {std::min(a, b), std::max(a, b)};
}

int LineToScreen(const ScreenMapping& m, double L) {
  // Mirrored before rounding, so kFarOffScreen comes back unchanged.
  return RoundToScreen(m.flip ? m.max_y_px - (L - m.y_offset_lines) : L - m.y_offset_lines);
}

}  // namespace apttess3
