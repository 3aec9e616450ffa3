/*
 * Carries framebuffer pixels to an SDL window and the window's key events back as DOS key bytes.
 * Drawing calls reach Drawn, which marks the picture dirty and from time to time calls Refresh;
 * Draw converts the indexed pixels through the palette into a texture, and Refresh presents it.
 * Impl is itself the key source: Poll and Wait take SDL events, and Handle turns them into bytes
 * or repaints. The framebuffer must be open before ShowMode, which wraps its pixels without
 * copying them, and DropPicture must run before those pixels are reallocated.
 */
#include "platform/sdl_window.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/keyboard.hpp"
#include "platform/keys.hpp"
#include "platform/platform.hpp"

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr auto kRefreshInterval = std::chrono::milliseconds(30);
// Pixels drawn between looks at the clock while the program draws.
constexpr int kWorkBetweenClockReads = 4096;
// The window takes at most this share of the desktop's usable area.
constexpr double kDesktopShare = 0.85;

// DOS scan codes of modified keys that keys.hpp does not name.
constexpr uint8_t kShiftTab = 15, kCtrlHome = 119, kCtrlEnd = 117, kCtrlPgUp = 132, kCtrlPgDn = 118;

constexpr std::pair<SDL_Keycode, SDL_Keycode> kKeypadCursorKeys[] = {
    {SDLK_KP_8, SDLK_UP},         {SDLK_KP_2, SDLK_DOWN},     {SDLK_KP_4, SDLK_LEFT},
    {SDLK_KP_6, SDLK_RIGHT},      {SDLK_KP_7, SDLK_HOME},     {SDLK_KP_1, SDLK_END},
    {SDLK_KP_9, SDLK_PAGEUP},     {SDLK_KP_3, SDLK_PAGEDOWN}, {SDLK_KP_0, SDLK_INSERT},
    {SDLK_KP_PERIOD, SDLK_DELETE}};

// The scan code of F1-F12 with Shift, Ctrl or Alt held, as the BIOS gave them.
uint8_t FunctionKeyCode(int n, SDL_Keymod mod) {
  // Shift wins over Ctrl, and Ctrl over Alt. F11 and F12 lie in a separate range: Shift-F10 gives
  // 84 + 10 - 1 = 93, but Shift-F11 gives 135 + 11 - 11 = 135.
  if (mod & KMOD_SHIFT) return static_cast<uint8_t>(n <= 10 ? 84 + n - 1 : 135 + n - 11);
  if (mod & KMOD_CTRL) return static_cast<uint8_t>(n <= 10 ? 94 + n - 1 : 137 + n - 11);
  if (mod & KMOD_ALT) return static_cast<uint8_t>(n <= 10 ? 104 + n - 1 : 139 + n - 11);
  return key::FunctionKey(n);
}

