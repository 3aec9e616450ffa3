// How the console reaches the user: the terminal backend, or nothing (headless).
#pragma once

#include <memory>
#include <string>

#include "platform/console.hpp"
#include "platform/keyboard.hpp"

namespace platform {

class Sound;

class Display : public ConsoleObserver {
 public:
  // Shows the console; unless `force`, at most about every 30 ms.
  virtual void Present(bool force) = 0;
  // Rings the terminal's bell.
  virtual void Ring() = 0;
  // Gives the terminal back as it was found.
  virtual void Shutdown() = 0;
  // The keys typed at this display, or nullptr.
  virtual KeySource* keys() = 0;
};

// The ncursesw backend; throws ProgramExit(1, message) when the terminal cannot be used (not a
// terminal, smaller than 80 x 25). `program_name` goes into the messages.
std::unique_ptr<Display> MakeTerminalDisplay(Console& console, Sound& sound,
                                             const std::string& program_name);

}  // namespace platform
