// Whole runs of the updater on a headless platform: start-up messages, the file list and its
// keys, the questions and their automatic answers, the age colours, the pacing, Esc between
// files, read-only files and damaged master files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "elemsync/tests/fixture_sets.hpp"
#include "elemsync/tests/test_support.hpp"

namespace elemsync {
namespace {

using namespace testing;

constexpr uint8_t kAlert = 0x0E;

class RunTest : public ScratchDirectory {
 protected:
  // ELEMSYNC.CFG, DATA\MASTER.TXT and DATA\ONE.TLE.
  void Setup(const ConfigLines& config, const std::string& master, const std::string& one) {
    Put("ELEMSYNC.CFG", config.Text());
    Put("DATA/MASTER.TXT", master);
    Put("DATA/ONE.TLE", one);
  }
  // A master with a header line.
  static std::string Master() {
    return "Header\r\n" + Set3("OSCAR 7 (AO-7)", kAo1, kAo2) + Set3("ISS (ZARYA)", kIss1, kIss2) +
           Set3("RADFXSAT (FOX-1B)", kFox1, kFox2);
  }
};

// The messages that end a run, at column 41 of row 1 in yellow, exit code 0.
TEST_F(RunTest, StartUpMessages) {
  struct Case {
    const char* what;
    std::function<void()> setup;
    const char* message;
  };
  const std::string cfg = ConfigLines().Text();
  const Case cases[] = {
      {"no configuration", [] {}, "File ELEMSYNC.CFG missing!"},
      {"no data directory", [&] { Put("ELEMSYNC.CFG", cfg); }, "Data directory not found!"},
      {"no master",
       [&] {
         Put("ELEMSYNC.CFG", cfg);
         Put("DATA/ONE.TLE", Set3("ISS", kIss1, kIss2));
       },
       "Master update file not found!"},
      {"empty master",
       [&] {
         Put("ELEMSYNC.CFG", cfg);
         Put("DATA/MASTER.TXT", "");
       },
       "No element sets in master file!"},
      {"binary master",
       [&] {
         Put("ELEMSYNC.CFG", cfg);
         Put("DATA/MASTER.TXT", std::string("\x00\xFF\x07\r\n\x08\x1B[2J\r\n", 10));
       },
       "No element sets in master file!"},
      {"no element-set files",
       [&] {
         Put("ELEMSYNC.CFG", cfg);
         Put("DATA/MASTER.TXT", Master());
         std::filesystem::create_directories("DATA/DIR.TLE");  // a directory is no file
       },
       "No *.TLE files found!"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all("DATA");
    std::filesystem::remove("ELEMSYNC.CFG");
    c.setup();
    const RunResult r = RunUpdater("<Enter>");
    EXPECT_EQ(r.exit_code, 0) << c.what;
    EXPECT_EQ(r.Text(41, 1, 40).substr(0, std::string(c.message).size()), c.message) << c.what;
    EXPECT_EQ(r.Attr(41, 1), kAlert) << c.what;
    EXPECT_EQ(r.console().CursorRow(), 24) << c.what;
    EXPECT_EQ(r.console().cursor_shape(), platform::CursorShape::kBlock) << c.what;
  }
}

TEST_F(RunTest, TitleScreen) {
  Setup(ConfigLines(), Master(), Set3("ISS", kIss1, kIss2));
  const RunResult r = RunUpdater("<Enter> <Enter>");
  ASSERT_GE(r.waits.size(), 1u);
  const platform::CellGrid& title = r.waits[0];
  EXPECT_EQ(RunResult::Row(title, 2), "\xBA  Two-Line Element Set  \xBA");
  EXPECT_EQ(RunResult::Row(title, 3), "\xBA         Update         \xBA");
  EXPECT_EQ(RunResult::Row(title, 12), "\xBA      Version 2.50      \xBA");
  EXPECT_EQ(RunResult::Row(title, 13), "\xBA      1992 Sep 13       \xBA");
  for (int row : {1, 4, 11, 14}) {  // borders and separators: 26 characters
    EXPECT_EQ(RunResult::Row(title, row).size(), 26u) << row;
  }
  for (int row = 5; row <= 10; ++row) EXPECT_EQ(RunResult::Text(title, 26, row, 1), "\xBA") << row;
  EXPECT_EQ(RunResult::Row(title, 14), "\xC8" + std::string(24, '\xCD') + "\xBC");
  EXPECT_EQ(RunResult::Row(title, 15), "");
  EXPECT_EQ(RunResult::Row(title, 16),
            "This program will allow the user to automatically update all two-line element");
  EXPECT_EQ(RunResult::Row(title, 22),
            "file by specifying these satellites in a separate data file.");
  EXPECT_EQ(RunResult::Row(title, 24), "<Press any key to continue>");
  EXPECT_EQ(r.exit_code, 0);
}

TEST_F(RunTest, FileListKeysChooseTheFilesUpdated) {
  Put("ELEMSYNC.CFG", ConfigLines().Text());
  Put("DATA/MASTER.TXT", Master());
  for (int i = 0; i < 7; ++i) Put("DATA/F" + std::to_string(i) + ".TLE", Set3("ISS", kIss1, kIss2));
  // Right Right Space: F2 (cursor to F3); Down: to F6, the last, not past it; Space: F6, the
  // cursor stays; Home Space: F0; Left at entry 1 and Up back to 0 stay in the list.
  const RunResult r = RunUpdater(
      "<Enter> <Right> <Right> <Space> <Down> <Space> <Home> <Space> <Left> <Up> x <Enter>");
  ASSERT_EQ(r.exit_code, 0);
  for (int i = 0; i < 7; ++i) {
    const bool updated = i == 0 || i == 2 || i == 6;
    EXPECT_EQ(Exists("DATA/F" + std::to_string(i) + ".BAK"), updated) << i;
  }
  // Before Enter: F0, F2, F6 in yellow, the cursor entry F0 on blue; rows 3 and 4.
  const platform::CellGrid& list = r.waits.back();
  EXPECT_EQ(RunResult::Row(list, 1), "Select files to update:");
  EXPECT_EQ(list[0][0].attribute, 0x0F);  // high intensity
  EXPECT_EQ(RunResult::Row(list, 3),
            " F0.TLE          F1.TLE          F2.TLE          F3.TLE          F4.TLE");
  EXPECT_EQ(RunResult::Row(list, 4), " F5.TLE          F6.TLE");
  EXPECT_EQ(list[2][0].attribute, 0x1E);   // F0: cursor, selected
  EXPECT_EQ(list[2][13].attribute, 0x1E);  // its 14 cells
  EXPECT_EQ(list[2][14].attribute, 0x07);
  EXPECT_EQ(list[2][16].attribute, 0x07);  // F1
  EXPECT_EQ(list[2][32].attribute, 0x0E);  // F2
  EXPECT_EQ(list[3][16].attribute, 0x0E);  // F6
  EXPECT_EQ(RunResult::Row(list, 25),
            "[A to toggle all, Cursor to position, <SPACE> to toggle, <CR> when done]");
}

TEST_F(RunTest, ToggleAllAndUnselectAll) {
  Put("ELEMSYNC.CFG", ConfigLines().Text());
  Put("DATA/MASTER.TXT", Master());
  Put("DATA/A.TLE", Set3("ISS", kIss1, kIss2));
  Put("DATA/B.TLE", Set3("ISS", kIss1, kIss2));
  EXPECT_EQ(RunUpdater("<Enter> a <Space> <Enter>").exit_code, 0);  // all, then A off again
  EXPECT_FALSE(Exists("DATA/A.BAK"));
  EXPECT_TRUE(Exists("DATA/B.BAK"));
  std::filesystem::remove("DATA/B.BAK");
  EXPECT_EQ(RunUpdater("<Enter> <Space> A u <Enter>").exit_code, 0);
  EXPECT_FALSE(Exists("DATA/A.BAK"));
  EXPECT_FALSE(Exists("DATA/B.BAK"));
}

TEST_F(RunTest, MoreThanFiftyFilesListTheFirstFiftyAndSayHowManyAreLeftOut) {
  Put("ELEMSYNC.CFG", ConfigLines().Text());
  Put("DATA/MASTER.TXT", Master());
  for (int i = 0; i < 53; ++i) {
    Put("DATA/F" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".TLE",
        Set3("ISS", kIss1, kIss2));
  }
  const RunResult r = RunUpdater("<Enter> <End> <Space> <Enter>");
  ASSERT_EQ(r.exit_code, 0);
  const platform::CellGrid& list = r.waits[1];
  EXPECT_EQ(RunResult::Row(list, 12).substr(64), " F49.TLE");
  EXPECT_EQ(RunResult::Row(list, 13), "");
  EXPECT_EQ(RunResult::Row(list, 25),
            "[A toggle all, Cursor position, <SPACE> toggle, <CR> done] 3 files left out");
  EXPECT_TRUE(Exists("DATA/F49.BAK"));  // End is the 50th entry
  EXPECT_FALSE(Exists("DATA/F52.BAK"));
}

TEST_F(RunTest, QuestionsAreAskedWhenConfigured) {
  ConfigLines config;
  config.ask_replace = config.ask_delete_unchanged = config.ask_delete_missing = "Y";
  Setup(config, Master(),
        Set3("AO-7", kAo1Day314, kAo2) + Set3("ISS", kIss1, kIss2) + Set3("TEST", kTest1, kTest2));
  // On 2026 Dec 26 the unchanged ISS set is 31 days old. AO-7: "Replace? " no (keys other than
  // Y and N are ignored); ISS: "  Delete? " yes; SGP4 TEST: "Delete? " yes.
  const RunResult r = RunUpdater("<Enter> A <Enter> x <Enter> n y y", "2026-12-26T00:00:00");
  ASSERT_EQ(r.exit_code, 0);
  EXPECT_EQ(Get("DATA/ONE.TLE"), Set3("AO-7", kAo1Day314, kAo2));

  ASSERT_EQ(r.waits.size(), 8u);  // title, A, Enter, x, Enter, n, y, y
  const platform::CellGrid& replace = r.waits[3];
  EXPECT_EQ(RunResult::Row(replace, 15), "Updating ONE.TLE...");
  EXPECT_EQ(RunResult::Row(replace, 17), "AO-7");
  EXPECT_EQ(replace[16][0].attribute, 0x0F);
  EXPECT_EQ(RunResult::Row(replace, 18), kAo1Day314);
  EXPECT_EQ(replace[17][0].attribute, 0x0C);  // 45 days old: light red
  EXPECT_EQ(RunResult::Row(replace, 21), kAo1);
  EXPECT_EQ(RunResult::Row(replace, 22), kAo2);
  EXPECT_EQ(replace[20][0].attribute, 0x0C);  // 31 days old: light red
  EXPECT_EQ(RunResult::Row(replace, 24), "Replace?");
  EXPECT_EQ(replace[23][0].attribute, 0x0C);  // in the master set's colour
  EXPECT_EQ(RunResult::Row(r.waits[6], 24), "No change...  Delete?");
  EXPECT_EQ(r.waits[6][23][0].attribute, 0x0E);
  EXPECT_EQ(RunResult::Row(r.waits[7], 21), "New data not found.  Delete?");
  EXPECT_EQ(r.waits[7][20][0].attribute, 0x0C);
}

TEST_F(RunTest, UnchangedSetIsKeptSilentlyAtThirtyDaysAndOfferedAtThirtyOne) {
  ConfigLines config;
  config.ask_delete_unchanged = "Y";
  Setup(config, Master(), Set3("ISS", kIss1, kIss2));
  // 2026 Dec 25 0h less the epoch (day 329.138): 29.86, so 30 days. No question: no key needed.
  EXPECT_EQ(RunUpdater("<Enter> A <Enter>", "2026-12-25T23:59:59").exit_code, 0);
  EXPECT_EQ(Get("DATA/ONE.TLE"), Set3("ISS", kIss1, kIss2));
  // Dec 26: 31 days, asked; without an answer the key script runs out.
  EXPECT_EQ(RunUpdater("<Enter> A <Enter>", "2026-12-26T00:00:00").exit_code,
            platform::kExitKeyScriptExhausted);
  EXPECT_EQ(Get("DATA/ONE.TLE"), Set3("ISS", kIss1, kIss2));  // nothing written before the end
  EXPECT_EQ(RunUpdater("<Enter> A <Enter> n", "2026-12-26T00:00:00").exit_code, 0);
  EXPECT_EQ(Get("DATA/ONE.TLE"), Set3("ISS", kIss1, kIss2));
}

TEST_F(RunTest, AnEpochAfterTodayShowsInLightBlue) {
  ConfigLines config;
  config.ask_replace = "Y";
  Setup(config, Master(), Set3("FOX-1B", kFox1Day335Set998, kFox2));
  // 2026 Nov 28 is day 332: the local set (day 335) lies ahead, the master's (329.36) is 3 days
  // old.
  const RunResult r = RunUpdater("<Enter> A <Enter> y", "2026-11-28T12:00:00");
  ASSERT_EQ(r.exit_code, 0);
  const platform::CellGrid& question = r.waits.back();
  EXPECT_EQ(question[17][0].attribute, 0x09);
  EXPECT_EQ(question[20][0].attribute, 0x0A);
  EXPECT_EQ(Get("DATA/ONE.TLE"), Set3("FOX-1B", kFox1, kFox2));  // answered yes
}

// Pacing: once after "Updating", once after every set, once more after an automatic answer or a
// bad checksum. Beep3 takes 3 x (100 + 10) ms.
TEST_F(RunTest, PausesPaceTheDisplay) {
  ConfigLines config;
  config.pause = "1000";
  Setup(config, Master() + Set3("SO-50", kSo1, kSo2Damaged),
        Set3("AO-7", kAo1Day314, kAo2) +       // Replace? Yes: 2 pauses, 1 Beep3
            Set3("UO-11", kUo1Set998, kUo2) +  // not in this master: 2 pauses, 1 Beep3
            Set3("ISS", kIss1, kIss2) +        // No change (25 days): 1 pause
            Set3("SO-50", kSo1Day297, kSo2));  // Checksum(s) bad!: 2 pauses, 2 Beep3
  const RunResult r = RunUpdater("<Enter> A <Enter>");
  ASSERT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.platform->sound.elapsed_ms(), 1000u * (1 + 2 + 2 + 1 + 2) + 330u * 4);
}

TEST_F(RunTest, EscBetweenFilesEndsTheRunOtherKeysAreDropped) {
  Setup(ConfigLines(), Master(), Set3("AO-7", kAo1Day314, kAo2));
  Put("DATA/TWO.TLE", Set3("AO-7", kAo1Day314, kAo2));
  Put("ELEMSYNC.CAT", "07530\r\n");
  const RunResult r = RunUpdater("<Enter> A <Enter> <After:0> <Esc>");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.Text(41, 1, 25), "Processing interrupted...");
  EXPECT_EQ(Get("DATA/ONE.TLE"), Set3("AO-7", kAo1, kAo2));  // the first file is done
  EXPECT_EQ(Get("DATA/TWO.TLE"), Set3("AO-7", kAo1Day314, kAo2));
  EXPECT_FALSE(Exists("DATA/TWO.BAK"));
  EXPECT_FALSE(Exists("DATA/SAT07530.D26"));  // no archive step

