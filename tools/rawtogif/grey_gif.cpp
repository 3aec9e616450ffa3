/*
 * Encodes a grey picture in memory by driving giflib through its fixed sequence: open, screen
 * description with the palette, image description, rows from the top, close. giflib hands its
 * output to a callback that appends to a vector, which is returned only after a successful close.
 * Failures become exceptions carrying giflib's error text.
 */
#include "tools/rawtogif/grey_gif.hpp"

#include <gif_lib.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace rawtogif {
namespace {

constexpr int kPaletteSize = 256;
constexpr int kColourResolution_bits = 8;

// giflib calls this for each piece of output and compares the returned count with `length`; a
// smaller count would be taken as a write error.
int AppendToVector(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

[[noreturn]] void Fail(const char* step, int error) {
  // GifErrorString returns null for a code it does not know, and a null pointer must not be
  // appended to a std::string.
  const char* text = GifErrorString(error);
  throw std::runtime_error(std::string("GIF encoder: ") + step + ": " +
                           (text ? text : "unknown error"));
}

// Lets a unique_ptr release the palette through giflib's own function, also when an exception
// leaves the encoder.
struct MapDeleter {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

}  // namespace

std::vector<uint8_t> EncodeGreyGif(int width_px, int height_px, std::span<const uint8_t> pixels) {
  // The sides are widened before multiplying so that the product is not computed in int. The exact
  // match is what keeps the row copies below inside `pixels`.
  if (width_px < 1 || height_px < 1 ||
      pixels.size() != static_cast<size_t>(width_px) * static_cast<size_t>(height_px)) {
    throw std::invalid_argument("EncodeGreyGif: pixel count does not match the picture size");
  }
  std::unique_ptr<ColorMapObject, MapDeleter> palette(GifMakeMapObject(kPaletteSize, nullptr));
  if (!palette) throw std::runtime_error("GIF encoder: out of memory for the palette");
  for (int i = 0; i < kPaletteSize; ++i) {
    const auto grey = static_cast<GifByteType>(i);
    palette->Colors[i] = GifColorType{grey, grey, grey};
  }

  std::vector<uint8_t> out;
  int error = 0;
  // The address of `out` becomes the UserData that AppendToVector reads, so the vector must stay
  // in place until the file is closed.
  GifFileType* gif = EGifOpen(&out, AppendToVector, &error);
  if (!gif) Fail("open", error);
  // The screen description copies the palette; the image uses the global one.
  if (EGifPutScreenDesc(gif, width_px, height_px, kColourResolution_bits, 0, palette.get()) ==
          GIF_ERROR ||
      EGifPutImageDesc(gif, 0, 0, width_px, height_px, false, nullptr) == GIF_ERROR) {
    // The code is copied before closing because EGifCloseFile frees `gif`, and reading gif->Error
    // afterwards would touch released memory.
    error = gif->Error;
    EGifCloseFile(gif, nullptr);
    Fail("header", error);
  }
  std::vector<GifPixelType> row(static_cast<size_t>(width_px));  // giflib wants a mutable row
  for (int y = 0; y < height_px; ++y) {
    // The row number is widened before the multiplication, so the offset of a late row in a large
    // picture is not computed in int.
    const auto first = pixels.begin() + static_cast<std::ptrdiff_t>(y) * width_px;
    std::copy(first, first + width_px, row.begin());
    if (EGifPutLine(gif, row.data(), width_px) == GIF_ERROR) {
      error = gif->Error;
      EGifCloseFile(gif, nullptr);
      Fail("image data", error);
    }
  }
  // Closing writes the end of the GIF, so the bytes in `out` are not complete until this succeeds.
  // The error comes back through the argument because `gif` can no longer be read.
  if (EGifCloseFile(gif, &error) == GIF_ERROR) Fail("close", error);
  return out;
}

}  // namespace rawtogif
