// Drives the real terminal backend in tmux (80 x 25): what the pane shows, key decoding, and
// that the terminal is given back after the program ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/testing/tmux_session.hpp"

namespace platform {
namespace {

using testing::HaveTmux;
using testing::Shell;

// A file of this test process's own: several test programs may run at once on one machine.
std::string TempFile(const std::string& name) {
  return ::testing::TempDir() + "orbkit_" + std::to_string(getpid()) + "_" + name;
}

// The probe's terminal: 80 x 25 unless a test asks for another size.
class TmuxSession : public testing::TmuxSession {
 public:
  TmuxSession(int width, int height) : testing::TmuxSession("orbkit_smoke", width, height) {}
};

// Lines are read whole and echoed again. The typed command shows on the pane itself, so what
// proves it ran is a text the command line does not contain.
bool CookedModeIsBack(TmuxSession& tmux) {
  // The pane shows the typed $((6 * 7)), while 42 appears only if the shell ran the command and
  // both greps matched. The blank before icanon and echo matters: stty prints a mode that is off
  // as -icanon or -echo, which must not match.
  tmux.Type(
      "'stty -a | grep -q -- \" icanon\" && stty -a | grep -q -- \" echo \" && "
      "echo COOKED=$((6 * 7))' Enter");
  return tmux.WaitFor("COOKED=42");
}

class TerminalSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so a machine without tmux reports skipped
    // tests, not failures.
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed; the terminal smoke tests need it";
  }
};

TEST_F(TerminalSmoke, ShowsTheScreenDecodesKeysAndRestoresTheTerminal) {
  TmuxSession tmux(80, 25);
  // The typed line holds EXIT=$? and not a number, so a later match on EXIT=0 can come only from
  // the shell after the probe has ended.
  tmux.Type(std::string("'clear; ") + TERMINAL_PROBE + "; echo EXIT=$?' Enter");
  // Keys sent before the title appears could reach the shell in place of the probe.
  ASSERT_TRUE(tmux.WaitFor("probe ° ready")) << tmux.Pane();
  const std::string pane = tmux.Pane();
  EXPECT_NE(pane.find("╔══╗ probe ° ready"), std::string::npos) << pane;
  EXPECT_NE(pane.find("bottom row"), std::string::npos) << pane;

  struct Case {
    const char* keys;
    const char* shows;
  };
  // An extended key is read as 0 followed by a second code, so Up shows "0 72"; a character shows
  // one number. The accented letters are expected as their code page 437 codes, 133 for à.
  const Case cases[] = {
      {"Up", ": 0 72"},    {"Down", ": 0 80"},    {"Home", ": 0 71"},     {"End", ": 0 79"},
      {"PPage", ": 0 73"}, {"NPage", ": 0 81"},   {"F1", ": 0 59"},       {"F11", ": 0 133"},
      {"F12", ": 0 134"},  {"C-Left", ": 0 115"}, {"C-Right", ": 0 116"}, {"a", ": 97"},
      {"Enter", ": 13"},   {"-l à", ": 133"},     {"-l å", ": 134"},
  };
  int count = 0;
  for (const Case& c : cases) {
    // The skip comes before count is raised, so the numbers stay in step with the probe's own
    // count of keys: F11 is expected as key 7, straight after NPage as key 6.
    if (std::string(c.keys) == "F1") continue;  // F1 ends the probe; checked below
    tmux.Type(c.keys);
    const std::string want = "key " + std::to_string(++count) + c.shows;
    EXPECT_TRUE(tmux.WaitFor(want)) << c.keys << " wanted " << want << "\n" << tmux.Pane();
  }
  tmux.Type("Escape");
  ASSERT_TRUE(tmux.WaitFor("EXIT=0")) << tmux.Pane();
  // Back at the shell: the last screen was printed, the shell echoes what we type.
  const std::string after = tmux.Pane();
  EXPECT_NE(after.find("probe done"), std::string::npos) << after;
  tmux.Type("'echo still-here' Enter");
  EXPECT_TRUE(tmux.WaitFor("still-here\n")) << tmux.Pane();
}

TEST_F(TerminalSmoke, IoErrorIsReportedWithItsCodeAfterTheTerminalIsRestored) {
  TmuxSession tmux(80, 25);
  tmux.Type(std::string("'clear; ") + TERMINAL_PROBE + "; echo EXIT=$?' Enter");
  ASSERT_TRUE(tmux.WaitFor("probe ° ready")) << tmux.Pane();
  tmux.Type("F1");
  // F1 arrives as 0 and 59, on which the probe throws an I/O error with code 2; that code becomes
  // the exit status.
  ASSERT_TRUE(tmux.WaitFor("EXIT=2")) << tmux.Pane();
  EXPECT_NE(tmux.Pane().find("terminal_probe: I/O error 2 (file not found): NOFILE.TLE"),
            std::string::npos)
      << tmux.Pane();
}

TEST_F(TerminalSmoke, CtrlCEndsAtOnceWithTheTerminalRestored) {
  TmuxSession tmux(80, 25);
  tmux.Type(std::string("'clear; ") + TERMINAL_PROBE + "; echo EXIT=$?' Enter");
  ASSERT_TRUE(tmux.WaitFor("probe ° ready")) << tmux.Pane();
  tmux.Type("C-c");
  // 130 is 128 plus 2, the number of SIGINT, as shells report an end by that signal.
  ASSERT_TRUE(tmux.WaitFor("EXIT=130")) << tmux.Pane();
  // The exit status says nothing about the terminal's modes, so they are asked for separately.
  EXPECT_TRUE(CookedModeIsBack(tmux)) << tmux.Pane();
}

