/*
 * Turns a frame of palette indexes into RGB rows and writes them through libpng. WritePng prepares
 * the buffers and owns the file; WriteRows makes the libpng calls and reports failure as false,
 * which WritePng turns into an IoError.
 */
#include "platform/png_writer.hpp"

#include <png.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/io_error.hpp"

namespace platform {
namespace {

// Closes the file when an exception leaves WritePng early.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports errors by longjmp; nothing with a destructor may live between setjmp and the
// calls that can fail, so the rows are built before.
bool WriteRows(std::FILE* file, const Frame& frame, const std::vector<png_bytep>& rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // A libpng error in the calls below jumps back here with a nonzero value, and both structs are
  // freed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width),
               static_cast<png_uint_32>(frame.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void WritePng(const std::string& path, const Frame& frame) {
  if (frame.width <= 0 || frame.height <= 0) return;  // no picture was ever drawn
  // Converts the palette once, so each pixel needs just a lookup.
  std::array<std::array<uint8_t, 3>, 256> rgb;
  for (int i = 0; i < 256; ++i) {
    for (int c = 0; c < 3; ++c) rgb[i][c] = Scale6To8(frame.palette[i][c]);
  }
  const size_t width = static_cast<size_t>(frame.width);
  std::vector<uint8_t> data(width * static_cast<size_t>(frame.height) * 3);
  // Counts on pixels holding no more than width * height entries, the size data was given.
  for (size_t i = 0; i < frame.pixels.size(); ++i) {
    const auto& colour = rgb[frame.pixels[i]];
    data[3 * i] = colour[0];
    data[3 * i + 1] = colour[1];
    data[3 * i + 2] = colour[2];
  }
  std::vector<png_bytep> rows(static_cast<size_t>(frame.height));
  // With a width of 320, row 2 starts at byte 1920.
  for (size_t y = 0; y < rows.size(); ++y) rows[y] = data.data() + y * width * 3;

  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) throw IoError(IoCodeFromErrno(errno), path);
  // The flush brings out write errors still hidden in the stdio buffer.
  if (!WriteRows(file.get(), frame, rows) || std::fflush(file.get()) != 0) {
    throw IoError(io::kDiskWriteError, path);
  }
  // Released first so the deleter does not close it twice, and closed by hand because the result
  // matters.
  if (std::fclose(file.release()) != 0) throw IoError(io::kDiskWriteError, path);
}

}  // namespace platform
