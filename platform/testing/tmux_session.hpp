// Test support: a real 80 x 25 terminal (tmux) to run a program in, type keys into and read back.
#pragma once

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace platform::testing {

// Runs a shell command; returns what it wrote on standard output and standard error.
inline std::string Shell(const std::string& command) {
  std::string out;
  std::FILE* p = popen(("( " + command + " ) 2>&1").c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  return out;
}

inline bool HaveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// A detached tmux session running sh, named after the test process so parallel tests never meet.
class TmuxSession {
 public:
  TmuxSession(const std::string& prefix, int width, int height)
      : name_(prefix + "_" + std::to_string(getpid())) {
    Shell("tmux kill-session -t " + name_);
    // UTF-8 whatever the caller's locale, so box-drawing characters arrive as they are drawn.
    Shell("tmux -u new-session -d -s " + name_ + " -x " + std::to_string(width) + " -y " +
          std::to_string(height) + " 'env TERM=tmux-256color LC_ALL=C.UTF-8 sh'");
    Shell("tmux set-option -t " + name_ + " status off");
  }
  ~TmuxSession() { Shell("tmux kill-session -t " + name_); }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  const std::string& name() const { return name_; }
  // tmux send-keys arguments, e.g. "'ls' Enter" or "Up".
  void Type(const std::string& keys) { Shell("tmux send-keys -t " + name_ + " " + keys); }
  std::string Pane() { return Shell("tmux capture-pane -p -t " + name_); }
  // "1 X Y" when the terminal shows its cursor at column X + 1, row Y + 1; "0 X Y" when hidden.
  std::string Cursor() {
    return Shell("tmux display-message -p -t " + name_ +
                 " '#{cursor_flag} #{cursor_x} #{cursor_y}'");
  }
  // Waits until the pane shows `text`, or about 20 s pass (sanitizer builds under load are slow).
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 400; ++i) {
      if (Pane().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  std::string name_;
};

}  // namespace platform::testing
