// emeplan in a real 80 x 25 terminal (tmux): the set-up screen, a dialog, a run page, Esc.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/testing/tmux_session.hpp"

namespace {

// SetUp gives the test a tmux session and a scratch directory named after it.
class EmeplanTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!platform::testing::HaveTmux()) {
      GTEST_SKIP() << "tmux is not installed; the terminal smoke test needs it";
    }
    tmux_ = std::make_unique<platform::testing::TmuxSession>("emeplan_smoke", 80, 25);
    dir_ = std::filesystem::temp_directory_path() / tmux_->name();
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // TearDown also runs after a skipped SetUp, when there is no session and no directory to
    // remove.
    if (!tmux_) return;
    // The session goes first because its shell has changed into the directory removed next.
    tmux_.reset();
    std::filesystem::remove_all(dir_);
  }
  void Type(const std::string& keys) { tmux_->Type(keys); }
  std::string Pane() { return tmux_->Pane(); }
  bool WaitFor(const std::string& text) { return tmux_->WaitFor(text); }

  std::unique_ptr<platform::testing::TmuxSession> tmux_;
  std::filesystem::path dir_;
};

TEST_F(EmeplanTerminal, SetUpDialogRunAndEsc) {
  // The fixed clock makes the date on the run page predictable. The echoed command line holds
  // EXIT=$?, not EXIT=0, so the last wait can match only the shell's output after the program has
  // ended.
  Type("'clear; cd " + dir_.string() + " && ORBKIT_CLOCK=2003-01-01T00:00:00 " + EMEPLAN_PROGRAM +
       "; echo EXIT=$?' Enter");
  ASSERT_TRUE(WaitFor("VER 3.07")) << Pane();
  EXPECT_NE(Pane().find("F10DATE F11MIN F12GAL"), std::string::npos) << Pane();
  Type("F3");
  ASSERT_TRUE(WaitFor("AZIMUTH BEAMWIDTH 35 DEG MAX?")) << Pane();
  Type("40 Enter");
  ASSERT_TRUE(WaitFor("EL BEAMWIDTH 35 DEG MAX?")) << Pane();
  Type("0 Enter");
  // Both answers were out of range: 40 is brought down to 35 and 0 up to 1.
  ASSERT_TRUE(WaitFor("60      35      1")) << Pane();
  Type("Enter");
  ASSERT_TRUE(WaitFor("PRESS ANY KEY TO CONTINUE")) << Pane();
  EXPECT_NE(Pane().find("JAN/ 1 / 2003"), std::string::npos) << Pane();
  Type("Escape");
  ASSERT_TRUE(WaitFor("EXIT=0")) << Pane();
}

}  // namespace
