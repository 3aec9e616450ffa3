/*
 * Lets the user steer a cursor over the picture and turns the chosen points into labels, time
 * corrections or a magnified view. The four commands all wait in MoveCursor, which leaves the
 * picture as it found it, and then convert screen positions to file lines and pixels through
 * v.mapping. They share the cursor position in v, though some steer a local copy so that the
 * shared one stays put. AlignSeconds and NudgeCorrection feed their result back into the
 * registration, which later labels depend on.
 */
#include "apttess3/cursor.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "apttess3/constants.hpp"
#include "apttess3/picture.hpp"
#include "platform/keys.hpp"
#include "shared/numerics.hpp"

namespace apttess3 {

namespace key = platform::key;

namespace {

constexpr uint8_t kCursorColour = 255;
constexpr uint8_t kMarkColour = 200;
constexpr uint8_t kSolidBlock = 219;
constexpr int kZoomHalf = 19;  // the zoomed square is 39 x 39 pixels
constexpr int kZoomScale = 3;

void DrawCursorShape(platform::Graphics& g, int x, int y, CursorShape shape) {
  if (shape == CursorShape::kSquare) {
    g.Rectangle(x - 20, y - 20, x + 20, y + 20);
    return;
  }
  // The four strokes leave the centre open from -2 to +2, so the pixel aimed at stays visible;
  // PlusSign later fills just that gap.
  g.Line(x, y - 4, x, y - 3);
  g.Line(x, y + 3, x, y + 4);
  g.Line(x - 4, y, x - 3, y);
  g.Line(x + 3, y, x + 4, y);
}

bool IsMovement(const shared::Key& k) {
  return k.extended && (k.code == key::kUp || k.code == key::kDown || k.code == key::kPgUp ||
                        k.code == key::kPgDn || k.code == key::kLeft || k.code == key::kRight ||
                        k.code == key::kCtrlLeft || k.code == key::kCtrlRight);
}

void PlusSign(platform::Graphics& g, const Swath& swath, int x, int y) {
  for (int i = -2; i <= 2; ++i) {
    // The horizontal arm is clipped at the swath's edge. The vertical arm stays in column x, which
    // LocatePoints has already checked.
    if (swath.Contains(x + i)) g.PutPixel(x + i, y, kMarkColour);
    g.PutPixel(x, y + i, kMarkColour);
  }
}

// File line under screen row y, rounded.
long LineAt(const ViewerState& v, int y) { return std::lround(ScreenToLine(v.mapping, y)); }

// Empty when written; else why not.
std::string RewriteHeaderByte(ViewerState& v, int offset, uint8_t value) {
  return TryWriteHeaderBytes(v.platform.files, v.image_path, offset, &value, 1);
}

}  // namespace

shared::Key MoveCursor(ViewerState& v, int& x, int& y, CursorShape shape, bool end_on_movement) {
  platform::Graphics& g = v.graphics();
  const uint8_t colour = g.GetColor();
  const platform::WriteMode mode = g.GetWriteMode();
  g.SetColor(kCursorColour);
  g.SetWriteMode(platform::WriteMode::kXor);
  shared::Key k;
  for (;;) {
    DrawCursorShape(g, x, y, shape);
    k = shared::ReadKey(v.screen);
    // Drawing the same shape again in exclusive-or mode restores the pixels beneath. It must
    // happen before x or y changes, or a stray cursor would remain.
    DrawCursorShape(g, x, y, shape);
    if (k.IsChar(key::kEnter) || k.IsChar(key::kEsc)) break;
    if (!IsMovement(k)) continue;
    switch (k.code) {
      case key::kUp: y -= 1; break;
      case key::kDown: y += 1; break;
      case key::kPgUp: y -= 10; break;
      case key::kPgDn: y += 10; break;
      case key::kLeft: x -= 1; break;
      case key::kRight: x += 1; break;
      case key::kCtrlLeft: x -= 10; break;
      case key::kCtrlRight: x += 10; break;
      default: break;
    }
    // Clamping after the step lets a 10-pixel move near the border stop at the edge instead of
    // being ignored.
    x = std::clamp(x, 0, v.view.max_x_px);
    y = std::clamp(y, 0, v.view.max_y_px);
    if (end_on_movement) break;
  }
  g.SetWriteMode(mode);
  g.SetColor(colour);
  return k;
}

std::string AngleText(double degrees) {
  // Rounding to whole minutes before splitting avoids a result of 60 minutes: 39.9999 degrees
  // gives 2400 minutes, hence 40 and 00. The clamp keeps lround within range, and a non-finite
  // angle counts as 0 minutes.
  const long total = std::isfinite(degrees) ? std::lround(std::clamp(degrees, -1e6, 1e6) * 60) : 0;
  const long whole = total / 60;
  char text[32];
  std::snprintf(text, sizeof text, "%4ld", whole);
  std::string s = text;
  // Integer zero has no sign, so -0.5 degrees would otherwise print like +0.5. "   0" becomes "
  // -0".
  if (whole == 0 && degrees < 0) s[2] = '-';
  s += '\xF8';
  s += ' ';
  s += shared::TwoDigits(static_cast<int>(std::labs(total % 60)));
  s += '\'';
  return s;
}

void DrawLabel(ViewerState& v, int x, int y) {
  const GeodeticPoint p =
      ImageToEarth(v.reg, ScreenToLine(v.mapping, y), ScreenToPixel(v.mapping, x));
  int cx = x + 5, cy = y + 5;
  // Near the right or bottom edge the label moves to the other side of the point. With max_x_px
  // 639 and x 600, cx would be 605, above 559, so it becomes 505.
  if (cx > v.view.max_x_px - 80) cx = x - 95;
  if (cy > v.view.max_y_px - 18) cy = y - 23;
  platform::Graphics& g = v.graphics();
  const uint8_t colour = g.GetColor();
  // Ten solid characters drawn in colour 0 clear the background; AngleText normally yields nine.
  const std::string blocks(10, static_cast<char>(kSolidBlock));
  g.SetColor(0);
  g.OutTextXY(cx, cy, blocks);
  g.OutTextXY(cx, cy + 9, blocks);
  g.SetColor(255);
  g.OutTextXY(cx, cy, AngleText(shared::Degrees(p.lat_rad)));
  g.OutTextXY(cx, cy + 9, AngleText(shared::Degrees(p.lon_rad)));
  g.SetColor(colour);
}

void LocatePoints(ViewerState& v) {
  const Swath swath = SwathOnScreen(v.mapping);
  for (;;) {
    const shared::Key k = MoveCursor(v, v.cursor_x_px, v.cursor_y_px, CursorShape::kCross, false);
    if (k.IsChar(key::kEsc)) break;
    // Beside the swath no place was scanned: there is nothing to label.
    if (!swath.Contains(v.cursor_x_px)) {
      v.platform.sound.Bell();
      continue;
    }
    PlusSign(v.graphics(), swath, v.cursor_x_px, v.cursor_y_px);
    DrawLabel(v, v.cursor_x_px, v.cursor_y_px);
  }
  Acknowledge(v);
}

uint8_t AlignedHalfSeconds(long b) {
  const long m = ((b % 120) + 120) % 120;
  return static_cast<uint8_t>((120 - m) % 120);
}

void AlignSeconds(ViewerState& v) {
  int x = PixelToScreen(v.mapping, 1);
  int y = v.cursor_y_px;
  x = std::clamp(x, 0, v.view.max_x_px);
  if (MoveCursor(v, x, y, CursorShape::kCross, false).IsChar(key::kEsc)) return;
  // The new seconds must be in v.pass before TimeOfDay_min reads them for the registration.
  v.pass.seconds_half_s = AlignedHalfSeconds(LineAt(v, y));
  SetPassTime(v.reg, TimeOfDay_min(v.pass), v.mapping);
  const std::string failed = RewriteHeaderByte(v, header_byte::kHalfSeconds, v.pass.seconds_half_s);
  // The header in memory takes the new value even when the file could not be written, so it stays
  // in step with v.pass.
  v.header.seconds_half_s = v.pass.seconds_half_s;
  if (!failed.empty()) {
    ShowNote(v, failed, std::string(kHeaderKeptNote));
    return;
  }
  Acknowledge(v);
}

void NudgeCorrection(ViewerState& v) {
  if (MoveCursor(v, v.cursor_x_px, v.cursor_y_px, CursorShape::kCross, false).IsChar(key::kEsc))
    return;
  // The first call set the reference point in the shared cursor; the second moves a copy, so both
  // rows are available for the difference.
  int x = v.cursor_x_px, y = v.cursor_y_px;
  if (MoveCursor(v, x, y, CursorShape::kCross, false).IsChar(key::kEsc)) return;
  const long d = LineAt(v, y) - LineAt(v, v.cursor_y_px);
  // Moving 10 file lines down lowers the correction by 10 half-seconds. The casts wrap the result
  // into a signed byte: -120 - 20 = -140 becomes 116.
  v.correction_half_s = static_cast<int8_t>(static_cast<uint8_t>(v.correction_half_s - d));
  v.pending_correction_half_s = v.correction_half_s;
  SetTimeCorrection(v.reg, v.correction_half_s / 120.0, v.mapping);
  Acknowledge(v);
}

void ZoomWindow(ViewerState& v) {
  platform::Graphics& g = v.graphics();
  const int max_x = v.view.max_x_px, max_y = v.view.max_y_px;
  // The window goes to the side away from the cursor, flush with the screen edge: its frame runs
  // from cx - 60 to cx + 62. The place is chosen once, on entry.
  const int cx = v.cursor_x_px < max_x / 2 ? max_x - 62 : 60;
  const int cy = v.cursor_y_px < max_y / 2 ? max_y - 62 : 60;
  const platform::Graphics::Image saved = g.GetImage(cx - 60, cy - 60, cx + 62, cy + 84);
  const uint8_t colour = g.GetColor();
  g.SetColor(kMarkColour);
  // Three nested rectangles form the frame and leave cx - 57 to cx + 59 free, exactly the 39 * 3 =
  // 117 pixels of the zoomed image.
  for (int k = 0; k < 3; ++k) g.Rectangle(cx - 60 + k, cy - 60 + k, cx + 62 - k, cy + 62 - k);
  g.SetColor(colour);
  platform::Graphics::Image zoomed;
  zoomed.width = zoomed.height = (2 * kZoomHalf + 1) * kZoomScale;
  zoomed.pixels.resize(static_cast<size_t>(zoomed.width) * zoomed.height);
  for (;;) {
    // A margin of 20 keeps both the copied square (19 each way) and the cursor outline (20) on the
    // screen. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp does not allow.
    v.cursor_x_px = std::clamp(v.cursor_x_px, 20, std::max(20, max_x - 20));
    v.cursor_y_px = std::clamp(v.cursor_y_px, 20, std::max(20, max_y - 20));
    const platform::Graphics::Image square =
        g.GetImage(v.cursor_x_px - kZoomHalf, v.cursor_y_px - kZoomHalf, v.cursor_x_px + kZoomHalf,
                   v.cursor_y_px + kZoomHalf);
    for (int r = 0; r < zoomed.height; ++r) {
      for (int c = 0; c < zoomed.width; ++c) {
        // Integer division repeats each source pixel in a 3 x 3 block: rows 3 to 5 all read source
        // row 1.
        zoomed.pixels[static_cast<size_t>(r) * zoomed.width + c] =
            square.pixels[static_cast<size_t>(r / kZoomScale) * square.width + c / kZoomScale];
      }
    }
    g.PutImage(cx - 57, cy - 57, zoomed);
    // Returning after each movement lets the loop refresh the magnified view. Enter merely redraws
    // it; Esc leaves.
    if (MoveCursor(v, v.cursor_x_px, v.cursor_y_px, CursorShape::kSquare, true).IsChar(key::kEsc))
      break;
  }
  g.PutImage(cx - 60, cy - 60, saved);
  Acknowledge(v);
}

}  // namespace apttess3
