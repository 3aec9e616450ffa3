// BGRY.PAL, the video test's palette: 256 lines, one per colour index 0-255 in order, each with
// the red, green and blue register values (0-63) separated by blanks.
#pragma once

#include <string_view>

#include "platform/files.hpp"
#include "platform/graphics.hpp"

namespace gfxtest {

constexpr std::string_view kPaletteFileName = "BGRY.PAL";

// Reads the 768 numbers in order, each kept as a byte (the palette registers keep its low six
// bits). A missing file or a bad number throws the IoError of the read; numbers missing at the
// end of the file read as 0.
platform::Palette ReadPaletteFile(const platform::FileSystem& files,
                                  std::string_view name = kPaletteFileName);

}  // namespace gfxtest
