/*
 * Decodes a PNG into 16-bit grey samples through libpng. ReadPngSize looks only at the first 24
 * bytes, so the size can be judged before ReadGreyPng decodes the picture. Decode drives libpng
 * and passes each row to RowToGrey; what goes wrong is left in a DecodeState, which ReadGreyPng
 * turns into exceptions once Decode has returned. Errors inside libpng come back by longjmp, which
 * governs what may live in which function.
 */
#include "tools/aptimport/grey_png.hpp"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "tools/aptimport/failure.hpp"

namespace aptimport {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenForReading(const std::string& path, const std::string& shown) {
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) RefuseInput("cannot read " + shown + ": " + std::strerror(errno));
  return f;
}

// The casts come before the shifts, since a byte of 128 or more shifted by 24 would overflow a
// signed int. Bytes 00 00 08 20 (hex) give 2080.
uint32_t BigEndian32(const unsigned char* b) {
  return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
}

// What the decoding reports back across libpng's longjmp: plain data only.
struct DecodeState {
  char message[200] = {};
  bool colour_differs = false;
  uint32_t bad_row = 0, bad_column = 0;
  uint16_t bad_rgb[3] = {};  // as in the file (0-255 or 0-65535)
};

// libpng requires that its error handler does not return. The text is copied into the state, cut
// to 199 characters if need be, before the jump back to the setjmp in Decode.
void OnPngError(png_structp png, png_const_charp message) {
  auto* state = static_cast<DecodeState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", message);
  png_longjmp(png, 1);
}

// Warnings (an odd colour profile, a text chunk too long) say nothing about the samples.
void OnPngWarning(png_structp, png_const_charp) {}

// PNG stores 16-bit samples high byte first. The factor 257 spreads 8 bits over the full range:
// 128 becomes 32896.
uint16_t Sample(const png_byte* p, int depth) {
  return depth == 16 ? static_cast<uint16_t>(p[0] << 8 | p[1]) : static_cast<uint16_t>(p[0] * 257);
}

// One decoded row (1 to 4 channels of `depth` bits) into grey samples; the first pixel whose
// colour channels differ is noted in `state`.
void RowToGrey(const png_byte* row, uint32_t y, uint32_t width, int channels, int depth,
               uint16_t* out, DecodeState& state) {
  const int bytes = depth / 8;
  const bool colour = channels >= 3;
  for (uint32_t x = 0; x < width; ++x) {
    const png_byte* px = row + static_cast<size_t>(x) * channels * bytes;
    const uint16_t grey = Sample(px, depth);
    if (colour) {
      const uint16_t g = Sample(px + bytes, depth), b = Sample(px + 2 * bytes, depth);
      // Red stands for the grey value. Only the first differing pixel is noted, and the decoding
      // goes on.
      if ((g != grey || b != grey) && !state.colour_differs) {
        state.colour_differs = true;
        state.bad_row = y;
        state.bad_column = x;
        // Undoes the factor 257, so that an 8-bit file is reported with its own values.
        const int scale = depth == 16 ? 1 : 257;
        state.bad_rgb[0] = static_cast<uint16_t>(grey / scale);
        state.bad_rgb[1] = static_cast<uint16_t>(g / scale);
        state.bad_rgb[2] = static_cast<uint16_t>(b / scale);
      }
    }
    out[x] = grey;
  }
}

// libpng reports errors by longjmp: nothing with a destructor is made in this frame after
// setjmp; the buffers belong to the caller and are sized here.
bool Decode(std::FILE* file, DecodeState& state, GreyImage& image, std::vector<png_byte>& rows) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
  if (!png) {
    std::snprintf(state.message, sizeof state.message, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::snprintf(state.message, sizeof state.message, "out of memory");
    return false;
  }
  // Returns 0 now and non-zero when OnPngError jumps back here. png and info were set before this
  // point and are not assigned afterwards, so their values still hold after the jump.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  const png_byte colour_type = png_get_color_type(png, info);
  if (colour_type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  // The expansion also scales: white in a 1-bit picture becomes 255, not 1.
  if (colour_type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) {
    png_set_expand_gray_1_2_4_to_8(png);
  }
  // Has to be called before png_read_update_info. It gives 7 passes for an interlaced file and 1
  // for a plain one.
  const int passes = png_set_interlace_handling(png);
  // From here on the queries describe the converted rows: 8 or 16 bits a sample, and a palette
  // picture as colour channels.
  png_read_update_info(png, info);

  const uint32_t width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  const int channels = png_get_channels(png, info), depth = png_get_bit_depth(png, info);
  const size_t row_bytes = png_get_rowbytes(png, info);
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.samples.resize(static_cast<size_t>(width) * height);
  // An interlaced picture comes in several passes over the whole picture; a plain one a row at
  // a time through one row buffer.
  const uint32_t buffered_rows = passes > 1 ? height : 1;
  rows.resize(row_bytes * buffered_rows);
  if (passes > 1) {
    for (int pass = 0; pass < passes; ++pass) {
      // A pass fills in only its own pixels and leaves the others alone, so the same rows have to
      // be handed over each time and are complete only after the last pass.
      for (uint32_t y = 0; y < height; ++y) png_read_row(png, &rows[row_bytes * y], nullptr);
    }
  }
  for (uint32_t y = 0; y < height; ++y) {
    png_byte* row = passes > 1 ? &rows[row_bytes * y] : rows.data();
    if (passes == 1) png_read_row(png, row, nullptr);
    RowToGrey(row, y, width, channels, depth, &image.samples[static_cast<size_t>(y) * width],
              state);
  }
  // Reads on through the closing chunks, so a file cut off after its picture data counts as
  // damaged too.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

PngSize ReadPngSize(const std::string& path, const std::string& shown) {
  const File f = OpenForReading(path, shown);
  unsigned char head[24] = {};
  const size_t got = std::fread(head, 1, sizeof head, f.get());
  if (got < 8 || png_sig_cmp(head, 0, 8) != 0) RefuseInput(shown + " is not a PNG file");
  // The type of the first chunk stands at byte 12, after the 8-byte signature and a 4-byte length;
  // width and height follow at 16 and 20.
  if (got < sizeof head || std::memcmp(head + 12, "IHDR", 4) != 0) {
    RefuseInput(shown + " is a damaged PNG file (no image header)");
  }
  return {BigEndian32(head + 16), BigEndian32(head + 20)};
}

GreyImage ReadGreyPng(const std::string& path, const std::string& shown) {
  const File f = OpenForReading(path, shown);
  DecodeState state;
  GreyImage image;
  std::vector<png_byte> rows;
  if (!Decode(f.get(), state, image, rows)) {
    RefuseInput(shown + " is a damaged PNG file (" + state.message + ")");
  }
  // Comes after the check for damage, so a file that is both damaged and coloured is reported as
  // damaged. Row and column count from 0.
  if (state.colour_differs) {
    RefuseInput(shown + " is a colour picture (row " + std::to_string(state.bad_row) + ", column " +
                std::to_string(state.bad_column) + ": red " + std::to_string(state.bad_rgb[0]) +
                ", green " + std::to_string(state.bad_rgb[1]) + ", blue " +
                std::to_string(state.bad_rgb[2]) +
                "); APT images are grey: write the decoder's plain grey output, not a false-colour "
                "one");
  }
  return image;
}

}  // namespace aptimport
