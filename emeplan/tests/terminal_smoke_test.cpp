// emeplan in a real 80 x 25 terminal (tmux): the set-up screen, a dialog, a run page, Esc.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace {

std::string Shell(const std::string& command) {
  std::string out;
  std::FILE* p = popen(("( " + command + " ) 2>&1").c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  return out;
}

class EmeplanTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "tmux is not installed; the terminal smoke test needs it";
    name_ = "emeplan_smoke_" + std::to_string(getpid());
    dir_ = std::filesystem::temp_directory_path() / name_;
    std::filesystem::create_directories(dir_);
    Shell("tmux kill-session -t " + name_);
    Shell("tmux new-session -d -s " + name_ + " -x 80 -y 25 'env TERM=tmux-256color sh'");
    Shell("tmux set-option -t " + name_ + " status off");
  }
  void TearDown() override {
    if (name_.empty()) return;
    Shell("tmux kill-session -t " + name_);
    std::filesystem::remove_all(dir_);
  }
  void Type(const std::string& keys) { Shell("tmux send-keys -t " + name_ + " " + keys); }
  std::string Pane() { return Shell("tmux capture-pane -p -t " + name_); }
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 100; ++i) {
      if (Pane().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  std::string name_;
  std::filesystem::path dir_;
};

TEST_F(EmeplanTerminal, SetUpDialogRunAndEsc) {
  Type("'clear; cd " + dir_.string() + " && ORBKIT_CLOCK=2003-01-01T00:00:00 " + EMEPLAN_PROGRAM +
       "; echo EXIT=$?' Enter");
  ASSERT_TRUE(WaitFor("VER 3.07")) << Pane();
  EXPECT_NE(Pane().find("F10DATE F11MIN F12GAL"), std::string::npos) << Pane();
  Type("F3");
  ASSERT_TRUE(WaitFor("AZIMUTH BEAMWIDTH 35 DEG MAX?")) << Pane();
  Type("40 Enter");
  ASSERT_TRUE(WaitFor("EL BEAMWIDTH 35 DEG MAX?")) << Pane();
  Type("0 Enter");
  ASSERT_TRUE(WaitFor("60      35      1")) << Pane();
  Type("Enter");
  ASSERT_TRUE(WaitFor("PRESS ANY KEY TO CONTINUE")) << Pane();
  EXPECT_NE(Pane().find("JAN/ 1 / 2003"), std::string::npos) << Pane();
  Type("Escape");
  ASSERT_TRUE(WaitFor("EXIT=0")) << Pane();
}

}  // namespace
