// The one way a program ends early: thrown anywhere below Run, caught in Run.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class ProgramExit : public std::exception {
 public:
  // `message` is shown on the text screen at the cursor when `on_screen`, and always repeated on
  // standard error after the terminal is restored (an empty message shows nothing).
  explicit ProgramExit(int code, std::string message = {}, bool on_screen = true)
      : code_(code), message_(std::move(message)), on_screen_(on_screen) {}

  int code() const { return code_; }
  const std::string& message() const { return message_; }
  bool on_screen() const { return on_screen_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  int code_;
  std::string message_;
  bool on_screen_;
};

// Exit codes of the automation interface and of start-up failures.
constexpr int kExitKeyScriptExhausted = 98;
constexpr int kExitStartupFailure = 1;

}  // namespace platform
