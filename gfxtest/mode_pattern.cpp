#include "gfxtest/mode_pattern.hpp"

#include <string>

#include "platform/graphics_error.hpp"
#include "platform/keys.hpp"

namespace gfxtest {
namespace {

constexpr uint8_t kPatternColour = 255;
constexpr unsigned kCrossPauseMs = 500;

// The driver's start-up mode: graphics starts in mode 0 and is then switched to the chosen one.
constexpr int kDetectedMode = 0;

std::string ModeText(platform::Graphics& g) {
  return "Screen now in " + std::to_string(g.MaxX() + 1) + " x " + std::to_string(g.MaxY() + 1) +
         " mode";
}

void ColourBar(platform::Graphics& g) {
  g.Rectangle(5, 20, 263, 32);
  for (int j = 0; j <= 255; ++j) {
    g.SetColor(static_cast<uint8_t>(j));
    g.Line(j + 6, 22, j + 6, 30);
  }
}

void Cross(platform::Graphics& g, int c) {
  g.Line(c, 50, c, 60);
  g.Line(c - 5, 55, c + 5, 55);
}

// Drawn and drawn again in exclusive-or mode, the cross seems to move right 20 pixels at a time
// and is gone at the end.
void MovingCross(platform::Platform& p, platform::Graphics& g) {
  g.SetWriteMode(platform::WriteMode::kXor);
  for (int k = 1; k <= 15; ++k) {
    Cross(g, 20 * k);
    p.sound.Delay(kCrossPauseMs);
    Cross(g, 20 * k);
  }
  g.SetWriteMode(platform::WriteMode::kCopy);
}

}  // namespace

void ShowModePattern(shared::Screen& s, int mode, const platform::Palette& palette) {
  platform::Platform& p = s.platform;
  platform::Graphics& g = p.graphics();
  const int code = g.Open(kDetectedMode);
  if (code != platform::kGraphicsOk) {
    platform::EndWithGraphicsError(s.console(), g.ErrorMessage(code));
  }
  g.ClearDevice();
  g.SetMode(mode);

  const platform::Palette saved = g.GetPalette();
  g.SetPalette(palette);

  g.SetColor(kPatternColour);
  g.Rectangle(0, 0, g.MaxX(), g.MaxY());
  g.OutTextXY(5, 5, ModeText(g));
  ColourBar(g);  // ends in colour 255
  g.OutTextXY(5, 35, "You should see a 256-color bar...");
  g.OutTextXY(5, 65, "...and a moving cursor which disappears");
  MovingCross(p, g);

  while (!shared::ReadKey(s).IsChar(platform::key::kEnter)) {
  }
  g.SetPalette(saved);
  g.Close();
}

}  // namespace gfxtest