// The DOS bytes of a key press; characters come separately as text input.
void TranslateKey(const SDL_Keysym& sym, std::deque<uint8_t>& out) {
  const SDL_Keymod mod = static_cast<SDL_Keymod>(sym.mod);
  const bool ctrl = mod & KMOD_CTRL;
  const bool keypad_moves = !(mod & KMOD_NUM);
  auto extended = [&out](uint8_t scan) {
    out.push_back(key::kExtended);
    out.push_back(scan);
  };
  SDL_Keycode k = sym.sym;
  if (keypad_moves) {  // the keypad without Num Lock is the cursor block
    for (const auto& [pad, cursor] : kKeypadCursorKeys) {
      if (k == pad) k = cursor;
    }
  }
  if (k >= SDLK_F1 && k <= SDLK_F12) return extended(FunctionKeyCode(k - SDLK_F1 + 1, mod));
  switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: out.push_back(key::kEnter); return;
    case SDLK_ESCAPE: out.push_back(key::kEsc); return;
    case SDLK_BACKSPACE: out.push_back(key::kBackspace); return;
    case SDLK_TAB:
      if (mod & KMOD_SHIFT) return extended(kShiftTab);
      out.push_back(key::kTab);
      return;
    case SDLK_UP: return extended(key::kUp);
    case SDLK_DOWN: return extended(key::kDown);
    case SDLK_LEFT: return extended(ctrl ? key::kCtrlLeft : key::kLeft);
    case SDLK_RIGHT: return extended(ctrl ? key::kCtrlRight : key::kRight);
    case SDLK_HOME: return extended(ctrl ? kCtrlHome : key::kHome);
    case SDLK_END: return extended(ctrl ? kCtrlEnd : key::kEnd);
    case SDLK_PAGEUP: return extended(ctrl ? kCtrlPgUp : key::kPgUp);
    case SDLK_PAGEDOWN: return extended(ctrl ? kCtrlPgDn : key::kPgDn);
    case SDLK_INSERT: return extended(key::kIns);
    case SDLK_DELETE: return extended(key::kDel);
    default: break;
  }
  // Ctrl with a letter gives the control code, which the window's text input does not.
  if (ctrl && !(mod & KMOD_ALT) && k >= SDLK_a && k <= SDLK_z) {
    // Ctrl-A gives 1, Ctrl-C 3 and Ctrl-Z 26.
    out.push_back(static_cast<uint8_t>(k - SDLK_a + 1));
  }
}

// Typed text as CP437 codes; characters CP437 lacks are dropped.
void TranslateText(const char* utf8, std::deque<uint8_t>& out) {
  const std::string_view text(utf8);
  for (size_t i = 0; i < text.size();) {
    char32_t ch = 0;
    const size_t n = DecodeUtf8(text, i, ch);
    if (n == 0) {
      // A byte that does not decode is skipped alone, so the loop always advances and picks up at
      // the next valid character.
      ++i;
      continue;
    }
    i += n;
    const int code = UnicodeToCp437(ch);
    if (code > 0) out.push_back(static_cast<uint8_t>(code));
  }
}

}  // namespace

// Owns the SDL objects. A null window or texture is how the outer methods tell that there is
// nothing to draw on. The window outlives a mode change, while the texture and surface are remade
// for each mode.
struct SdlGraphics::Impl : KeySource {
  Impl(SdlGraphics& owner, Platform& platform) : owner(owner), platform(platform) {}

  SdlGraphics& owner;
  Platform& platform;
  bool video_started = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  // Borrows the framebuffer's memory: freeing the surface leaves the pixels alone, but it must not
  // be used after they move.
  SDL_Surface* indexed = nullptr;  // the framebuffer's pixels, seen through the palette
  bool palette_dirty = true;
  bool dirty = false;  // drawn since the last refresh
  int work = 0;        // pixels drawn since the clock was last read
  SteadyClock::time_point last_refresh{};
  std::string failure;

