// The grey palette of the picture: a map from colour index to grey value 0-255 and the palette
// of 64 shades made from it (four neighbouring grey values share a shade), with a linear or
// logarithmic contrast stretch above a low threshold and an offset.
#pragma once

#include <array>
#include <cstdint>

#include "platform/graphics.hpp"

namespace apttess3 {

enum class ContrastMode { kLinear = 0, kLogarithmic = 1 };

struct GreyMap {
  std::array<uint8_t, 256> map{};  // colour index -> grey value
  platform::Palette dac{};         // each component map[e] >> 2
  platform::Palette saved{};       // the palette in force before the viewer's
  ContrastMode mode = ContrastMode::kLinear;
  uint8_t low = 0;     // colour indexes up to this are black
  uint8_t offset = 0;  // grey value just above the threshold
};

// Rebuilds map and dac from the contrast state; unless keep_settings, the mode's defaults first
// (linear: low 0, offset 0; logarithmic: low 32, offset 0).
void BuildContrast(GreyMap& g, bool keep_settings);

// Steps of the contrast keys, modulo 256; the threshold never rests on 255 (255 - low is never 0).
void StepOffset(GreyMap& g, int step);
void StepLow(GreyMap& g, int step);

// Saves the palette in force, resets the contrast (linear, 0, 0), identity map, loads it.
void LoadGreyPalette(GreyMap& g, platform::Graphics& graphics);
void ApplyContrast(GreyMap& g, platform::Graphics& graphics, bool keep_settings);
void RestorePalette(const GreyMap& g, platform::Graphics& graphics);

}  // namespace apttess3
