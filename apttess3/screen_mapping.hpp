// Screen point <-> image column and file line <-> APT pixel and line, for the view window on the
// screen. Image column c = p x k + 3 (column 3 is APT pixel 0, 1.3 APT pixels a column); one file
// line is one screen row. An ascending pass is shown turned by 180 degrees.
#pragma once

namespace apttess3 {

struct ScreenMapping {
  double k = 9600.0 / 4160.0 / 3.0;  // image columns per APT pixel, 0.76923...
  double c0_px = 3;                  // 3 - x offset: the screen column of APT pixel 0 unflipped
  int y_offset_lines = 0;
  bool flip = false;  // ascending pass
  int max_x_px = 0, max_y_px = 0;
};

ScreenMapping SetUpScreenMapping(int x_offset_px, int y_offset_lines, bool ascending, int max_x_px,
                                 int max_y_px);
double ScreenToPixel(const ScreenMapping& m, int x);
double ScreenToLine(const ScreenMapping& m, int y);
int PixelToScreen(const ScreenMapping& m, double p);
int LineToScreen(const ScreenMapping& m, double L);

// The screen columns of the scanned swath, APT pixels 0 to 908. Beside it lie the telemetry strip
// and, on the widest mode, black columns: nothing placed through the mapping is drawn there.
struct Swath {
  int first_x_px = 0, last_x_px = 0;
  bool Contains(int x) const { return x >= first_x_px && x <= last_x_px; }
};
Swath SwathOnScreen(const ScreenMapping& m);

// Rounds half away from zero; values that are not numbers or lie far off any screen give a
// coordinate far off the screen, so that nothing is drawn for them.
int RoundToScreen(double v);
constexpr int kFarOffScreen = -1000000;

}  // namespace apttess3
