#include "apttess3/screen_mapping.hpp"

#include <cmath>

namespace apttess3 {

ScreenMapping SetUpScreenMapping(int x_offset, int y_offset, bool ascending, int max_x, int max_y) {
  ScreenMapping m;
  m.c0 = 3.0 - x_offset;
  m.y_offset = y_offset;
  m.flip = ascending;
  m.max_x = max_x;
  m.max_y = max_y;
  return m;
}

int RoundToScreen(double v) {
  if (!(std::fabs(v) < 1e6)) return kFarOffScreen;  // also NaN
  return static_cast<int>(std::lround(v));
}

double ScreenToPixel(const ScreenMapping& m, int x) {
  const int x_unflipped = m.flip ? m.max_x - x : x;
  return (x_unflipped - m.c0) / m.k;
}

double ScreenToLine(const ScreenMapping& m, int y) {
  return m.flip ? (m.max_y - y) + m.y_offset : y + m.y_offset;
}

int PixelToScreen(const ScreenMapping& m, double p) {
  const int x = RoundToScreen(p * m.k + m.c0);
  if (x == kFarOffScreen) return x;
  return m.flip ? m.max_x - x : x;
}

int LineToScreen(const ScreenMapping& m, double L) {
  return RoundToScreen(m.flip ? m.max_y - (L - m.y_offset) : L - m.y_offset);
}

}  // namespace apttess3
