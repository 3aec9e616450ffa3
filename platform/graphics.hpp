// 256-colour graphics in the manner of the classic BGI library with a Super VGA driver: five modes,
// an indexed framebuffer, a palette of 256 registers of three 6-bit components, copy and
// exclusive-or writing, lines, rectangles, 8 x 8 CP437 text and image save/restore.
//
// Coordinates are pixels, (0, 0) top left, x to the right and y down; anything drawn outside the
// screen is clipped. Lines, line-to and rectangles follow the write mode and line style; pixels,
// text, images and rows are always copied, as the classic library did.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct GraphicsModeSize {
  int width, height;
};
constexpr std::array<GraphicsModeSize, 5> kGraphicsModes = {
    {{320, 200}, {640, 400}, {640, 480}, {800, 600}, {1024, 768}}};

// Result codes of Open, with the classic library's numbers.
constexpr int kGraphicsOk = 0;
constexpr int kGraphicsNotDetected = -2;   // no display to draw on
constexpr int kGraphicsInvalidMode = -10;  // mode outside 0-4

enum class WriteMode { kCopy, kXor };

// Line styles of the classic library; kUser takes the 16-bit pattern given with it.
enum class LineStyle { kSolid, kDotted, kCenter, kDashed, kUser };
constexpr int kNormalWidth = 1, kThickWidth = 3;

// 256 registers x (red, green, blue), each 0-63.
using Palette = std::array<std::array<uint8_t, 3>, 256>;

// The palette a mode starts with (the hardware's power-up state stands behind it): colours 0-15
// the 16 text colours, 16-31 a grey ramp, 32-247 a 6 x 6 x 6 colour cube, 248-255 greys up to
// white, so that colour 255, the colour drawing starts with, is white.
Palette DefaultPalette();

class Graphics {
 public:
  virtual ~Graphics() = default;

  // Starts graphics in mode 0-4: the screen cleared to colour 0, colour 255, copy mode, solid
  // lines, current position (0, 0), the default palette. Returns kGraphicsOk or a negative error
  // code for ErrorMessage (the caller writes "Graphics error: " and the message, and ends).
  virtual int Open(int mode) = 0;
  // Switches an open screen to another mode, as Open does (a mode outside 0-4 is ignored).
  virtual void SetMode(int mode) = 0;
  virtual void Close() = 0;  // back to the text screen
  virtual bool is_open() const = 0;
  virtual int mode() const = 0;  // the mode last set, 0-4
  virtual std::string ErrorMessage(int code) const = 0;

  virtual int MaxX() const = 0;    // width - 1
  virtual int MaxY() const = 0;    // height - 1
  virtual void ClearDevice() = 0;  // every pixel colour 0; current position (0, 0)
  virtual void SetColor(uint8_t colour) = 0;
  virtual uint8_t GetColor() const = 0;
  virtual void SetWriteMode(WriteMode mode) = 0;
  virtual WriteMode GetWriteMode() const = 0;
  // `pattern` counts for kUser only: bit 15 is the first pixel of a line. `thickness` is
  // kNormalWidth or kThickWidth.
  virtual void SetLineStyle(LineStyle style, uint16_t pattern = 0xFFFF,
                            int thickness = kNormalWidth) = 0;

  virtual void PutPixel(int x, int y, uint8_t colour) = 0;
  virtual uint8_t GetPixel(int x, int y) const = 0;  // 0 outside the screen
  // One-pixel lines including both end points; the same pixels whichever end comes first, so a
  // line drawn twice in exclusive-or mode leaves the screen as it was.
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;  // from the current position, which moves to (x, y)
  virtual int GetX() const = 0;
  virtual int GetY() const = 0;
  // The outline through both corners; each pixel is written once (exclusive-or safe).
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  // CP437 text in the 8 x 8 font, its first character's top-left corner at (x, y); only the
  // glyphs' set pixels are drawn.
  virtual void OutTextXY(int x, int y, std::string_view cp437) = 0;
  // The same at the current position, which moves right by the text's width.
  virtual void OutText(std::string_view cp437) = 0;
  static int TextWidth(std::string_view cp437) { return 8 * static_cast<int>(cp437.size()); }
  static int TextHeight(std::string_view) { return 8; }

  // Saved rectangle: its width, height and pixels, as the library's image buffer held them.
  struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // row by row
  };
  // Bytes the classic library's buffer for the rectangle took: a 4-byte size header and a byte
  // a pixel.
  static size_t ImageSize(int x1, int y1, int x2, int y2);
  // The rectangle between two corners (in any order); pixels outside the screen read as 0.
  virtual Image GetImage(int x1, int y1, int x2, int y2) const = 0;
  virtual void PutImage(int x, int y, const Image& image) = 0;  // copied as saved
  // The fast row write: `count` colour indexes from (x, y) to the right.
  virtual void WriteRow(int x, int y, const uint8_t* colours, int count) = 0;

  // The 256 DAC registers, read and set as one block; components are kept to 6 bits.
  virtual Palette GetPalette() const = 0;
  virtual void SetPalette(const Palette& palette) = 0;

  // Shows what was drawn (the window is refreshed; unless `force`, at most about every 30 ms).
  virtual void Present(bool force) = 0;
};

class Platform;
// Makes the graphics device chosen by the platform's video setting ("sdl", "headless", or empty
// for SDL2, or for the headless framebuffer in a run from a key script). Defined by the graphics
// backends. The device writes the platform's frame files (ORBKIT_FRAME, ORBKIT_FRAME_LOG).
std::unique_ptr<Graphics> MakeGraphics(Platform& platform);

}  // namespace platform