  const RunResult go_on = RunUpdater("<Enter> A <Enter> <After:0> <F1> <After:0> x");
  EXPECT_EQ(go_on.exit_code, 0);
  EXPECT_EQ(go_on.Row(24), "<Processing complete>");
  EXPECT_EQ(Get("DATA/TWO.TLE"), Set3("AO-7", kAo1, kAo2));
  EXPECT_TRUE(Exists("DATA/SAT07530.D26"));
}

TEST_F(RunTest, ReadOnlyFileIsLeftAlone) {
  Setup(ConfigLines(), Master(), Set3("AO-7", kAo1Day314, kAo2));
  Put("DATA/A.TLE", Set3("AO-7", kAo1Day314, kAo2));
  chmod("DATA/ONE.TLE", 0444);
  const RunResult r = RunUpdater("<Enter> A <Enter>");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(Get("DATA/ONE.TLE"), Set3("AO-7", kAo1Day314, kAo2));
  EXPECT_FALSE(Exists("DATA/ONE.BAK"));
  EXPECT_EQ(r.Row(17), "File is read-only: not updated.");
  EXPECT_EQ(r.Attr(1, 17), 0x0C);
  EXPECT_EQ(Get("DATA/A.TLE"), Set3("AO-7", kAo1, kAo2));  // the other file is updated
  EXPECT_EQ(r.platform->sound.log().size(), 3u + 3u);      // Beep3 for Replace? in A, for ONE
}

// A DOS end-of-file mark (Ctrl-Z) ends what a text file holds. One at the very end is the
// usual mark of old editors; sets after one in the middle would be left out of the new file
// (and gone with the next backup), so such a file is left alone.
TEST_F(RunTest, FileWithSetsAfterAnEndOfFileMarkIsLeftAlone) {
  const std::string marked = Set3("AO-7", kAo1Day314, kAo2) + "\x1A" + Set3("ISS", kIss1, kIss2);
  Setup(ConfigLines(), Master(), marked);
  Put("DATA/TWO.TLE", Set3("AO-7", kAo1Day314, kAo2) + "\x1A");
  const RunResult r = RunUpdater("<Enter> A <Enter>");
  ASSERT_EQ(r.exit_code, 0);
  EXPECT_EQ(Get("DATA/ONE.TLE"), marked);
  EXPECT_FALSE(Exists("DATA/ONE.BAK"));
  EXPECT_EQ(Get("DATA/TWO.TLE"), Set3("AO-7", kAo1, kAo2));  // the mark at the end: updated
  EXPECT_EQ(Get("DATA/TWO.BAK"), Set3("AO-7", kAo1Day314, kAo2) + "\x1A");

  const RunResult one = RunUpdater("<Enter> <Space> <Enter>");
  EXPECT_EQ(one.Row(17), "Data after an end-of-file mark: not updated.");
  EXPECT_EQ(one.Attr(1, 17), 0x0C);
  EXPECT_EQ(Get("DATA/ONE.TLE"), marked);
}

// Sets are found by their lines and written back in their file's own form: a file of 2-line
// sets stays one, "0 NAME" name lines stay, blank lines are dropped, a set cut short at the end is
// still a set. A file with a line that would not be written back (a line that is no part of a
// set, a line 2 without its line 1) is left alone, the line named.
TEST_F(RunTest, FilesAreUpdatedInTheirOwnFormAndLinesThatWouldBeLostKeepThemAsTheyAre) {
  const std::string two_line = Set2(kAo1Day314, kAo2) + Set2(kIss1, kIss2) + Set2(kFox1, kFox2);
  const std::string blank_between =
      Set3("AO-7", kAo1Day314, kAo2) + "\r\n" + Set3("ISS", kIss1, kIss2) + "  \r\n\r\n";
  const std::string zero_names = Set3("0 AO-7", kAo1Day314, kAo2) + Set3("0 ISS", kIss1, kIss2);
  const std::string stray =
      Set3("AO-7", kAo1Day314, kAo2) + "a remark\r\n" + Set3("ISS", kIss1, kIss2);
  const std::string lone_line2 = Set3("AO-7", kAo1Day314, kAo2) + "ISS\r\n" + kIss2 + "\r\n";
  Setup(ConfigLines(), Master(), two_line);
  Put("DATA/TWO.TLE", blank_between);
  Put("DATA/THREE.TLE", Set3("AO-7", kAo1Day314, kAo2) + "ISS\r\n" + kIss1 + "\r\n");
  Put("DATA/FOUR.TLE", zero_names);
  Put("DATA/BAD1.TLE", stray);
  Put("DATA/BAD2.TLE", lone_line2);
  const RunResult r = RunUpdater("<Enter> A <Enter>");
  ASSERT_EQ(r.exit_code, 0);
  EXPECT_EQ(Get("DATA/ONE.TLE"), Set2(kAo1, kAo2) + Set2(kIss1, kIss2) + Set2(kFox1, kFox2));
  EXPECT_EQ(Get("DATA/ONE.BAK"), two_line);
  EXPECT_EQ(Get("DATA/TWO.TLE"), Set3("AO-7", kAo1, kAo2) + Set3("ISS", kIss1, kIss2));
  EXPECT_EQ(Get("DATA/TWO.BAK"), blank_between);
  EXPECT_EQ(Get("DATA/THREE.TLE"), Set3("AO-7", kAo1, kAo2) + Set3("ISS", kIss1, ""));
  EXPECT_EQ(Get("DATA/FOUR.TLE"), Set3("0 AO-7", kAo1, kAo2) + Set3("0 ISS", kIss1, kIss2));
  EXPECT_EQ(Get("DATA/BAD1.TLE"), stray);
  EXPECT_EQ(Get("DATA/BAD2.TLE"), lone_line2);
  EXPECT_FALSE(Exists("DATA/BAD1.BAK"));
  EXPECT_FALSE(Exists("DATA/BAD2.BAK"));

  const RunResult one = RunUpdater("<Enter> <Space> <Enter>");  // BAD1.TLE
  EXPECT_EQ(one.Row(17), "Line 4: no part of an element set: not updated.");
  EXPECT_EQ(one.Attr(1, 17), 0x0C);
  EXPECT_EQ(one.platform->sound.log().size(), 3u);
  const RunResult two = RunUpdater("<Enter> <Right> <Space> <Enter>");  // BAD2.TLE
  EXPECT_EQ(two.Row(17), "Line 5: line 1 missing (ISS): not updated.");

  // A set without a name line is shown by its satellite number.
  const RunResult shown = RunUpdater("<Enter> <Right> <Right> <Right> <Space> <Enter>");  // ONE.TLE
  ASSERT_GE(shown.waits.size(), 1u);
  EXPECT_EQ(Get("DATA/ONE.BAK"), Set2(kAo1, kAo2) + Set2(kIss1, kIss2) + Set2(kFox1, kFox2));
  EXPECT_EQ(shown.Row(17), "43017");
}

// A master that lies where a file's backup would go is never overwritten by that backup.
TEST_F(RunTest, BackupThatWouldReplaceTheMasterIsNotMade) {
  ConfigLines config;
  config.master = "ONE.BAK";
  Put("ELEMSYNC.CFG", config.Text());
  Put("DATA/ONE.BAK", Master());
  Put("DATA/ONE.TLE", Set3("AO-7", kAo1Day314, kAo2));
  Put("DATA/TWO.TLE", Set3("AO-7", kAo1Day314, kAo2));
  const RunResult r = RunUpdater("<Enter> A <Enter>");
  ASSERT_EQ(r.exit_code, 0);
  EXPECT_EQ(Get("DATA/ONE.BAK"), Master());
  EXPECT_EQ(Get("DATA/ONE.TLE"), Set3("AO-7", kAo1Day314, kAo2));
  EXPECT_EQ(Get("DATA/TWO.TLE"), Set3("AO-7", kAo1, kAo2));

  const RunResult one = RunUpdater("<Enter> <Space> <Enter>");
  EXPECT_EQ(one.Row(17), "Its backup would replace the master file: not updated.");
  EXPECT_EQ(Get("DATA/ONE.BAK"), Master());
}

// A file the system refuses to write (here: a directory in the way of the temporary file) ends
// the run with the I/O error code; the element-set file keeps its old contents.
TEST_F(RunTest, AWriteTheSystemRefusesEndsTheRunWithItsCode) {
  Setup(ConfigLines(), Master(), Set3("AO-7", kAo1Day314, kAo2));
  std::filesystem::create_directories("DATA/ONE.TLE.$$$");
  const RunResult r = RunUpdater("<Enter> A <Enter>");
  EXPECT_EQ(r.exit_code, 5);
  EXPECT_EQ(r.Row(24), "I/O error 5 (file access denied): DATA/ONE.TLE");  // as the host names it
  EXPECT_EQ(Get("DATA/ONE.TLE"), Set3("AO-7", kAo1Day314, kAo2));
  EXPECT_FALSE(Exists("DATA/ONE.BAK"));
  EXPECT_FALSE(Exists("DATA/ONE.BAK.$$$"));
}

// The archive screen: its heading, then the entries of the catalogue, 8 columns each. The red
// legend is there only when a set is refused.
TEST_F(RunTest, ArchiveScreenHeadingAndEntries) {
  Setup(ConfigLines(), Master() + Set3("SO-50", kSo1, kSo2Damaged), Set3("ISS", kIss1, kIss2));
  Put("ELEMSYNC.CAT", "07530\r\n25544\r\n");
  const RunResult good = RunUpdater("<Enter> <Enter>");
  ASSERT_EQ(good.exit_code, 0);
  EXPECT_EQ(good.Row(1), "Updating archive files...");
  EXPECT_EQ(good.Row(2), "[Green = Updated]");
  for (int column : {1, 7, 17}) EXPECT_EQ(good.Attr(column, 2), 0x07) << column;
  for (int column = 2; column <= 6; ++column) EXPECT_EQ(good.Attr(column, 2), 0x0A) << column;
  EXPECT_EQ(good.Row(3), "");
  EXPECT_EQ(good.Row(4), "   07530   25544");
  EXPECT_EQ(good.Attr(8, 4), 0x0A);
  EXPECT_EQ(good.Attr(16, 4), 0x0A);

  // Run again with SO-50 (damaged in the master) added: AO-7 and ISS are current now, in grey.
  Put("ELEMSYNC.CAT", "07530\r\n25544\r\n27607\r\n");
  const RunResult bad = RunUpdater("<Enter> <Enter>");
  ASSERT_EQ(bad.exit_code, 0);
  EXPECT_EQ(bad.Row(2), "[Green = Updated]  [Red = bad set, not archived]");
  EXPECT_EQ(bad.Attr(22, 2), 0x0C);
  EXPECT_EQ(bad.Row(4), "   07530   25544   27607");
  EXPECT_EQ(bad.Attr(8, 4), 0x07);
  EXPECT_EQ(bad.Attr(16, 4), 0x07);
  EXPECT_EQ(bad.Attr(24, 4), 0x0C);
  EXPECT_FALSE(Exists("DATA/SAT27607.D26"));
}

// An archive that ends with the master's set is current, also with blank lines after the set.
TEST_F(RunTest, ArchiveEndingInBlankLinesIsCurrent) {
  Setup(ConfigLines(), Master(), Set3("ISS", kIss1, kIss2));
  Put("ELEMSYNC.CAT", "25544\r\n");
  const std::string archive = Set2(kIss1Year1999, kIss2) + Set2(kIss1, kIss2) + "\r\n  \r\n";
  Put("DATA/SAT25544.D26", archive);
  const RunResult r = RunUpdater("<Enter> <Enter>");
  ASSERT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.Row(4), "   25544");
  EXPECT_EQ(r.Attr(8, 4), 0x07);
  EXPECT_EQ(Get("DATA/SAT25544.D26"), archive);
}

