// The terminal backend sends only what changed: run the probe on a pseudo-terminal and count the
// bytes a key costs once the first screen has been drawn.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

namespace {

class PtyProgram {
 public:
  explicit PtyProgram(const char* path) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid_ = forkpty(&fd_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      unsetenv("ORBKIT_KEYS");
      execl(path, path, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~PtyProgram() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
  }
  bool ok() const { return pid_ > 0; }

  // What the program writes until it has written each of `marks` and then been quiet for
  // `quiet_ms`: the marks say its answer has come (however slowly on a loaded machine), the quiet
  // that no more of it follows. Stops short when the program ends or 30 s pass.
  std::string Drain(const std::vector<std::string>& marks, int quiet_ms = 300) {
    std::string out;
    char buf[4096];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    auto all_there = [&] {
      for (const std::string& m : marks) {
        if (out.find(m) == std::string::npos) return false;
      }
      return true;
    };
    for (;;) {
      const auto now = std::chrono::steady_clock::now();
      if (now >= deadline) break;
      const int left_ms = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count());
      pollfd p{fd_, POLLIN, 0};
      const int ready = poll(&p, 1, all_there() ? quiet_ms : std::min(left_ms, 1000));
      if (ready < 0 && errno == EINTR) continue;
      if (ready == 0 && all_there()) break;
      if (ready <= 0) continue;
      const ssize_t n = read(fd_, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }
  void Send(const std::string& keys) { (void)!write(fd_, keys.data(), keys.size()); }

 private:
  int fd_ = -1;
  pid_t pid_ = -1;
};

TEST(TerminalOutput, AKeyCostsTensOfBytesNotARepaint) {
  PtyProgram probe(TERMINAL_PROBE);
  ASSERT_TRUE(probe.ok());
  // The first screen is whole once the bottom row is drawn and the cursor hidden.
  const std::string first = probe.Drain({"probe", "bottom row", "\x1b[?25l"});
  ASSERT_NE(first.find("probe"), std::string::npos) << first;
  probe.Send("\x1bOA");  // Up in keypad-transmit mode: the probe rewrites one short line
  const std::string update = probe.Drain({"72"});
  EXPECT_NE(update.find("72"), std::string::npos) << update;
  RecordProperty("bytes", static_cast<int>(update.size()));
  EXPECT_LT(update.size(), 120u) << "a one-line change sent " << update.size() << " bytes";
  EXPECT_GT(first.size(), update.size() * 3);
}

}  // namespace
