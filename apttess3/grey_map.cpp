/*
 * Turns the contrast state into a grey map and a palette, and loads that palette into the
 * graphics. The step functions change the state alone; ApplyContrast must follow with
 * keep_settings true, or the defaults overwrite the step.
 */
#include "apttess3/grey_map.hpp"

#include <cmath>

namespace apttess3 {

namespace {

constexpr double kLog10OfE = 0.4342944819;

uint8_t Stretched(const GreyMap& g, int e) {
  if (e <= g.low) return 0;
  const double span = 255.0 - g.low;
  const double room = 255.0 - g.offset;
  double v;
  if (g.mode == ContrastMode::kLinear) {
    v = std::round(room / span * (e - g.low));
  } else {
    // The logarithm's argument runs from just above 1 to 10, so its base-10 value reaches 1 at e =
    // 255 and the result, with the offset added, ends at 255.
    v = std::round(std::log(9 * (e - g.low) / span + 1) * room * kLog10OfE);
  }
  return static_cast<uint8_t>(static_cast<int>(v) + g.offset);
}

}  // namespace

void BuildContrast(GreyMap& g, bool keep_settings) {
  if (!keep_settings) {
    g.low = g.mode == ContrastMode::kLinear ? 0 : 32;
    g.offset = 0;
  }
  for (int e = 0; e < 256; ++e) {
    g.map[e] = Stretched(g, e);
    const uint8_t shade = static_cast<uint8_t>(g.map[e] >> 2);
    g.dac[e] = {shade, shade, shade};
  }
}

void StepOffset(GreyMap& g, int step) { g.offset = static_cast<uint8_t>(g.offset + step); }

void StepLow(GreyMap& g, int step) {
  g.low = static_cast<uint8_t>(g.low + step);
  // At 255 the whole picture would be black, so the step goes one further: 254 + 1 ends at 0, and
  // 0 - 1 at 254.
  if (g.low == 255) g.low = static_cast<uint8_t>(g.low + (step > 0 ? 1 : -1));
}

void LoadGreyPalette(GreyMap& g, platform::Graphics& graphics) {
  // Must precede SetPalette. A second call would save the viewer's own greys and lose the palette
  // to restore.
  g.saved = graphics.GetPalette();
  g.mode = ContrastMode::kLinear;
  BuildContrast(g, false);
  graphics.SetPalette(g.dac);
}

void ApplyContrast(GreyMap& g, platform::Graphics& graphics, bool keep_settings) {
  BuildContrast(g, keep_settings);
  graphics.SetPalette(g.dac);
}

void RestorePalette(const GreyMap& g, platform::Graphics& graphics) {
  graphics.SetPalette(g.saved);
}

}  // namespace apttess3
