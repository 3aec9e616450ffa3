// Frames as PNG files (libpng): 8-bit RGB with the frame's palette applied.
#pragma once

#include <string>

#include "platform/framebuffer.hpp"

namespace platform {

// Writes `frame` to the host file `path`; throws IoError (the classic code for the host's error,
// or 101 for a failed write) naming the path.
void WritePng(const std::string& path, const Frame& frame);

}  // namespace platform
