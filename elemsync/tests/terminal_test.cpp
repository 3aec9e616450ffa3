// The updater in a real 80 x 25 terminal (tmux): the screens a user sees, the cursor hidden
// while files are chosen and shown as a block while a question waits for Y or N.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "elemsync/tests/fixture_sets.hpp"
#include "elemsync/tests/test_support.hpp"
#include "platform/testing/tmux_session.hpp"

namespace elemsync {
namespace {

using namespace testing;

const std::string kProgram = std::string(ORBKIT_BINARY_DIR) + "/bin/elemsync";

using platform::testing::Shell;

class ElemsyncTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!platform::testing::HaveTmux()) {
      GTEST_SKIP() << "tmux is not installed; the terminal test needs it";
    }
    tmux_ = std::make_unique<platform::testing::TmuxSession>("elemsync_terminal", 80, 25);
    dir_ = std::filesystem::temp_directory_path() / tmux_->name();
    std::filesystem::create_directories(dir_ / "DATA");
  }
  void TearDown() override {
    if (!tmux_) return;
    tmux_.reset();
    std::filesystem::remove_all(dir_);
  }
  void Put(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  void Type(const std::string& keys) { tmux_->Type(keys); }
  std::string Pane() { return tmux_->Pane(); }
  std::string Cursor() { return tmux_->Cursor(); }
  bool WaitFor(const std::string& text) { return tmux_->WaitFor(text); }

  std::unique_ptr<platform::testing::TmuxSession> tmux_;
  std::filesystem::path dir_;
};

TEST_F(ElemsyncTerminal, CursorHiddenInTheListShownAtAQuestion) {
  ConfigLines config;
  config.ask_delete_missing = "Y";
  Put("ELEMSYNC.CFG", config.Text());
  Put("DATA/MASTER.TXT", Set3("ISS (ZARYA)", kIss1, kIss2));
  Put("DATA/ONE.TLE", Set3("SGP4 TEST", kTest1, kTest2));
  Type("'clear; cd " + dir_.string() + " && ORBKIT_CLOCK=2026-12-20T18:00:00 " + kProgram +
       "; echo EXIT=$?' Enter");
  ASSERT_TRUE(WaitFor("<Press any key to continue>")) << Pane();
  EXPECT_NE(Pane().find("Two-Line Element Set"), std::string::npos) << Pane();
  Type("x");
  ASSERT_TRUE(WaitFor("Select files to update:")) << Pane();
  EXPECT_EQ(Cursor().substr(0, 1), "0") << Cursor();
  Type("a Enter");
  ASSERT_TRUE(WaitFor("New data not found.  Delete?")) << Pane();
  // The question's three beeps (330 ms) come before the wait for the answer.
  std::string cursor;
  platform::testing::WaitUntil([&] { return (cursor = Cursor()).substr(0, 1) == "1"; });
  EXPECT_EQ(cursor, "1 29 20\n");  // shown, after "Delete? " on row 21
  Type("n");
  ASSERT_TRUE(WaitFor("EXIT=0")) << Pane();
  EXPECT_NE(Pane().find("New data not found.  Delete? No"), std::string::npos) << Pane();
  EXPECT_NE(Pane().find("<Processing complete>"), std::string::npos) << Pane();
}

}  // namespace
}  // namespace elemsync