  // SDL falls back on drivers that show nothing (offscreen, dummy) when no display answers, and
  // its Wayland driver complains on standard error when there is no Wayland session; so only the
  // drivers for the display at hand are tried, unless SDL_VIDEODRIVER names one.
  bool StartVideo() {
    // Video is started once and stays up until the destructor, so closing and reopening the
    // graphics does not search for a driver again.
    if (video_started) return true;
    // The terminal backend owns the signals; SDL must not turn Ctrl-C into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Closing the last window then queues no quit event; the close event alone reaches the
    // program, as Esc.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    std::vector<std::string> drivers;
    failure.clear();
    if (chosen && *chosen) {
      drivers.push_back(chosen);
    } else {
      if (const char* d = std::getenv("DISPLAY"); d && *d) drivers.push_back("x11");
      if (const char* w = std::getenv("WAYLAND_DISPLAY"); w && *w) drivers.push_back("wayland");
      if (drivers.empty()) failure = "DISPLAY and WAYLAND_DISPLAY are not set; ";
      drivers.push_back("KMSDRM");  // the Linux console
    }
    for (const std::string& driver : drivers) {
      if (!(chosen && *chosen)) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        video_started = true;
        failure.clear();
        return true;
      }
      failure += driver;
      if (driver == "x11" && display) failure += std::string(" on DISPLAY=") + display;
      failure += std::string(": ") + SDL_GetError() + "; ";
    }
    // Cuts the final "; ". At least one driver was tried and failed when this is reached, so the
    // text always ends with it.
    failure.resize(failure.size() - 2);
    return false;
  }

  // The largest whole factor at which the picture stays within kDesktopShare of the usable area.
  // With 1920 x 1040 usable and a 320 x 200 mode, 1632 / 320 gives 5 and 884 / 200 gives 4, so the
  // factor is 4. It is 1 when the desktop cannot be measured or the mode is larger than the share.
  int Scale(int width, int height) const {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return 1;
    const int sx = static_cast<int>(usable.w * kDesktopShare) / width;
    const int sy = static_cast<int>(usable.h * kDesktopShare) / height;
    return std::max(1, std::min(sx, sy));
  }

  std::string Title() const {
    return "orbkit graphics " + std::to_string(owner.width()) + " x " +
           std::to_string(owner.height());
  }

  // (Re)makes the window, texture and indexed surface for the framebuffer's current mode.
  bool ShowMode() {
    const int w = owner.width(), h = owner.height();
    const int scale = Scale(w, h);
    // A later mode keeps the window and renderer and only resizes, so the key source is registered
    // once for each window.
    if (!window) {
      window = SDL_CreateWindow(Title().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                w * scale, h * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
      if (!window) return Fail();
      renderer = SDL_CreateRenderer(window, -1, 0);
      if (!renderer) return Fail();
      SDL_StartTextInput();
      platform.keyboard.AddSource(this);
    } else {
      SDL_SetWindowTitle(window, Title().c_str());
      SDL_SetWindowSize(window, w * scale, h * scale);
    }
    DropPicture();
    texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture) return Fail();
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    indexed = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(owner.pixels()), w, h, 8, w,
                                                 SDL_PIXELFORMAT_INDEX8);
    if (!indexed) return Fail();
    // The new surface starts with a palette of its own, so the framebuffer's must be copied again
    // at the next Draw.
    palette_dirty = true;
    dirty = true;
    return true;
  }

  // The error text is taken first, because the SDL calls in Destroy could replace it.
  bool Fail() {
    failure = SDL_GetError();
    Destroy();
    return false;
  }

  // Lets go of the texture and of the surface over the framebuffer's pixels.
  void DropPicture() {
    if (indexed) SDL_FreeSurface(indexed);
    if (texture) SDL_DestroyTexture(texture);
    indexed = nullptr;
    texture = nullptr;
  }

  // Copes with a window that was only partly set up, as Fail calls it at each stage of ShowMode.
  // The texture is freed before the renderer it belongs to, and the renderer before its window.
  // Video itself stays started.
  void Destroy() {
    if (window) platform.keyboard.RemoveSource(this);
    DropPicture();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) {
      SDL_StopTextInput();
      SDL_DestroyWindow(window);
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // keys meant for the closed window
    }
    renderer = nullptr;
    window = nullptr;
  }

  // The area of the window the picture fills: the largest integer scale that fits, centred.
  SDL_Rect PictureRect() const {
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
    const int w = owner.width(), h = owner.height();
    // In a 1300 x 720 window a 640 x 350 mode gets min(2, 2) = 2, so 1280 x 700 at offset 10, 10.
    // In a window smaller than the mode the scale stays 1, the offsets turn negative and the edges
    // are cut off evenly.
    const int scale = std::max(1, std::min(out_w / w, out_h / h));
    return SDL_Rect{(out_w - w * scale) / 2, (out_h - h * scale) / 2, w * scale, h * scale};
  }

  // Converts the indexed pixels into the texture and draws it; the caller presents.
  void Draw() {
    if (palette_dirty) {
      const Palette p = owner.GetPalette();
      SDL_Color colours[256];
      for (int i = 0; i < 256; ++i) {
        colours[i] = SDL_Color{Scale6To8(p[i][0]), Scale6To8(p[i][1]), Scale6To8(p[i][2]), 255};
      }
      SDL_SetPaletteColors(indexed->format->palette, colours, 0, 256);
      palette_dirty = false;
    }
    void* texels = nullptr;
    int pitch = 0;
    // The locked rows may be wider than the picture, so the memory is wrapped in a surface with
    // SDL's pitch, and the blit does the palette lookup and conversion. If the lock fails, the
    // texture's former contents are drawn.
    if (SDL_LockTexture(texture, nullptr, &texels, &pitch) == 0) {
      SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(
          texels, owner.width(), owner.height(), 32, pitch, SDL_PIXELFORMAT_ARGB8888);
      if (target) {
        SDL_BlitSurface(indexed, nullptr, target, nullptr);
        SDL_FreeSurface(target);
      }
      SDL_UnlockTexture(texture);
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect dest = PictureRect();
    SDL_RenderCopy(renderer, texture, nullptr, &dest);
  }

  void Refresh() {
    if (!window || !texture) return;
    Draw();
    SDL_RenderPresent(renderer);
    dirty = false;
    work = 0;
    last_refresh = SteadyClock::now();
  }

  // ---- KeySource ----
  void Poll(std::deque<uint8_t>& out) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, out);
  }

  // Events that give no byte, such as a window move, do not end the wait, and the deadline is
  // fixed once so that they do not extend it either. A negative timeout waits without limit.
  bool Wait(std::deque<uint8_t>& out, int timeout_ms) override {
    const size_t before = out.size();
    Poll(out);
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
    while (out.size() == before) {
      int wait_ms = -1;
      if (timeout_ms >= 0) {
        wait_ms = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now())
                .count());
        if (wait_ms <= 0) break;
      }
      SDL_Event e;
      if (wait_ms < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, wait_ms)) {
        Handle(e, out);
        Poll(out);
      }
    }
    return true;  // the window can always give another key
  }

  void Handle(const SDL_Event& e, std::deque<uint8_t>& out) {
    switch (e.type) {
      case SDL_KEYDOWN: TranslateKey(e.key.keysym, out); break;
      case SDL_TEXTINPUT: TranslateText(e.text.text, out); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          // The window itself stays open until the program calls Close; the user's request is only
          // a key.
          case SDL_WINDOWEVENT_CLOSE: out.push_back(key::kEsc); break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESTORED: Refresh(); break;
          default: break;
        }
        break;
      default: break;
    }
  }
};

