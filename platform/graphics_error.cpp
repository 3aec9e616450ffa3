#include "platform/graphics_error.hpp"

#include "platform/program_exit.hpp"

namespace platform {

void EndWithGraphicsError(Console& console, const std::string& reason) {
  const std::string text = "Graphics error: " + reason;
  // The row's last column is left free, so that the text never wraps onto the next row.
  constexpr size_t kRowChars = kScreenColumns - 1;
  if (console.WhereX() != 1) console.WriteLn();
  console.Write(text.size() <= kRowChars ? text : text.substr(0, kRowChars - 3) + "...");
  throw ProgramExit(kExitGraphicsError, text, /*on_screen=*/false);
}

}  // namespace platform
