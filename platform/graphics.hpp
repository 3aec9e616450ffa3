// 256-colour graphics in the manner of the classic BGI library with a Super VGA driver: five modes,
// an indexed framebuffer, a palette of 256 registers of three 6-bit components, copy and
// exclusive-or writing, lines, rectangles, 8 x 8 CP437 text and image save/restore.
#pragma once

#include <array>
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

enum class WriteMode { kCopy, kXor };

// 256 registers x (red, green, blue), each 0-63.
using Palette = std::array<std::array<uint8_t, 3>, 256>;

class Graphics {
 public:
  virtual ~Graphics() = default;

  // Sets mode 0-4 and clears the screen; returns 0 or a negative error code for ErrorMessage.
  virtual int Open(int mode) = 0;
  virtual void SetMode(int mode) = 0;
  virtual void Close() = 0;  // back to the text screen
  virtual bool is_open() const = 0;
  virtual std::string ErrorMessage(int code) const = 0;

  virtual int MaxX() const = 0;
  virtual int MaxY() const = 0;
  virtual void ClearDevice() = 0;
  virtual void SetColor(uint8_t colour) = 0;
  virtual uint8_t GetColor() const = 0;
  virtual void SetWriteMode(WriteMode mode) = 0;

  virtual void PutPixel(int x, int y, uint8_t colour) = 0;
  virtual uint8_t GetPixel(int x, int y) const = 0;
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void OutTextXY(int x, int y, std::string_view cp437) = 0;

  // Saved rectangle: its width, height and pixels, as the library's image buffer held them.
  struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
  };
  virtual Image GetImage(int x1, int y1, int x2, int y2) const = 0;
  virtual void PutImage(int x, int y, const Image& image) = 0;  // copied as saved
  // The fast row write: `count` colour indexes from (x, y) to the right.
  virtual void WriteRow(int x, int y, const uint8_t* colours, int count) = 0;

  virtual Palette GetPalette() const = 0;
  virtual void SetPalette(const Palette& palette) = 0;

  // Shows what was drawn (the SDL window is refreshed; throttled while the program draws).
  virtual void Present(bool force) = 0;
};

class Platform;
// Makes the graphics device chosen by the platform's video setting ("sdl", "headless", or empty for
// SDL2 when a display is available). Defined by the graphics backends.
std::unique_ptr<Graphics> MakeGraphics(Platform& platform);

}  // namespace platform