SdlGraphics::SdlGraphics(Platform& platform) : impl_(std::make_unique<Impl>(*this, platform)) {}

SdlGraphics::~SdlGraphics() {
  impl_->Destroy();
  if (impl_->video_started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlGraphics::Open(int mode) {
  if (mode < 0 || mode >= static_cast<int>(kGraphicsModes.size())) return kGraphicsInvalidMode;
  if (!impl_->StartVideo()) {
    SetUnavailable("no display for the graphics window (" + impl_->failure +
                   "); start it from a desktop session or on the Linux console");
    // No window was made, so later drawing finds no texture and shows nothing. The reason is set
    // before the base class opens, whose code is returned.
    return Framebuffer::Open(mode);
  }
  SetUnavailable({});
  const int code = Framebuffer::Open(mode);
  if (code != kGraphicsOk) return code;
  if (!impl_->ShowMode()) {
    // Fail has already destroyed the window; closing the framebuffer too keeps the two in step.
    Framebuffer::Close();
    SetUnavailable("cannot open the graphics window (" + impl_->failure + ")");
    return kGraphicsNotDetected;
  }
  impl_->Refresh();
  return kGraphicsOk;
}

void SdlGraphics::SetMode(int mode) {
  if (mode < 0 || mode >= static_cast<int>(kGraphicsModes.size()) || !is_open()) return;
  impl_->DropPicture();  // the pixels are about to be reallocated
  Framebuffer::SetMode(mode);
  if (!impl_->window) return;
  if (!impl_->ShowMode()) {
    Framebuffer::Close();
    return;
  }
  impl_->Refresh();
}

void SdlGraphics::Close() {
  Framebuffer::Close();
  impl_->Destroy();
}

void SdlGraphics::Present(bool force) {
  if (!impl_->window) return;
  if (!force && (!impl_->dirty || SteadyClock::now() - impl_->last_refresh < kRefreshInterval)) {
    return;
  }
  impl_->Refresh();
}

void SdlGraphics::Drawn(int pixels) {
  Impl& s = *impl_;
  if (!s.texture) return;
  s.dirty = true;
  s.work += pixels;
  // Reading the clock on every call would slow small drawing steps. With calls of 1000 pixels, the
  // fifth reaches 5000 and checks the time; if 30 ms have not passed, counting starts again from 0
  // and dirty stays set.
  if (s.work < kWorkBetweenClockReads) return;
  s.work = 0;
  if (SteadyClock::now() - s.last_refresh >= kRefreshInterval) {
    s.Refresh();
    SDL_PumpEvents();  // keeps the window alive; keys stay queued for the keyboard
  }
}

void SdlGraphics::PaletteChanged() {
  impl_->palette_dirty = true;
  // Counts as a full batch of work, so the clock is checked at once.
  Drawn(kWorkBetweenClockReads);
}

std::vector<uint32_t> SdlGraphics::ReadWindow() {
  Impl& s = *impl_;
  if (!s.texture) return {};
  // Draws afresh and reads before presenting, since the back buffer's contents are undefined after
  // a present.
  s.Draw();
  const SDL_Rect rect = s.PictureRect();
  std::vector<uint32_t> shown(static_cast<size_t>(rect.w) * rect.h);
  const int read =
      SDL_RenderReadPixels(s.renderer, &rect, SDL_PIXELFORMAT_ARGB8888, shown.data(), rect.w * 4);
  SDL_RenderPresent(s.renderer);
  if (read != 0) return {};
  const int w = width(), h = height(), scale = rect.w / w;
  std::vector<uint32_t> picture(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Takes the top left pixel of each scaled block and drops alpha: at scale 2 with rect.w
      // 1280, picture pixel x = 3, y = 1 comes from index 2 * 1280 + 6 = 2566.
      picture[static_cast<size_t>(y) * w + x] =
          shown[static_cast<size_t>(y * scale) * rect.w + x * scale] & 0xFFFFFF;
    }
  }
  return picture;
}

void SdlGraphics::InjectKey(const std::string& sdl_key_name, bool ctrl) {
  // Only a key press is queued, no text event, so a plain letter yields no byte while the same
  // letter with Ctrl yields its control code. An unknown name gives SDLK_UNKNOWN, which
  // TranslateKey ignores.
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = SDL_GetKeyFromName(sdl_key_name.c_str());
  e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
  e.key.keysym.mod = static_cast<Uint16>(ctrl ? KMOD_LCTRL : KMOD_NONE);
  if (impl_->window) e.key.windowID = SDL_GetWindowID(impl_->window);
  SDL_PushEvent(&e);
}

void SdlGraphics::InjectText(const std::string& utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // One event holds at most 31 bytes; longer text is cut there, possibly inside a character.
  std::strncpy(e.text.text, utf8.c_str(), sizeof e.text.text - 1);
  if (impl_->window) e.text.windowID = SDL_GetWindowID(impl_->window);
  SDL_PushEvent(&e);
}

void SdlGraphics::InjectClose() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  if (impl_->window) e.window.windowID = SDL_GetWindowID(impl_->window);
  SDL_PushEvent(&e);
}

}  // namespace platform
