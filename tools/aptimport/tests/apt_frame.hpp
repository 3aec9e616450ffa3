// Test support: synthetic APT frames as a decoder would write them, and PNG files of them in the
// forms decoders use. A frame is built word by word from the line layout: sync A (seven cycles
// of two words high, two low), space A with minute markers, channel A's picture, telemetry A
// (the 16 wedges of a 128-line frame, eight lines each), and the same for channel B with its
// 832-a-second sync pulses (three words high, two low).
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace aptimport::testing {

constexpr int kWords = 2080;
constexpr int kImageA = 86, kImageB = 1126;           // first image word of each channel
constexpr int kTelemetryA = 995, kTelemetryB = 2035;  // first telemetry word
constexpr int kSyncB = 1040, kSpaceA = 39, kSpaceB = 1079;

// Grey of telemetry wedge w (1-16) of a channel: 1-8 the steps 31 ... 255, 9 zero modulation,
// 10-15 temperatures, 16 the channel's identification, the grey of wedge 2 (channel A, visible)
// or wedge 4 (channel B, infrared).
inline uint8_t Wedge(int w, bool channel_b) {
  static constexpr uint8_t kSteps[16] = {31, 63,  95,  127, 159, 191, 223, 255,
                                         0,  110, 112, 114, 116, 118, 90,  0};
  if (w == 16) return kSteps[channel_b ? 3 : 1];
  return kSteps[w - 1];
}
inline uint8_t TelemetryGrey(int line, bool channel_b) {
  return Wedge(line / 8 % 16 + 1, channel_b);
}

// 8-bit grey values, kWords a line.
struct Frame {
  int lines = 0;
  std::vector<uint8_t> words;
  uint8_t& At(int line, int word) { return words[static_cast<size_t>(line) * kWords + word]; }
  uint8_t At(int line, int word) const { return words[static_cast<size_t>(line) * kWords + word]; }
};

// The picture of a channel: grey of APT pixel p (0-908) on `line`.
using Picture = std::function<uint8_t(int line, int p)>;

inline Frame MakeFrame(int lines, const Picture& a, const Picture& b) {
  Frame f;
  f.lines = lines;
  f.words.resize(static_cast<size_t>(lines) * kWords);
  for (int L = 0; L < lines; ++L) {
    const bool marker = L % 120 < 4;  // the minute markers: four lines
    for (int k = 0; k < 39; ++k) {
      f.At(L, k) = (k >= 4 && k < 32 && (k - 4) % 4 < 2) ? 244 : 11;
      f.At(L, kSyncB + k) = (k >= 4 && (k - 4) % 5 < 3) ? 244 : 11;
    }
    for (int k = 0; k < 47; ++k) {
      f.At(L, kSpaceA + k) = marker ? 250 : 8;
      f.At(L, kSpaceB + k) = marker ? 5 : 240;
    }
    for (int p = 0; p < 909; ++p) {
      f.At(L, kImageA + p) = a(L, p);
      f.At(L, kImageB + p) = b(L, p);
    }
    for (int k = 0; k < 45; ++k) {
      f.At(L, kTelemetryA + k) = TelemetryGrey(L, false);
      f.At(L, kTelemetryB + k) = TelemetryGrey(L, true);
    }
  }
  return f;
}

enum class PngForm { kGrey, kGreyAlpha, kRgb, kRgba, kPalette };

struct PngOptions {
  int depth = 8;  // 8 or 16 (16: each value v written as 257 v); the palette form is 8-bit
  PngForm form = PngForm::kGrey;
  bool half_width = false;  // 1040 pixels a row: pixel j is word 2j
  bool interlaced = false;
};

// `rows` x `width` samples written as given (already on the depth's scale).
inline bool WritePngSamples(const std::string& path, int width, int rows,
                            const std::vector<uint16_t>& samples, const PngOptions& o) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  const int channels = o.form == PngForm::kGrey || o.form == PngForm::kPalette ? 1
                       : o.form == PngForm::kGreyAlpha                         ? 2
                       : o.form == PngForm::kRgb                               ? 3
                                                                               : 4;
  const int bytes = o.depth / 8;
  std::vector<png_byte> data(static_cast<size_t>(width) * rows * channels * bytes);
  std::vector<png_bytep> row_pointers(static_cast<size_t>(rows));
  for (int y = 0; y < rows; ++y) {
    row_pointers[y] = &data[static_cast<size_t>(y) * width * channels * bytes];
    for (int x = 0; x < width; ++x) {
      const uint16_t v = samples[static_cast<size_t>(y) * width + x];
      png_byte* px = row_pointers[y] + static_cast<size_t>(x) * channels * bytes;
      for (int c = 0; c < channels; ++c) {
        const bool alpha = (channels == 2 && c == 1) || (channels == 4 && c == 3);
        const uint16_t s = alpha ? static_cast<uint16_t>(o.depth == 16 ? 65535 : 255) : v;
        if (bytes == 2) {
          px[2 * c] = static_cast<png_byte>(s >> 8);
          px[2 * c + 1] = static_cast<png_byte>(s & 0xFF);
        } else {
          px[c] = static_cast<png_byte>(s);
        }
      }
    }
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  const int type = o.form == PngForm::kGrey        ? PNG_COLOR_TYPE_GRAY
                   : o.form == PngForm::kGreyAlpha ? PNG_COLOR_TYPE_GRAY_ALPHA
                   : o.form == PngForm::kRgb       ? PNG_COLOR_TYPE_RGB
                   : o.form == PngForm::kRgba      ? PNG_COLOR_TYPE_RGB_ALPHA
                                                   : PNG_COLOR_TYPE_PALETTE;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(rows), o.depth,
               type, o.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[256];
  if (o.form == PngForm::kPalette) {
    // A grey palette in reverse order, so that index and grey differ.
    for (int i = 0; i < 256; ++i) {
      palette[i].red = palette[i].green = palette[i].blue = static_cast<png_byte>(255 - i);
    }
    png_set_PLTE(png, info, palette, 256);
    for (png_byte* p = data.data(); p < data.data() + data.size(); ++p) {
      *p = static_cast<png_byte>(255 - *p);
    }
  }
  png_write_info(png, info);
  png_write_image(png, row_pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

inline void WriteFramePng(const std::string& path, const Frame& f, const PngOptions& o = {}) {
  const int width = o.half_width ? kWords / 2 : kWords;
  std::vector<uint16_t> samples(static_cast<size_t>(width) * f.lines);
  for (int L = 0; L < f.lines; ++L) {
    for (int x = 0; x < width; ++x) {
      const uint8_t v = f.At(L, o.half_width ? 2 * x : x);
      samples[static_cast<size_t>(L) * width + x] =
          o.depth == 16 ? static_cast<uint16_t>(257 * v) : v;
    }
  }
  ASSERT_TRUE(WritePngSamples(path, width, f.lines, samples, o)) << path;
}

// The frame as its half-width form would show it: each pair of words as its first word.
inline Frame PairedFrame(const Frame& f) {
  Frame g = f;
  for (int L = 0; L < f.lines; ++L) {
    for (int w = 1; w < kWords; w += 2) g.At(L, w) = f.At(L, w - 1);
  }
  return g;
}

// The frame turned by 180 degrees, as some decoders show a northbound pass.
inline Frame TurnedFrame(const Frame& f) {
  Frame g = f;
  for (int L = 0; L < f.lines; ++L) {
    for (int w = 0; w < kWords; ++w) g.At(L, w) = f.At(f.lines - 1 - L, kWords - 1 - w);
  }
  return g;
}

}  // namespace aptimport::testing
