// Test support: a real 80 x 25 terminal (tmux) to run a program in, type keys into and read back.
#pragma once

#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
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

// Waits until `done` holds, or `deadline` passes; true when it held. Generous deadlines: under a
// loaded machine (a parallel test run, the sanitizer build) programs start and answer slowly,
// and only a failing test ever waits the whole time.
inline bool WaitUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds deadline = std::chrono::seconds(30)) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// A detached tmux session running sh, on a tmux server of its own: sessions of parallel tests
// (and the user's) never meet, no test's session name is taken for the prefix of another's, no
// user configuration applies, and no session is ever started on a server that is just exiting
// because another test ended the last session on it.
class TmuxSession {
 public:
  TmuxSession(const std::string& prefix, int width, int height)
      : name_(prefix + "_" + std::to_string(getpid()) + "_" + std::to_string(NextNumber())),
        tmux_("tmux -L " + name_ + " ") {
    // UTF-8 whatever the caller's locale, so box-drawing characters arrive as they are drawn.
    Shell(tmux_ + "-f /dev/null -u new-session -d -s " + name_ + " -x " + std::to_string(width) +
          " -y " + std::to_string(height) + " 'env TERM=tmux-256color LC_ALL=C.UTF-8 sh'");
    Shell(tmux_ + "set-option -t " + name_ + " status off");
    socket_ = Shell(tmux_ + "display-message -p -t " + name_ + " '#{socket_path}'");
    if (!socket_.empty() && socket_.back() == '\n') socket_.pop_back();
    if (socket_.rfind('/', 0) != 0) socket_.clear();  // no server: an error message
  }
  // tmux leaves the socket of a server that has gone.
  ~TmuxSession() {
    Shell(tmux_ + "kill-server");
    if (!socket_.empty()) ::unlink(socket_.c_str());
  }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  const std::string& name() const { return name_; }
  // tmux send-keys arguments, e.g. "'ls' Enter" or "Up".
  void Type(const std::string& keys) { Shell(tmux_ + "send-keys -t " + name_ + " " + keys); }
  std::string Pane() { return Shell(tmux_ + "capture-pane -p -t " + name_); }
  // "1 X Y" when the terminal shows its cursor at column X + 1, row Y + 1; "0 X Y" when hidden.
  std::string Cursor() {
    return Shell(tmux_ + "display-message -p -t " + name_ +
                 " '#{cursor_flag} #{cursor_x} #{cursor_y}'");
  }
  // Waits until the pane shows `text`.
  bool WaitFor(const std::string& text) {
    return WaitUntil([&] { return Pane().find(text) != std::string::npos; });
  }

 private:
  // Sessions of one test process follow each other; each has a server (and socket) of its own.
  static int NextNumber() {
    static std::atomic<int> next{0};
    return next++;
  }

  std::string name_;
  std::string tmux_;    // the command with this session's server
  std::string socket_;  // where that server listens
};

}  // namespace platform::testing
