// Chooses the graphics backend from the platform's video setting (ORBKIT_VIDEO).
#include "platform/framebuffer.hpp"
#include "platform/platform.hpp"
#include "platform/sdl_window.hpp"

namespace platform {

std::unique_ptr<Graphics> MakeGraphics(Platform& platform) {
  const std::string& video = platform.automation.video;
  std::unique_ptr<Framebuffer> device;
  // A run from a key script draws nothing on the terminal; unless asked for a window it draws
  // into the headless framebuffer too.
  if (video == "headless" || (video.empty() && platform.headless())) {
    device = std::make_unique<Framebuffer>();
  } else if (video == "sdl" || video.empty()) {
    device = std::make_unique<SdlGraphics>(platform);
  } else {
    device = std::make_unique<Framebuffer>();
    device->SetUnavailable("ORBKIT_VIDEO=" + video +
                           " names no graphics backend (sdl or headless)");
  }
  device->Attach(platform);
  return device;
}

}  // namespace platform
