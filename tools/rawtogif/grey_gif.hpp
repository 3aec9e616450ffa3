// A grey picture as a GIF file image: one frame, a 256-entry global palette in which colour
// index i is the grey (i, i, i), so every byte of the picture is its own colour index.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace rawtogif {

// `pixels` holds height_px rows of width_px bytes, top row first. Returns the GIF file's bytes;
// throws std::runtime_error with giflib's text if the encoder fails.
std::vector<uint8_t> EncodeGreyGif(int width_px, int height_px, std::span<const uint8_t> pixels);

}  // namespace rawtogif
