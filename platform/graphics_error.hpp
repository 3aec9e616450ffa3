// How a program ends when graphics cannot start: "Graphics error: " and the library's message.
#pragma once

#include <string>

#include "platform/console.hpp"

namespace platform {

constexpr int kExitGraphicsError = 1;

// Writes "Graphics error: " + `reason` on one row of the text screen at the cursor (from a fresh
// row; a long reason is cut with "..."), then ends the program with kExitGraphicsError; the whole
// text follows on standard error once the terminal is restored.
[[noreturn]] void EndWithGraphicsError(Console& console, const std::string& reason);

}  // namespace platform