// A blank catalogue line names no satellite, even beside a master set cut so short that its
// satellite number is blank too.
TEST_F(RunTest, BlankCatalogueLineNamesNoSatellite) {
  Setup(ConfigLines(), Master() + "CUT SHORT\r\n1\r\n2\r\n", Set3("ISS", kIss1, kIss2));
  Put("ELEMSYNC.CAT", "\r\n25544\r\n");
  const RunResult r = RunUpdater("<Enter> <Enter>");
  ASSERT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.Row(2), "[Green = Updated]");
  EXPECT_EQ(r.Row(4), "   25544");
  EXPECT_EQ(Names("DATA"), (std::vector<std::string>{"MASTER.TXT", "ONE.TLE", "SAT25544.D26"}));
}

// Damaged master files never cost a local set, and a damaged set costs no other set.
TEST_F(RunTest, DamagedMastersKeepEveryLocalSet) {
  const std::string local = Set3("AO-7", kAo1Day314, kAo2) + Set3("ISS", kIss1Year1999, kIss2);
  struct Case {
    const char* what;
    std::string master;
    std::string lines_per_set;
    std::string expected;
  };
  const Case cases[] = {
      {"last set cut short", "Header\r\n" + Set3("OSCAR 7", kAo1, kAo2) + "ISS\r\n" + kIss1, "3",
       Set3("AO-7", kAo1, kAo2) + Set3("ISS", kIss1Year1999, kIss2)},
      // Sets are found by their lines, whatever line 8 of the configuration says.
      {"2-line file said to be 3-line", Set2(kAo1, kAo2) + Set2(kIss1, kIss2), "3",
       Set3("AO-7", kAo1, kAo2) + Set3("ISS", kIss1, kIss2)},
      {"3-line file said to be 2-line",
       "Header\r\n" + Set3("OSCAR 7", kAo1, kAo2) + Set3("ISS", kIss1, kIss2), "2",
       Set3("AO-7", kAo1, kAo2) + Set3("ISS", kIss1, kIss2)},
      // A line lost in the middle costs that set alone (the next set is found by its lines).
      {"line 2 lost", "Header\r\nOSCAR 7\r\n" + kAo1 + "\r\n" + Set3("ISS", kIss1, kIss2), "3",
       Set3("AO-7", kAo1Day314, kAo2) + Set3("ISS", kIss1, kIss2)},
      {"line 1 lost", "Header\r\nOSCAR 7\r\n" + kAo2 + "\r\n" + Set3("ISS", kIss1, kIss2), "3",
       Set3("AO-7", kAo1Day314, kAo2) + Set3("ISS", kIss1, kIss2)},
      {"name line lost", "Header\r\n" + Set2(kAo1, kAo2) + Set3("ISS", kIss1, kIss2), "3",
       Set3("AO-7", kAo1, kAo2) + Set3("ISS", kIss1, kIss2)},
      {"lines of 10,000 characters",
       "Header\r\n" +
           Set3(std::string(10000, 'N'), kAo1 + std::string(10000, ' '),
                kAo2 + std::string(10000, 'x')) +
           Set3("ISS", kIss1, kIss2),
       "3", Set3("AO-7", kAo1, kAo2) + Set3("ISS", kIss1, kIss2)},
      {"binary bytes",
       "Header\r\n" + Set3("\x07\x08\xFF", std::string("1 07530\x00\x1B[2J", 12), "\x08\x08") +
           Set3("ISS", kIss1, kIss2),
       "3", Set3("AO-7", kAo1Day314, kAo2) + Set3("ISS", kIss1, kIss2)},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all("DATA");
    ConfigLines config;
    config.lines_per_set = c.lines_per_set;
    Setup(config, c.master, local);
    const RunResult r = RunUpdater("<Enter> A <Enter>");
    EXPECT_EQ(r.exit_code, 0) << c.what << ": " << r.platform->exit_message();
    EXPECT_EQ(Get("DATA/ONE.TLE"), c.expected) << c.what;
    EXPECT_EQ(Get("DATA/ONE.BAK"), local) << c.what;
  }
}

