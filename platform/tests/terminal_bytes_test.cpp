// The terminal backend sends only what changed: run the probe on a pseudo-terminal and count the
// bytes a key costs once the first screen has been drawn.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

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

  // Everything the program writes until it has been quiet for `quiet_ms`.
  std::string Drain(int quiet_ms = 300) {
    std::string out;
    char buf[4096];
    for (;;) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, quiet_ms) <= 0) break;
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
  const std::string first = probe.Drain();
  ASSERT_NE(first.find("probe"), std::string::npos) << first;
  probe.Send("\x1bOA");  // Up in keypad-transmit mode: the probe rewrites one short line
  const std::string update = probe.Drain();
  EXPECT_NE(update.find("72"), std::string::npos) << update;
  RecordProperty("bytes", static_cast<int>(update.size()));
  EXPECT_LT(update.size(), 120u) << "a one-line change sent " << update.size() << " bytes";
  EXPECT_GT(first.size(), update.size() * 3);
}

}  // namespace
