/*
 * Runs PickFile and FileExists against files made in a scratch directory, with scripted keys in
 * place of a user. A test creates its files with Touch, builds a Rig from a key string and then
 * calls Pick, which fixes the window's place and size. The rig keeps the screen as it stood at the
 * key waits in waits, so a test can check what was shown before a given key as well as what is
 * left at the end. That record is filled during the call, so it has to be read after Pick has
 * returned or thrown.
 */
#include "shared/file_picker.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "shared/tests/screen_test_support.hpp"

namespace shared {
namespace {

using testing::kAlert;
using testing::kNormal;
using testing::kWhiteFrame;
using testing::Rig;

// The tracker's element-file picker: column 22, row 7, 14 wide, 5 rows; inside columns 24-37.
class PickFileTest : public testing::ScratchDirectory {
 protected:
  std::string Pick(Rig& r, std::string_view default_name, std::string_view pattern = "*.TLE") {
    return PickFile(r.screen, "Satellite File", pattern, default_name, 22, 7, 14, 5);
  }
  // The names shown at a key wait, one per row, and the row of the highlighted one (0: none).
  static std::vector<std::string> Shown(const platform::CellGrid& g, int rows, int* highlighted) {
    // Grid indexes count from 0 and screen positions from 1: list row 1 is screen row 8, grid
    // index 7, and column 24 is index 23.
    std::vector<std::string> names;
    *highlighted = 0;
    for (int row = 1; row <= rows; ++row) {
      std::string text = Rig::Text(g, 24, 7 + row, 14);
      // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
      // goes and the name comes out empty.
      text.erase(text.find_last_not_of(' ') + 1);
      names.push_back(text);
      // The first inside column stands for the whole row. If several rows were highlighted, the
      // lowest would be reported.
      if (g[7 + row - 1][23].attribute == kAlert) *highlighted = row;
    }
    return names;
  }
};

TEST_F(PickFileTest, NoMatchShowsNoFilesForASecondAndEnds) {
  Touch("README.TXT");
  Rig r("<Enter>");
  // Puts text on the screen beforehand, so that the blank row 25 checked below shows that ending
  // the program clears the hint.
  HintLine(r.screen, "Select file of two-line element sets");
  // Caught by hand rather than with EXPECT_THROW because the exit code is checked too.
  try {
    Pick(r, "USER.TLE");
    FAIL() << "returned without files";
  } catch (const platform::ProgramExit& e) {
    EXPECT_EQ(e.code(), 0);
  }
  EXPECT_EQ(r.Text(24, 8, 9), "No files!");
  EXPECT_EQ(r.Attr(24, 8), kAlert);
  EXPECT_EQ(r.Code(22, 9), 0xC8);  // a frame of one row
  EXPECT_EQ(r.Attr(22, 7), kWhiteFrame);
  EXPECT_EQ(r.p->sound.elapsed_ms(), 1000u);
  EXPECT_EQ(r.Text(1, 25, 80), std::string(80, ' '));
  EXPECT_EQ(r.console().CursorColumn(), 1);
  EXPECT_EQ(r.console().CursorRow(), 24);
  EXPECT_EQ(r.console().cursor_shape(), platform::CursorShape::kBlock);
  EXPECT_EQ(r.console().TextAttr(), kNormal);
  EXPECT_TRUE(r.waits.empty());  // no key is read
}

// A directory that does not exist ends the program in the same way as a pattern without matches,
// not with an error of its own.
TEST_F(PickFileTest, MissingDirectoryIsNoFilesToo) {
  Rig r("");
  EXPECT_THROW(Pick(r, "", "NOSUCH\\*.TLE"), platform::ProgramExit);
  EXPECT_EQ(r.Text(24, 8, 9), "No files!");
}

// One opening of the picker: the files on disk, the default name and the keys, with the first
// screen and the returned name they must give.
struct DefaultCase {
  // Also becomes the last part of the test's name, so it must be unique and made of letters,
  // digits or underscores.
  const char* name;
  std::vector<std::string> files;
  const char* default_name;
  const char* keys;
  // Its length also decides how many rows are read back from the screen, so an entry is needed for
  // each row to be checked.
  std::vector<std::string> shown;  // at the first key wait
  int highlighted;
  const char* result;
  // GoogleTest finds this by its name and signature, and prints the case name in failure messages
  // instead of the raw bytes.
  friend void PrintTo(const DefaultCase& c, std::ostream* os) { *os << c.name; }
};

class PickFileDefaults : public PickFileTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(PickFileDefaults, OpensOnTheDefaultName) {
  const DefaultCase& k = GetParam();
  for (const std::string& f : k.files) Touch(f);
  Rig r(k.keys);
  // Must come before waits is read, since the call is what fills it.
  EXPECT_EQ(Pick(r, k.default_name), k.result);
  int highlighted = 0;
  EXPECT_EQ(Shown(r.waits.at(0), static_cast<int>(k.shown.size()), &highlighted), k.shown);
  EXPECT_EQ(highlighted, k.highlighted);
}

// Nine names in listing order for a window of five rows, so the list has to scroll. The last page
// starts at entry 9 - 5 + 1 = 5, E.TLE.
const std::vector<std::string> kNine = {"A.TLE", "B.TLE", "C.TLE", "D.TLE",   "E.TLE",
                                        "F.TLE", "G.TLE", "H.TLE", "USER.TLE"};

// A default found in the list opens on the first row unless it lies on the last page, which is
// then shown whole: C.TLE is entry 3 and comes first, while USER.TLE is entry 9 and stands in row
// 5 under E.TLE. Six Ups from entry 9 end on entry 3, C.TLE. The case with both USER.TLE and
// user.tle needs a file system that tells the two apart; the upper-case name is listed first, so
// taking the first match regardless of case would give the wrong row.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickFileDefaults,
    ::testing::Values(DefaultCase{"DefaultInTheMiddleIsOnTheFirstRow",
                                  kNine,
                                  "C.TLE",
                                  "<Enter>",
                                  {"C.TLE", "D.TLE", "E.TLE", "F.TLE", "G.TLE"},
                                  1,
                                  "C.TLE"},
                      DefaultCase{"DefaultAmongTheLastShowsTheLastPage",
                                  kNine,
                                  "USER.TLE",
                                  "<Enter>",
                                  {"E.TLE", "F.TLE", "G.TLE", "H.TLE", "USER.TLE"},
                                  5,
                                  "USER.TLE"},
                      DefaultCase{"EmptyDefaultOpensOnTheFirst",
                                  kNine,
                                  "",
                                  "<Down> <Enter>",
                                  {"A.TLE", "B.TLE", "C.TLE", "D.TLE", "E.TLE"},
                                  1,
                                  "B.TLE"},
                      DefaultCase{"AbsentDefaultOpensOnTheFirst",
                                  kNine,
                                  "NONE.TLE",
                                  "<Enter>",
                                  {"A.TLE", "B.TLE", "C.TLE", "D.TLE", "E.TLE"},
                                  1,
                                  "A.TLE"},
                      DefaultCase{"DefaultInAnotherCase",
                                  {"a.tle", "b.tle", "user.tle"},
                                  "USER.TLE",
                                  "<Enter>",
                                  {"a.tle", "b.tle", "user.tle"},
                                  3,
                                  "user.tle"},
                      DefaultCase{"ExactDefaultWinsOverOtherCase",
                                  {"USER.TLE", "user.tle"},
                                  "user.tle",
                                  "<Enter>",
                                  {"USER.TLE", "user.tle"},
                                  2,
                                  "user.tle"},
                      DefaultCase{"ScrollsUpFromTheLastPage",
                                  kNine,
                                  "USER.TLE",
                                  "<Up> <Up> <Up> <Up> <Up> <Up> <Enter>",
                                  {"E.TLE", "F.TLE", "G.TLE", "H.TLE", "USER.TLE"},
                                  5,
                                  "C.TLE"}),
    [](const auto& info) { return std::string(info.param.name); });

// Wait n shows the screen after n keys. Five Ups lead from entry 9 to entry 4, so wait 5 shows
// entries 4-8; the sixth moves the range to 3-7. The Down that follows goes to entry 4, which is
// already in view, so the range stays and the highlight moves to row 2.
TEST_F(PickFileTest, UpAndDownScrollTheList) {
  for (const std::string& f : kNine) Touch(f);
  Rig r("<Up> <Up> <Up> <Up> <Up> <Up> <Down> <Enter>");
  EXPECT_EQ(Pick(r, "USER.TLE"), "D.TLE");
  int row = 0;
  EXPECT_EQ(Shown(r.waits.at(5), 5, &row),
            (std::vector<std::string>{"D.TLE", "E.TLE", "F.TLE", "G.TLE", "H.TLE"}));
  EXPECT_EQ(row, 1);  // D: the range starts at it after it moved above
  EXPECT_EQ(Shown(r.waits.at(6), 5, &row),
            (std::vector<std::string>{"C.TLE", "D.TLE", "E.TLE", "F.TLE", "G.TLE"}));
  EXPECT_EQ(row, 1);
  EXPECT_EQ(Shown(r.waits.at(7), 5, &row)[1], "D.TLE");
  EXPECT_EQ(row, 2);
  // Closed: the frame again in light grey, the whole screen active, after half a second.
  EXPECT_EQ(r.Attr(22, 7), kNormal);
  EXPECT_EQ(r.Window(), (std::vector<int>{1, 1, 80, 25}));
  EXPECT_EQ(r.p->sound.elapsed_ms(), 500u);
}

TEST_F(PickFileTest, ThreeFilesGiveAFrameOfThreeRows) {
  Touch("A.TLE");
  Touch("B.TLE");
  Touch("C.TLE");
  Rig r("<Enter>");
  Pick(r, "USER.TLE");
  // Three rows below the top border in row 7 put the bottom border in row 11. The right border is
  // in column 22 + 14 + 3 = 39.
  EXPECT_EQ(r.Code(22, 11), 0xC8);
  EXPECT_EQ(r.Code(39, 11), 0xBC);
  EXPECT_EQ(r.Code(22, 12), ' ');
}

TEST_F(PickFileTest, LongNamesAreCutOnScreenButReturnedWhole) {
  Touch("AVERYLONGFILENAME.TLE");
  Rig r("<Enter>");
  EXPECT_EQ(Pick(r, ""), "AVERYLONGFILENAME.TLE");
  // Columns 24-39: the 14 characters that fit, the blank column 38 and the border in column 39,
  // which the name must not overwrite.
  EXPECT_EQ(Rig::Text(r.waits.at(0), 24, 8, 16), "AVERYLONGFILEN \xBA");
  // With one file the only row is also the last, where text running past the edge would scroll the
  // window and take the frame with it.
  EXPECT_EQ(r.Code(22, 7), 0xC9);  // the window did not scroll
}

TEST_F(PickFileTest, DirectoriesMatchingThePatternAreListed) {
  Touch("B.TLE");
  std::filesystem::create_directory(dir_ / "A.TLE");
  Rig r("<Enter>");
  // A.TLE sorts before B.TLE, so Enter on the first entry returns the directory's name.
  EXPECT_EQ(Pick(r, ""), "A.TLE");
}

TEST_F(PickFileTest, PatternBehindADirectoryGivesBareNames) {
  Touch("ELEMENTS/WEATHER.TLE");
  Rig r("<Enter>");
  // The directory part of the pattern is dropped from the result, so a caller has to put it back
  // to open the file.
  EXPECT_EQ(Pick(r, "", "ELEMENTS\\*.TLE"), "WEATHER.TLE");
}

TEST_F(PickFileTest, OnlyTheFirst50NamesAreListed) {
  for (int i = 1; i <= 55; ++i)
    Touch("F" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".TLE");
  std::string keys;
  // 60 Downs are more than the 49 needed to reach entry 50, so the test also shows that the
  // highlight stops there.
  for (int i = 0; i < 60; ++i) keys += "<Down> ";
  Rig r(keys + "<Enter>");
  EXPECT_EQ(Pick(r, ""), "F50.TLE");
  Rig beyond("<Enter>");
  EXPECT_EQ(Pick(beyond, "F53.TLE"), "F01.TLE");  // not in the list: opens on the first
}

// The name is matched regardless of case, and a directory does not count as a file here, although
// the picker lists directories.
TEST_F(PickFileTest, FileExistsOnlyForReadableFiles) {
  Touch("ORBWATCH.CFG");
  std::filesystem::create_directory(dir_ / "SUB");
  Rig r("");
  EXPECT_TRUE(FileExists(r.p->files, "ORBWATCH.CFG"));
  EXPECT_TRUE(FileExists(r.p->files, "orbwatch.cfg"));
  EXPECT_FALSE(FileExists(r.p->files, "ORBWATCH.HDR"));
  EXPECT_FALSE(FileExists(r.p->files, "SUB"));
}

// Esc gives an empty name where the caller says so; it is an ordinary key otherwise.
TEST_F(PickFileTest, EscGoesBackOnlyWhenAsked) {
  Touch("A.TLE");
  Touch("USER.TLE");
  Rig back("<Up> <Esc>");
  EXPECT_EQ(
      PickFile(back.screen, "Satellite File", "*.TLE", "USER.TLE", 22, 7, 14, 5, EscKey::kGoesBack),
      "");
  // Going back skips the half second that closing the window after Enter takes.
  EXPECT_EQ(back.p->sound.elapsed_ms(), 0u);
  Rig ignored("<Up> <Esc> <Enter>");
  // The ignored Esc leaves the highlight where Up put it, on A.TLE.
  EXPECT_EQ(Pick(ignored, "USER.TLE"), "A.TLE");
}

}  // namespace
}  // namespace shared