// A master that lost a line (a truncated download): the damaged set is named on the title
// screen and not used, its satellite keeps its set ("Checksum(s) bad!"), the sets after it update.
TEST_F(RunTest, MasterThatLostALineNamesTheDamagedSetAndUpdatesTheRest) {
  const std::string master = "Header\r\nOSCAR 7 (AO-7)\r\n" + kAo1 + "\r\n" +
                             Set3("ISS (ZARYA)", kIss1, kIss2) + "FOX-1B\r\n" + kFox2 + "\r\n";
  Setup(ConfigLines(), master,
        Set3("AO-7", kAo1Day314, kAo2) + Set3("ISS", kIss1Year1999, kIss2) +
            Set3("FOX-1B", kFox1Day335Set998, kFox2));
  const RunResult r = RunUpdater("<Enter> A <Enter>");
  ASSERT_EQ(r.exit_code, 0);
  ASSERT_GE(r.waits.size(), 1u);
  EXPECT_EQ(RunResult::Row(r.waits[0], 23),
            "2 damaged master sets not used, first line 3: line 2 missing (OSCAR 7 (AO-7))");
  EXPECT_EQ(RunResult::Row(r.waits[0], 24), "<Press any key to continue>");
  EXPECT_EQ(Get("DATA/ONE.TLE"), Set3("AO-7", kAo1Day314, kAo2) + Set3("ISS", kIss1, kIss2) +
                                     Set3("FOX-1B", kFox1Day335Set998, kFox2));

  Put("DATA/MASTER.TXT", Set3("ISS (ZARYA)", kIss1, kIss2) + "FOX-1B\r\n" + kFox2 + "\r\n");
  const RunResult one = RunUpdater("<Enter> <Enter>");
  ASSERT_GE(one.waits.size(), 1u);
  EXPECT_EQ(RunResult::Row(one.waits[0], 23),
            "Damaged master set, not used: line 5: line 1 missing (FOX-1B)");
}

}  // namespace
}  // namespace elemsync
