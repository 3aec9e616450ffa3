// Test support: a PNG frame read back as 8-bit RGB, to check pixels the user would see.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform::testing {

struct Png {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  // 0xRRGGBB of pixel (x, y).
  uint32_t At(int x, int y) const {
    const size_t i = 3 * (static_cast<size_t>(y) * width + x);
    return uint32_t{rgb[i]} << 16 | uint32_t{rgb[i + 1]} << 8 | rgb[i + 2];
  }
};

inline Png ReadPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Png png;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    ADD_FAILURE() << "cannot read " << path;
    return png;
  }
  image.format = PNG_FORMAT_RGB;
  png.width = static_cast<int>(image.width);
  png.height = static_cast<int>(image.height);
  png.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, png.rgb.data(), 0, nullptr)) {
    ADD_FAILURE() << "bad PNG " << path;
  }
  return png;
}

}  // namespace platform::testing
