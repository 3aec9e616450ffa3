/*
 * Key scripts are parsed into keys and played through a headless platform, to check which bytes a
 * program reads and when a key counts as pressed. Plain keys are held back until a blocking
 * ReadKey, while a key marked with After can also show up in KeyPressed after a number of
 * unsuccessful tests. Both calls draw on the same script, so the order of calls in a test is part
 * of what it checks. The last tests follow the side effects: the screen log written at key waits
 * and the sounds recorded against a virtual clock.
 */
#include "platform/keyboard.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/key_script.hpp"
#include "platform/keys.hpp"
#include "platform/platform.hpp"

namespace platform {
namespace {

// Joins the bytes of all keys and drops their After counts, so it suits only tests of what is
// typed, not of when.
std::vector<uint8_t> Bytes(const std::vector<ScriptedKey>& keys) {
  std::vector<uint8_t> out;
  for (const auto& k : keys) out.insert(out.end(), k.bytes.begin(), k.bytes.end());
  return out;
}

TEST(KeyScript, NamedKeysTextAndCodes) {
  struct Case {
    const char* script;
    std::vector<uint8_t> bytes;
  };
  // Spaces between keys produce no byte; a space has to be written as <Space>. Keys without a
  // character give two bytes, 0 and then a scan code. A bracket that forms no name, as in "<>" or
  // "<a", is plain text.
  const Case cases[] = {
      {"<Enter> <Esc> <Space> <Tab> <Backspace>", {13, 27, 32, 9, 8}},
      {"<Up> <Down> <Left> <Right>", {0, 72, 0, 80, 0, 75, 0, 77}},
      {"<Home> <End> <PgUp> <PgDn> <Ins> <Del>", {0, 71, 0, 79, 0, 73, 0, 81, 0, 82, 0, 83}},
      {"<Ctrl-Left> <Ctrl-Right>", {0, 115, 0, 116}},
      {"<F1> <F10> <F11> <F12>", {0, 59, 0, 68, 0, 133, 0, 134}},
      {"<Code:133> <code:0>", {133, 0}},
      {"ab1", {'a', 'b', '1'}},
      {"à å", {133, 134}},
      {"# a comment line\n  # indented comment\nx", {'x'}},
      {"<> <a", {'<', '>', '<', 'a'}},
      {"<ENTER>", {13}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Bytes(ParseKeyScript(c.script)), c.bytes) << c.script;
  }
}

TEST(KeyScript, AfterMarksOnlyTheNextKey) {
  const auto keys = ParseKeyScript("<Enter> <After:5> <F7> x");
  // The mark is not a key of its own: it sets the count on <F7>, and -1 stands for no mark.
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].after, -1);
  EXPECT_EQ(keys[1].after, 5);
  EXPECT_EQ(keys[2].after, -1);
}

TEST(KeyScript, ErrorsNameTokenAndLine) {
  struct Case {
    const char* script;
    const char* must_contain;
  };
  const Case cases[] = {{"<Enter>\n<Foo>", "line 2"},
                        {"<Enter>\n<Foo>", "<Foo>"},
                        {"<Code:256>", "<Code:256>"},
                        {"<After:x>", "line 1"},
                        {"\xE2\x82\xAC", "line 1"}};  // the euro sign has no CP437 code
  for (const Case& c : cases) {
    try {
      ParseKeyScript(c.script);
      ADD_FAILURE() << "no error for " << c.script;
    } catch (const KeyScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.must_contain), std::string::npos) << e.what();
    }
  }
}

TEST(Keyboard, PlainKeysArriveOnlyWhenTheProgramBlocks) {
  auto p = Platform::Headless({.keys = "a <Up>"});
  // Repeated testing must never release a plain key, or a program that polls in a loop would lose
  // its timing.
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(p->keyboard.KeyPressed());
  EXPECT_EQ(p->keyboard.ReadKey(), 'a');
  EXPECT_FALSE(p->keyboard.KeyPressed());
  EXPECT_EQ(p->keyboard.ReadKey(), 0);
  EXPECT_TRUE(p->keyboard.KeyPressed());  // the scan code half is waiting
  EXPECT_EQ(p->keyboard.ReadKey(), key::kUp);
}

TEST(Keyboard, AfterNPressesAtTheNPlusFirstBusyTest) {
  auto p = Platform::Headless({.keys = "<Enter> <After:5> <F7> <After:0> q"});
  EXPECT_EQ(p->keyboard.ReadKey(), 13);
  // Five tests fail and the sixth succeeds. That success takes nothing away: both bytes of F7 are
  // still there to read.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(p->keyboard.KeyPressed()) << i;
  EXPECT_TRUE(p->keyboard.KeyPressed());
  EXPECT_EQ(p->keyboard.ReadKey(), 0);
  EXPECT_EQ(p->keyboard.ReadKey(), key::kF7);
  EXPECT_TRUE(p->keyboard.KeyPressed());  // <After:0>: the very next test
  EXPECT_EQ(p->keyboard.ReadKey(), 'q');
}

TEST(Keyboard, AfterKeyIsPressedWhenTheProgramBlocksFirst) {
  auto p = Platform::Headless({.keys = "<After:100> <Esc>"});
  EXPECT_FALSE(p->keyboard.KeyPressed());
  // Only one of the 100 tests has been made, but a blocking read delivers the key at once instead
  // of waiting for a count that could no longer grow.
  EXPECT_EQ(p->keyboard.ReadKey(), 27);
}

TEST(Keyboard, ExhaustedScriptEndsWith98) {
  auto p = Platform::Headless({.keys = "x"});
  EXPECT_EQ(p->keyboard.ReadKey(), 'x');
  try {
    p->keyboard.ReadKey();
    FAIL() << "no exit";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code(), 98);
    EXPECT_EQ(e.message(), "key script exhausted");
    EXPECT_FALSE(e.on_screen());
  }
}

TEST(Keyboard, ScreenLogGetsAScreenAtEveryWait) {
  const std::string log =
      ::testing::TempDir() + "orbkit_" + std::to_string(getpid()) + "_screen_log.txt";
  // The size is checked exactly below, so a log left by an earlier run must not be there.
  std::remove(log.c_str());
  auto p = Platform::Headless({.keys = "a b", .screen_log = log});
  p->console.Write("first");
  p->keyboard.ReadKey();
  p->console.Write(" second");
  p->keyboard.ReadKey();
  std::FILE* f = std::fopen(log.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::string text(100000, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), f));
  std::fclose(f);
  // Each screen is 25 lines of 80 characters and a newline, 2025 bytes. Only the second has a
  // heading, of 19 bytes, so the total is 4069.
  EXPECT_EQ(text.size(), 25u * 81u * 2 + std::string("--- key wait 2 ---\n").size());
  EXPECT_EQ(text.substr(0, 5), "first");
  EXPECT_NE(text.find("--- key wait 2 ---\nfirst second"), std::string::npos);
}

TEST(Sound, HeadlessRecordsTonesWithVirtualTime) {
  auto p = Platform::Headless();
  p->sound.Tone(500);
  p->sound.Delay(100);
  p->sound.NoSound();
  p->sound.Delay(10);
  p->sound.Bell();
  p->console.Write("\a");
  // The tone's length comes from the Delay made while it sounds, and the later Delay of 10 adds
  // only to the clock: 100 + 10 = 110. A bell character written to the console is recorded like a
  // call to Bell.
  EXPECT_EQ(p->sound.log(), (std::vector<std::string>{"tone 500 100", "bell", "bell"}));
  EXPECT_EQ(p->sound.elapsed_ms(), 110u);
}

}  // namespace
}  // namespace platform
