// The graphics screen as an SDL2 window: the framebuffer's indexed pixels shown through the
// palette, integer-scaled to a comfortable size. The window is refreshed before each key wait
// and pause, and at least every 30 ms or so while the program draws. Keys pressed in the window
// reach the platform keyboard with their DOS codes; closing the window counts as Esc.
// (Only sdl_window.cpp includes SDL.)
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/framebuffer.hpp"

namespace platform {

class SdlGraphics : public Framebuffer {
 public:
  explicit SdlGraphics(Platform& platform);
  ~SdlGraphics() override;

  // Opens the window; kGraphicsNotDetected (with SDL's reason in ErrorMessage) when no display
  // can be had.
  int Open(int mode) override;
  void SetMode(int mode) override;
  void Close() override;
  void Present(bool force) override;

  // For tests: the picture in the window, one 0xRRGGBB value per framebuffer pixel (row by row),
  // read back from the renderer; empty when no window is open.
  std::vector<uint32_t> ReadWindow();
  // For tests: puts events into the window's queue as if the user had pressed a key (an SDL key
  // name such as "Left" or "F7", with Ctrl held or not), typed text or closed the window.
  void InjectKey(const std::string& sdl_key_name, bool ctrl);
  void InjectText(const std::string& utf8);
  void InjectClose();

 protected:
  void Drawn(int pixels) override;
  void PaletteChanged() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
