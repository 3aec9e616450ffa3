// Grey pictures read from PNG files (libpng): 8- or 16-bit grey, grey with alpha, and colour
// (RGB, RGBA, palette) whose three channels are equal in every pixel, as APT decoders write
// them. Samples come back on a 16-bit scale (an 8-bit value v as 257 v, so that 255 is 65535);
// alpha is ignored, gamma and colour-profile chunks are not applied (the samples are the
// decoder's grey values as written).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace aptimport {

struct PngSize {
  uint32_t width = 0, height = 0;
};

struct GreyImage {
  int width = 0, height = 0;
  std::vector<uint16_t> samples;  // row after row, 0 black to 65535 white

  uint16_t At(int x, int y) const { return samples[static_cast<size_t>(y) * width + x]; }
};

// Width and height from the file's header chunk, before any decoding. Throws
// platform::ProgramExit (code 1) when the file cannot be read or is not a PNG file; `shown` is
// the name the messages use.
PngSize ReadPngSize(const std::string& path, const std::string& shown);

// The whole picture. Throws platform::ProgramExit (code 1) for a file that cannot be read, a
// damaged PNG and a colour picture whose channels differ (naming the first such pixel).
GreyImage ReadGreyPng(const std::string& path, const std::string& shown);

}  // namespace aptimport
