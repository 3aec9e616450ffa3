// The line printer: a text stream of lines and form feeds (ORBKIT_PRINTER chooses where it goes).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

class Printer {
 public:
  // `target`: a file name (appended to), or "|COMMAND" (a pipe to a command run by the shell).
  explicit Printer(std::string target) : target_(std::move(target)) {}
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Each throws IoError 160 (device write fault) naming the target when it cannot be written.
  void Write(std::string_view text);
  void WriteLine(std::string_view text = {});  // the text and CR LF
  void FormFeed();
  void Close();  // flushes; a failed command is reported as IoError 160

  const std::string& target() const { return target_; }

 private:
  void EnsureOpen();
  std::string target_;
  std::FILE* out_ = nullptr;
  bool pipe_ = false;
};

// The target used when ORBKIT_PRINTER is not set.
constexpr const char* kDefaultPrinterTarget = "PRINTER.TXT";

}  // namespace platform
