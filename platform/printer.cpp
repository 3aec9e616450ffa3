#include "platform/printer.hpp"

#include <sys/wait.h>

#include <cerrno>
#include <csignal>

#include "platform/io_error.hpp"

namespace platform {

Printer::~Printer() {
  try {
    Close();
  } catch (const IoError&) {
    // Reported by an explicit Close; a destructor cannot.
  }
}

void Printer::EnsureOpen() {
  if (out_) return;
  if (!target_.empty() && target_[0] == '|') {
    // The command is the user's own setting, run as they wrote it. A command that goes away must
    // show as a write error, not end the program with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    out_ = popen(target_.c_str() + 1, "w");
    pipe_ = true;
  } else {
    out_ = std::fopen(target_.empty() ? kDefaultPrinterTarget : target_.c_str(), "ab");
    pipe_ = false;
  }
  if (!out_) throw IoError(io::kDeviceWriteFault, "printer " + target_);
}

void Printer::Write(std::string_view text) {
  EnsureOpen();
  if (std::fwrite(text.data(), 1, text.size(), out_) != text.size()) {
    throw IoError(io::kDeviceWriteFault, "printer " + target_);
  }
}

void Printer::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
  // Each line goes out at once, so nothing is lost if the program is stopped.
  if (std::fflush(out_) != 0) throw IoError(io::kDeviceWriteFault, "printer " + target_);
}

void Printer::FormFeed() {
  Write("\f");
  if (std::fflush(out_) != 0) throw IoError(io::kDeviceWriteFault, "printer " + target_);
}

void Printer::Close() {
  if (!out_) return;
  std::FILE* f = out_;
  out_ = nullptr;
  const bool flushed = std::fflush(f) == 0;
  if (pipe_) {
    const int status = pclose(f);
    if (!flushed || status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      throw IoError(io::kDeviceWriteFault, "printer " + target_);
    }
  } else if (std::fclose(f) != 0 || !flushed) {
    throw IoError(io::kDeviceWriteFault, "printer " + target_);
  }
}

}  // namespace platform
