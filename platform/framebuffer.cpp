/*
 * A drawing surface in memory with one byte per pixel, each an index into a palette of 256 colours
 * with components from 0 to 63. Open and SetMode check the mode and leave the reset of all drawing
 * state to StartMode. Lines and rectangles go through Plot, which clips and applies the write
 * mode; text, images and single pixels are stored directly and ignore it. Drawing calls pass an
 * estimate of the pixels touched to Drawn. Attach ties the device to the platform's hooks, which
 * present the picture at key waits and delays and hand snapshots to the recorder.
 */
#include "platform/framebuffer.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/font8x8.hpp"
#include "platform/frame_recorder.hpp"
#include "platform/platform.hpp"

namespace platform {
namespace {

// Bit patterns of the classic line styles, bit 15 first.
constexpr uint16_t kDottedPattern = 0xCCCC, kCenterPattern = 0xFC78, kDashedPattern = 0xF8F8;

// The largest rectangle GetImage takes: twice the largest mode each way.
constexpr int64_t kMaxImageSide = 2048;

uint8_t Ramp(int step, int steps) {  // step 0..steps-1 from 0 to 63
  // Adding half the divisor rounds to the nearest value: step 1 of 6 is (63 + 2) / 5 = 13. `steps`
  // must be at least 2.
  return static_cast<uint8_t>((step * 63 + (steps - 1) / 2) / (steps - 1));
}

}  // namespace

Palette DefaultPalette() {
  // The 16 text colours: 2/3 intensity for the normal colours, 1/3 added for the bright ones,
  // brown with half green, as the colour adapters showed them.
  static constexpr uint8_t kText[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                           {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                           {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                           {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  Palette p{};
  for (int i = 0; i < 16; ++i) p[i] = {kText[i][0], kText[i][1], kText[i][2]};
  // The 256 entries are 16 text colours, 16 greys, a cube of 216 colours and 8 more greys.
  for (int i = 0; i < 16; ++i) {
    const uint8_t g = Ramp(i, 16);
    p[16 + i] = {g, g, g};
  }
  for (int i = 0; i < 216; ++i) {
    // The cube index is 36 * red + 6 * green + blue, each 0 to 5: i = 100 gives red 2, green 4 and
    // blue 4.
    p[32 + i] = {Ramp(i / 36, 6), Ramp(i / 6 % 6, 6), Ramp(i % 6, 6)};
  }
  for (int i = 0; i < 8; ++i) {
    const uint8_t g = Ramp(i, 8);
    p[248 + i] = {g, g, g};
  }
  return p;
}

// The corners may come in any order and both are included: (0,0) to (9,4) is 10 x 5 pixels plus 4
// bytes, 54. The 64-bit differences cannot overflow.
size_t Graphics::ImageSize(int x1, int y1, int x2, int y2) {
  const size_t w = static_cast<size_t>(std::abs(int64_t{x2} - x1) + 1);
  const size_t h = static_cast<size_t>(std::abs(int64_t{y2} - y1) + 1);
  return 4 + w * h;
}

Framebuffer::Framebuffer() : palette_(DefaultPalette()) {}

Framebuffer::~Framebuffer() = default;

// The hooks hold the device weakly: once it is gone (another device put in its place) they do
// nothing, whatever was attached since.
void Framebuffer::Attach(Platform& platform) {
  Platform::Automation& a = platform.automation;
  recorder_ = std::make_unique<FrameRecorder>(a.frame_path, a.frame_log_dir, a.frame_log_count);
  const std::weak_ptr<Framebuffer*> device = self_;
  platform.on_key_wait_graphics = [device] {
    if (const auto d = device.lock()) (*d)->KeyWait();
  };
  platform.on_delay_graphics = [device] {
    if (const auto d = device.lock(); d && (*d)->open_) (*d)->Present(true);
  };
  platform.on_finish_graphics = [device] {
    // Needs no check of open_, because WriteLast does nothing when no frame is waiting.
    if (const auto d = device.lock()) (*d)->recorder_->WriteLast();
  };
}

void Framebuffer::KeyWait() {
  if (!open_) return;
  Present(true);
  // A snapshot copies every pixel, so it is taken only when a recorder is attached and has
  // somewhere to write.
  if (recorder_ && recorder_->wanted()) recorder_->KeyWait(Snapshot());
}

int Framebuffer::Open(int mode) {
  if (!unavailable_.empty()) return kGraphicsNotDetected;
  if (mode < 0 || mode >= static_cast<int>(kGraphicsModes.size())) return kGraphicsInvalidMode;
  StartMode(mode);
  return kGraphicsOk;
}

void Framebuffer::SetMode(int mode) {
  // A bad mode or a closed device is ignored without notice, where Open returns a code.
  if (!open_ || mode < 0 || mode >= static_cast<int>(kGraphicsModes.size())) return;
  StartMode(mode);
}

// Callers must have checked `mode`, which indexes the table directly. Everything drawn or set
// before is lost, including the palette and the current position.
void Framebuffer::StartMode(int mode) {
  mode_ = mode;
  width_ = kGraphicsModes[mode].width;
  height_ = kGraphicsModes[mode].height;
  pixels_.assign(static_cast<size_t>(width_) * height_, 0);
  colour_ = 255;
  write_mode_ = WriteMode::kCopy;
  pattern_ = 0xFFFF;
  thickness_ = kNormalWidth;
  cp_x_ = cp_y_ = 0;
  palette_ = DefaultPalette();
  open_ = true;
  PaletteChanged();
  Drawn(width_ * height_);
}

void Framebuffer::Close() {
  if (!open_) return;
  // Cleared before the write, so the device counts as closed even if WriteLast throws.
  open_ = false;
  if (recorder_) recorder_->WriteLast();
}

std::string Framebuffer::ErrorMessage(int code) const {
  switch (code) {
    case kGraphicsOk: return "No error";
    case kGraphicsNotDetected:
      return unavailable_.empty() ? "Graphics hardware not detected" : unavailable_;
    case kGraphicsInvalidMode: return "Invalid graphics mode (the modes are 0 to 4)";
    default: return "Graphics error number " + std::to_string(code);
  }
}

void Framebuffer::ClearDevice() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  cp_x_ = cp_y_ = 0;
  Drawn(width_ * height_);
}

void Framebuffer::SetLineStyle(LineStyle style, uint16_t pattern, int thickness) {
  switch (style) {
    case LineStyle::kSolid: pattern_ = 0xFFFF; break;
    case LineStyle::kDotted: pattern_ = kDottedPattern; break;
    case LineStyle::kCenter: pattern_ = kCenterPattern; break;
    case LineStyle::kDashed: pattern_ = kDashedPattern; break;
    case LineStyle::kUser: pattern_ = pattern; break;
  }
  // Any thickness other than kThickWidth falls back to the normal one.
  thickness_ = thickness == kThickWidth ? kThickWidth : kNormalWidth;
}

// Stores `colour` as given, whatever the drawing colour and write mode are.
void Framebuffer::PutPixel(int x, int y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = colour;
  Drawn(1);
}

uint8_t Framebuffer::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Framebuffer::Plot(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t& p = pixels_[static_cast<size_t>(y) * width_ + x];
  // Plotting a pixel twice in XOR mode restores it: 5 with colour 255 becomes 250, then 5 again. A
  // shape must therefore touch each pixel only once.
  p = write_mode_ == WriteMode::kXor ? static_cast<uint8_t>(p ^ colour_) : colour_;
}

void Framebuffer::PlotThick(int x, int y, bool x_major) {
  if (thickness_ == kNormalWidth) return Plot(x, y);
  // The three pixels lie across the main direction of the line, so those of neighbouring steps
  // never overlap.
  for (int d = -1; d <= 1; ++d) x_major ? Plot(x, y + d) : Plot(x + d, y);
}

// The pixel of a line at major coordinate m is at minor coordinate a1 + s * round(k * |db| / da)
// with k = m - a1, halves rounded up: the same pixels whichever end is given first, because the
// line is always walked from its lower major end. Only the part over the screen is walked, so
// far-away end points cost nothing.
void Framebuffer::DrawLine(int x1, int y1, int x2, int y2) {
  // The longer axis is the major one and a tie goes to x, so the minor coordinate moves by at most
  // one per step.
  const bool x_major = std::abs(int64_t{x2} - x1) >= std::abs(int64_t{y2} - y1);
  int64_t a1 = x_major ? x1 : y1, a2 = x_major ? x2 : y2;  // major axis
  int64_t b1 = x_major ? y1 : x1, b2 = x_major ? y2 : x2;  // minor axis
  if (a2 < a1) std::swap(a1, a2), std::swap(b1, b2);
  const int64_t da = a2 - a1, db = std::abs(b2 - b1);
  const int64_t step = b2 < b1 ? -1 : 1;
  const int64_t limit = (x_major ? width_ : height_);
  // Only the major axis is clipped here; the minor coordinate is tested for each pixel in the
  // loop.
  const int64_t first = std::max<int64_t>(a1, 0), last = std::min<int64_t>(a2, limit - 1);
  if (first > last) return;
  // The major difference is the larger one, so 0 means that both ends are the same point. It would
  // also be the divisor below.
  if (da == 0) {
    if (PatternBit(0))
      PlotThick(static_cast<int>(x_major ? a1 : b1), static_cast<int>(x_major ? b1 : a1), x_major);
    Drawn(1);
    return;
  }
  // numerator 2 k db + da, as quotient and remainder of 2 da.
  const __int128 start = static_cast<__int128>(2 * (first - a1)) * db + da;
  // From (0,0) to (5,2), q starts at 0 and r at 5; r grows by 4 and wraps at 10, giving minor
  // coordinates 0, 0, 1, 1, 2, 2. The numerator is 128 bits wide because far-apart end points can
  // push the product past 64.
  int64_t q = static_cast<int64_t>(start / (2 * da));
  int64_t r = static_cast<int64_t>(start % (2 * da));
  for (int64_t m = first; m <= last; ++m) {
    const int64_t b = b1 + step * q;
    // The pattern counts from the line's own start, so clipping does not shift it. One row or
    // column beyond each edge is let through because a thick line centred there still reaches the
    // screen.
    if (PatternBit(static_cast<int>((m - a1) & 15)) && b >= -1 &&
        b <= (x_major ? height_ : width_)) {
      PlotThick(static_cast<int>(x_major ? m : b), static_cast<int>(x_major ? b : m), x_major);
    }
    r += 2 * db;
    // One subtraction is enough, since db is never larger than da.
    if (r >= 2 * da) r -= 2 * da, ++q;
  }
  Drawn(static_cast<int>(last - first + 1));
}

void Framebuffer::Line(int x1, int y1, int x2, int y2) { DrawLine(x1, y1, x2, y2); }

void Framebuffer::LineTo(int x, int y) {
  DrawLine(cp_x_, cp_y_, x, y);
  cp_x_ = x, cp_y_ = y;
}

void Framebuffer::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  // A thick outline is three rings, one inside the other, so no pixel is written twice.
  const int rings = thickness_ == kThickWidth ? 1 : 0;
  // Ring -1 lies one pixel outside the given rectangle and ring 1 one pixel inside: for x from 10
  // to 20 the left edges are 9, 10 and 11.
  for (int d = -rings; d <= rings; ++d) {
    const int64_t left = int64_t{x1} + d, right = int64_t{x2} - d;
    const int64_t top = int64_t{y1} + d, bottom = int64_t{y2} - d;
    // In a very thin rectangle the inner ring has no room and is left out.
    if (left > right || top > bottom) continue;
    const int64_t x_from = std::max<int64_t>(left, 0), x_to = std::min<int64_t>(right, width_ - 1);
    for (int64_t x = x_from; x <= x_to; ++x) {
      if (!PatternBit(static_cast<int>((x - left) & 15))) continue;
      if (top >= 0 && top < height_) Plot(static_cast<int>(x), static_cast<int>(top));
      // With a height of one pixel both edges are the same row, which XOR mode would draw and
      // erase again.
      if (bottom != top && bottom >= 0 && bottom < height_) {
        Plot(static_cast<int>(x), static_cast<int>(bottom));
      }
    }
    // The sides leave out the top and bottom rows, whose corner pixels the horizontal edges have
    // already handled.
    const int64_t y_from = std::max<int64_t>(top + 1, 0);
    const int64_t y_to = std::min<int64_t>(bottom - 1, height_ - 1);
    for (int64_t y = y_from; y <= y_to; ++y) {
      if (!PatternBit(static_cast<int>((y - top) & 15))) continue;
      if (left >= 0 && left < width_) Plot(static_cast<int>(left), static_cast<int>(y));
      if (right != left && right >= 0 && right < width_) {
        Plot(static_cast<int>(right), static_cast<int>(y));
      }
    }
  }
  Drawn(2 * (std::min(x2 - x1, width_) + std::min(y2 - y1, height_)) + 4);
}

void Framebuffer::OutTextXY(int x, int y, std::string_view cp437) {
  for (size_t i = 0; i < cp437.size(); ++i) {
    const int64_t gx = int64_t{x} + 8 * static_cast<int64_t>(i);
    if (gx >= width_) break;
    // A character wholly left of the screen is skipped, but later ones may still show; past the
    // right edge none can, so the loop ends there.
    if (gx + 7 < 0) continue;
    const Glyph8x8& glyph = kFont8x8[static_cast<uint8_t>(cp437[i])];
    for (int row = 0; row < 8; ++row) {
      const int64_t py = int64_t{y} + row;
      if (py < 0 || py >= height_ || glyph[row] == 0) continue;
      uint8_t* line = &pixels_[static_cast<size_t>(py) * width_];
      for (int bit = 0; bit < 8; ++bit) {
        const int64_t px = gx + bit;
        // The highest bit is the leftmost pixel. Only set bits are painted, so the background
        // shows through.
        if ((glyph[row] >> (7 - bit)) & 1 && px >= 0 && px < width_) line[px] = colour_;
      }
    }
  }
  // The cap on the length keeps the product well within an int.
  Drawn(64 * static_cast<int>(std::min<size_t>(cp437.size(), 1024)));
}

void Framebuffer::OutText(std::string_view cp437) {
  OutTextXY(cp_x_, cp_y_, cp437);
  // Only x moves; the next text continues on the same row.
  cp_x_ += TextWidth(cp437);
}

Graphics::Image Framebuffer::GetImage(int x1, int y1, int x2, int y2) const {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  const int64_t w = int64_t{x2} - x1 + 1, h = int64_t{y2} - y1 + 1;
  // Checked on the 64-bit sizes before they are narrowed to int and memory is taken.
  if (w > kMaxImageSide || h > kMaxImageSide) {
    throw std::invalid_argument("GetImage: rectangle larger than 2048 x 2048 pixels");
  }
  Image image;
  image.width = static_cast<int>(w);
  image.height = static_cast<int>(h);
  // Parts of the rectangle outside the screen stay 0.
  image.pixels.assign(static_cast<size_t>(w * h), 0);
  for (int row = 0; row < image.height; ++row) {
    const int64_t y = int64_t{y1} + row;
    if (y < 0 || y >= height_) continue;
    const int64_t from = std::max<int64_t>(x1, 0), to = std::min<int64_t>(x2, width_ - 1);
    if (from > to) continue;
    // The offset into the image skips the columns left of the screen: with x1 = -3 the first
    // copied pixel lands in column 3.
    std::memcpy(&image.pixels[static_cast<size_t>(row * w + (from - x1))],
                &pixels_[static_cast<size_t>(y * width_ + from)],
                static_cast<size_t>(to - from + 1));
  }
  return image;
}

void Framebuffer::PutImage(int x, int y, const Image& image) {
  // An image with fewer pixels than its size claims is ignored, since the rows below would be read
  // past its end.
  if (image.pixels.size() < static_cast<size_t>(image.width) * image.height) return;
  for (int row = 0; row < image.height; ++row) {
    const int64_t py = int64_t{y} + row;
    if (py < 0 || py >= height_) continue;
    WriteRow(x, static_cast<int>(py), &image.pixels[static_cast<size_t>(row) * image.width],
             image.width);
  }
}

void Framebuffer::WriteRow(int x, int y, const uint8_t* colours, int count) {
  if (y < 0 || y >= height_ || count <= 0) return;
  const int64_t from = std::max<int64_t>(x, 0);
  // With x = -2 and 5 colours, `from` is 0 and `to` is 3: the first two colours are skipped and
  // three are copied.
  const int64_t to = std::min<int64_t>(int64_t{x} + count, width_);  // exclusive
  if (from >= to) return;
  std::memcpy(&pixels_[static_cast<size_t>(y) * width_ + from], colours + (from - x),
              static_cast<size_t>(to - from));
  Drawn(static_cast<int>(to - from));
}

void Framebuffer::SetPalette(const Palette& palette) {
  for (size_t i = 0; i < palette.size(); ++i) {
    // Only the low six bits are kept, so 64 wraps to 0.
    for (int c = 0; c < 3; ++c) palette_[i][c] = palette[i][c] & 63;
  }
  PaletteChanged();
}

// Copies the pixels and the palette, so later drawing does not change the frame.
Frame Framebuffer::Snapshot() const {
  Frame frame;
  frame.width = width_;
  frame.height = height_;
  frame.pixels = pixels_;
  frame.palette = palette_;
  return frame;
}

}  // namespace platform