TEST_F(TerminalSmoke, TermAndHangUpEndAtOnceWithTheTerminalRestored) {
  struct Case {
    const char* signal;
    const char* exit_text;
  };
  // By the same rule TERM (15) gives 143 and HUP (1) gives 129.
  for (const Case& c : {Case{"TERM", "EXIT=143"}, Case{"HUP", "EXIT=129"}}) {
    TmuxSession tmux(80, 25);
    const std::string pid_file = TempFile("probe.pid");
    // The inner sh writes its own process number and then execs the probe, which keeps that
    // number, so the kill below reaches the probe itself. The backslashes stop the pane's shell
    // from putting in its own number within the double quotes.
    tmux.Type("'clear; sh -c \"echo \\$\\$ > " + pid_file + "; exec " + TERMINAL_PROBE +
              "\"; echo EXIT=$?' Enter");
    // Once the title shows, the file with the process number has been written, since the echo runs
    // before the exec.
    ASSERT_TRUE(tmux.WaitFor("probe ° ready")) << tmux.Pane();
    Shell(std::string("kill -") + c.signal + " $(cat " + pid_file + ")");
    ASSERT_TRUE(tmux.WaitFor(c.exit_text)) << c.signal << "\n" << tmux.Pane();
    EXPECT_TRUE(CookedModeIsBack(tmux)) << c.signal << "\n" << tmux.Pane();
  }
}

TEST_F(TerminalSmoke, RefusesATerminalSmallerThan80By25) {
  // Both sides are too small, and the message must give the needed size as well as the actual one.
  TmuxSession tmux(60, 20);
  tmux.Type(std::string("'clear; ") + TERMINAL_PROBE + "; echo EXIT=$?' Enter");
  ASSERT_TRUE(tmux.WaitFor("EXIT=1")) << tmux.Pane();
  EXPECT_NE(tmux.Pane().find("at least 80 x 25"), std::string::npos) << tmux.Pane();
  EXPECT_NE(tmux.Pane().find("60 x 20"), std::string::npos) << tmux.Pane();
}

TEST(TerminalStartup, NoTerminalAndNoKeyScriptIsAClearMessage) {
  // A key script named in the tester's environment would let the probe run without a terminal, so
  // the variable is removed for this command.
  const std::string out =
      Shell(std::string("env -u ORBKIT_KEYS ") + TERMINAL_PROBE + " < /dev/null; echo EXIT=$?");
  EXPECT_NE(out.find("needs a terminal"), std::string::npos) << out;
  EXPECT_NE(out.find("ORBKIT_KEYS"), std::string::npos) << out;
  EXPECT_NE(out.find("EXIT=1"), std::string::npos) << out;
}

TEST(TerminalStartup, BadKeyScriptTokenIsNamedBeforeTheProgramStarts) {
  const std::string script = TempFile("bad_keys.txt");
  std::FILE* f = std::fopen(script.c_str(), "w");
  std::fputs("<Enter>\n<Bogus>\n", f);
  std::fclose(f);
  const std::string out = Shell("ORBKIT_KEYS=" + script + " " + TERMINAL_PROBE + "; echo EXIT=$?");
  EXPECT_NE(out.find("line 2"), std::string::npos) << out;
  EXPECT_NE(out.find("<Bogus>"), std::string::npos) << out;
  EXPECT_NE(out.find("EXIT=1"), std::string::npos) << out;
}

TEST(TerminalStartup, KeyScriptRunWritesTheScreenFiles) {
  const std::string script = TempFile("probe_keys.txt");
  const std::string screen_file = TempFile("probe_screen.txt");
  std::FILE* f = std::fopen(script.c_str(), "w");
  std::fputs("<Up> <Esc>\n", f);
  std::fclose(f);
  const std::string out = Shell("ORBKIT_KEYS=" + script + " ORBKIT_SCREEN=" + screen_file + " " +
                                TERMINAL_PROBE + "; echo EXIT=$?");
  EXPECT_NE(out.find("EXIT=0"), std::string::npos) << out;
  const std::string screen = Shell("sed -n 3p " + screen_file);
  // Up is key 1 and Esc key 2, both written on row 3. "key 2: 27" has 9 characters and 71 blanks
  // fill the 80 columns; the blanks also show that the tail of the longer "key 1: 0 72" was
  // cleared.
  EXPECT_EQ(screen, "key 2: 27" + std::string(71, ' ') + "\n");
  // Without Esc the probe asks for a second key that the script does not have, and the run must
  // end with code 98 instead of waiting.
  const std::string out2 = Shell("printf '<Up>' > " + script + "; ORBKIT_KEYS=" + script + " " +
                                 TERMINAL_PROBE + "; echo EXIT=$?");
  EXPECT_NE(out2.find("key script exhausted"), std::string::npos) << out2;
  EXPECT_NE(out2.find("EXIT=98"), std::string::npos) << out2;
}

}  // namespace
}  // namespace platform
