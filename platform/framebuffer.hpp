// The indexed framebuffer behind every graphics device: the pixels of the current mode, the
// palette and the drawing state, with all the drawing operations. On its own it is the headless
// device; the SDL window derives from it and shows its pixels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.hpp"

namespace platform {

class Platform;

// A picture as the user sees it: colour indexes and the palette that gives them their colour.
struct Frame {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // row by row
  Palette palette{};
};

// A palette component of 0-63 as an 8-bit intensity (63 gives 255).
constexpr uint8_t Scale6To8(uint8_t v) { return static_cast<uint8_t>(((v & 63) * 255 + 31) / 63); }

class FrameRecorder;

class Framebuffer : public Graphics {
 public:
  Framebuffer();
  ~Framebuffer() override;

  int Open(int mode) override;
  void SetMode(int mode) override;
  void Close() override;
  bool is_open() const override { return open_; }
  int mode() const override { return mode_; }
  std::string ErrorMessage(int code) const override;

  int MaxX() const override { return width_ - 1; }
  int MaxY() const override { return height_ - 1; }
  void ClearDevice() override;
  void SetColor(uint8_t colour) override { colour_ = colour; }
  uint8_t GetColor() const override { return colour_; }
  void SetWriteMode(WriteMode mode) override { write_mode_ = mode; }
  WriteMode GetWriteMode() const override { return write_mode_; }
  void SetLineStyle(LineStyle style, uint16_t pattern, int thickness) override;

  void PutPixel(int x, int y, uint8_t colour) override;
  uint8_t GetPixel(int x, int y) const override;
  void Line(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override { cp_x_ = x, cp_y_ = y; }
  void LineTo(int x, int y) override;
  int GetX() const override { return cp_x_; }
  int GetY() const override { return cp_y_; }
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void OutTextXY(int x, int y, std::string_view cp437) override;
  void OutText(std::string_view cp437) override;

  Image GetImage(int x1, int y1, int x2, int y2) const override;
  void PutImage(int x, int y, const Image& image) override;
  void WriteRow(int x, int y, const uint8_t* colours, int count) override;

  Palette GetPalette() const override { return palette_; }
  void SetPalette(const Palette& palette) override;

  void Present(bool) override {}  // nothing to show

  int width() const { return width_; }
  int height() const { return height_; }
  const uint8_t* pixels() const { return pixels_.data(); }
  // The screen with the palette in force.
  Frame Snapshot() const;

  // Sets the platform's graphics hooks (inert once the device is gone): before each key wait and
  // each pause the screen is shown; the frame seen at each key wait while graphics is open goes
  // to ORBKIT_FRAME_LOG at once and to ORBKIT_FRAME when graphics closes or the run ends.
  void Attach(Platform& platform);

  // Makes the screen unavailable: Open then fails with kGraphicsNotDetected and this text (an
  // empty text makes it available again).
  void SetUnavailable(std::string message) { unavailable_ = std::move(message); }

 protected:
  // Told after each drawing operation how many pixels it wrote, so a window can refresh itself
  // while the program draws.
  virtual void Drawn(int /*pixels*/) {}
  virtual void PaletteChanged() {}
  // Sets up the framebuffer for a mode (all colour 0) and resets the drawing state.
  void StartMode(int mode);

 private:
  void KeyWait();           // shows the screen and records the frame the user now sees
  void Plot(int x, int y);  // one pixel of a line, in the current colour and write mode
  void PlotThick(int x, int y, bool x_major);
  void DrawLine(int x1, int y1, int x2, int y2);
  bool PatternBit(int index) const { return (pattern_ >> (15 - (index & 15))) & 1; }

  bool open_ = false;
  int mode_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  Palette palette_;
  uint8_t colour_ = 255;
  WriteMode write_mode_ = WriteMode::kCopy;
  uint16_t pattern_ = 0xFFFF;
  int thickness_ = kNormalWidth;
  int cp_x_ = 0, cp_y_ = 0;
  std::string unavailable_;
  std::unique_ptr<FrameRecorder> recorder_;
  std::shared_ptr<Framebuffer*> self_ = std::make_shared<Framebuffer*>(this);  // for the hooks
};

}  // namespace platform
