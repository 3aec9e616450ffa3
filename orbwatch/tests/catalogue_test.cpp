// LoadCatalogue: the 250-set limit, the 22/69-character cuts, the forms of element files (3-line,
// 2-line, "0 NAME", blank lines), damaged sets and stray lines left out and noted, empty files
// and the real sample files.
#include "orbwatch/catalogue.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.hpp"

namespace orbwatch {
namespace {

// Gives each test a directory of its own and one catalogue. Loads within a test share that
// catalogue, so a later load also shows whether the results of the earlier one were replaced.
class CatalogueFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time in separate processes
    // out of each other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("orbwatch_catalogue_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void Write(const std::string& name, const std::string& bytes) {
    // Binary mode keeps the CR and LF bytes exactly as the test gives them. The temporary stream
    // closes at the end of the statement, so the file is complete before Load opens it.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  int16_t Load(const std::string& name) {
    // The directory and the name are passed apart, so the directory has to end in a slash.
    return LoadCatalogue(platform::FileSystem{}, dir_.string() + "/", name, catalogue_);
  }

  std::filesystem::path dir_;
  Catalogue catalogue_;
};

// A whole three-line set with CR LF ends, numbered so that a test can tell which set landed where:
// k = 1 gives "SAT 10001", "1 10001U line one" and "2 10001 line two".
std::string SetText(int k) {
  const std::string n = std::to_string(10000 + k);
  return "SAT " + n + "\r\n1 " + n + "U line one\r\n2 " + n + " line two\r\n";
}

TEST_F(CatalogueFileTest, ReadsAtMost250Sets) {
  std::string text;
  // One set more than the limit, so that exactly one is counted as left out.
  for (int k = 1; k <= 251; ++k) text += SetText(k);
  Write("MANY.TLE", text);
  EXPECT_EQ(Load("MANY.TLE"), 250);
  EXPECT_EQ(catalogue_.SetCount, 250);
  EXPECT_EQ(catalogue_.SatName[1], "SAT 10001");
  // Catalogue entries count from 1, so index 250 is the last set kept.
  EXPECT_EQ(catalogue_.Line1[250], "1 10250U line one");
  EXPECT_EQ(catalogue_.Line2[250], "2 10250 line two");
  EXPECT_EQ(catalogue_.beyond_limit, 1);
  EXPECT_TRUE(catalogue_.problems.empty());
  EXPECT_EQ(BeyondLimitText(1), "1 set beyond the first 250 left out");
  EXPECT_EQ(BeyondLimitText(52), "52 sets beyond the first 250 left out");

  // A second load into the same catalogue: 302 - 250 = 52 shows that the count starts afresh and
  // does not add to the 1 from before.
  text.clear();
  for (int k = 1; k <= 302; ++k) text += SetText(k);
  Write("MORE.TLE", text);
  EXPECT_EQ(Load("MORE.TLE"), 250);
  EXPECT_EQ(catalogue_.beyond_limit, 52);
  // A file within the limit has to bring the count back to 0.
  Write("FEW.TLE", SetText(1));
  EXPECT_EQ(Load("FEW.TLE"), 1);
  EXPECT_EQ(catalogue_.beyond_limit, 0);
}

TEST_F(CatalogueFileTest, CutsNamesAt22AndLinesAt69Characters) {
  const std::string name(30, 'N');
  // 2 + 67 characters make the 69 that are kept; the three letters after them must be dropped.
  const std::string line1 = "1 " + std::string(67, 'a') + "XYZ";
  const std::string line2 = "2 " + std::string(67, 'b') + "UVW";
  // The short set behind the long one would be misread if the tail of a cut line were taken for a
  // line of its own.
  Write("LONG.TLE", name + "\r\n" + line1 + "\r\n" + line2 + "\r\n" + SetText(2));
  ASSERT_EQ(Load("LONG.TLE"), 2);
  EXPECT_EQ(catalogue_.SatName[1], std::string(22, 'N'));
  EXPECT_EQ(catalogue_.Line1[1], line1.substr(0, 69));
  EXPECT_EQ(catalogue_.Line2[1], line2.substr(0, 69));
  EXPECT_EQ(catalogue_.SatName[2], "SAT 10002");  // the rest of each long line was skipped
}

// Sets are found by their lines: a set that lost a line is left out, and noted, and the sets after
// it are read as if it were whole.
TEST_F(CatalogueFileTest, LeavesOutSetsThatLostALineAndNotesThem) {
  // Sets 2 and 4 lack their second line, one in the middle and one at the end of the file, where
  // the last line has no line end either.
  Write("CUT.TLE", SetText(1) + "SAT 2\r\n1 10002U only line one\r\n" + SetText(3) +
                       "SAT 4\r\n1 10004U cut in the last line");
  ASSERT_EQ(Load("CUT.TLE"), 2);
  // The third set moves up into entry 2, so the catalogue has no gap where a set was left out.
  EXPECT_EQ(catalogue_.SatName[2], "SAT 10003");
  EXPECT_EQ(catalogue_.Line1[2], "1 10003U line one");
  EXPECT_EQ(catalogue_.Line2[2], "2 10003 line two");
  EXPECT_EQ(catalogue_.Line1[3], "");
  ASSERT_EQ(catalogue_.problems.size(), 2u);
  EXPECT_EQ(shared::ProblemText(catalogue_.problems[0]), "line 5: line 2 missing (SAT 2)");
  EXPECT_EQ(shared::ProblemText(catalogue_.problems[1]), "line 10: line 2 missing (SAT 4)");
}

TEST_F(CatalogueFileTest, EmptyFileGivesNoSets) {
  Write("EMPTY.TLE", "");
  // Stale text put in by hand, so the checks below fail unless loading clears entries the file
  // does not fill.
  catalogue_.Line1[1] = "left over from an earlier load";
  ASSERT_EQ(Load("EMPTY.TLE"), 0);
  EXPECT_EQ(catalogue_.SatName[1], "");
  EXPECT_EQ(catalogue_.Line1[1], "");
  EXPECT_EQ(catalogue_.Line2[1], "");
  EXPECT_TRUE(catalogue_.problems.empty());
}

// Blank lines at the end (and anywhere) make no set: no phantom satellite, no empty file.
TEST_F(CatalogueFileTest, BlankLinesAnywhereMakeNoSet) {
  Write("TRAIL.TLE", SetText(1) + "\r\n\r\n");
  ASSERT_EQ(Load("TRAIL.TLE"), 1);
  EXPECT_EQ(catalogue_.Line1[2], "");
  EXPECT_EQ(catalogue_.Line2[2], "");
  // Covers an empty first line, lines of blanks or a tab between and after sets, and blanks at the
  // end without a line end.
  Write("GAPS.TLE", "\r\n" + SetText(1) + "   \r\n\r\n" + SetText(2) + "\t\r\n  ");
  ASSERT_EQ(Load("GAPS.TLE"), 2);
  EXPECT_EQ(catalogue_.SatName[2], "SAT 10002");
  EXPECT_TRUE(catalogue_.problems.empty());
}

// Files served without name lines, or with "0 NAME" name lines.
TEST_F(CatalogueFileTest, TwoLineFilesAndZeroNameLines) {
  Write("TWO.TLE", "1 25544U two-line\r\n2 25544 set\r\n1 07530U and\r\n2 07530 another\r\n");
  ASSERT_EQ(Load("TWO.TLE"), 2);
  EXPECT_EQ(catalogue_.SatName[1], "25544");
  EXPECT_EQ(catalogue_.Line1[1], "1 25544U two-line");
  EXPECT_EQ(catalogue_.SatName[2], "07530");
  EXPECT_EQ(catalogue_.Line2[2], "2 07530 another");
  Write("ZERO.TLE",
        "0 ISS (ZARYA)\n1 25544U\n2 25544\n0 A NAME OF MORE THAN 22 CHARACTERS\n1 x\n2 y\n");
  ASSERT_EQ(Load("ZERO.TLE"), 2);
  EXPECT_EQ(catalogue_.SatName[1], "ISS (ZARYA)");
  // The "0 " goes before the cut to 22 characters; cut first, the name would keep only 20 of its
  // own.
  EXPECT_EQ(catalogue_.SatName[2], "A NAME OF MORE THAN 22");
  EXPECT_EQ(catalogue_.Line1[2], "1 x");
}

TEST_F(CatalogueFileTest, AcceptsLineFeedOnlyFilesAndKeepsSelections) {
  Write("LF.TLE", "A\n1 x\n2 y\nB\n1 z\n2 w\n");
  // Set before the load, because loading leaves the selections alone. A caller that changes files
  // has to clear them itself, as ChooseElementFile does.
  catalogue_.Selected[2] = true;
  ASSERT_EQ(Load("LF.TLE"), 2);
  EXPECT_EQ(catalogue_.Line2[2], "2 w");
  EXPECT_TRUE(catalogue_.Selected[2]);
}

TEST_F(CatalogueFileTest, MissingFileIsAnIoError) {
  try {
    Load("NONE.TLE");
    // Reached only when Load returns normally; an exception of another type also fails the test.
    FAIL() << "no error";
  } catch (const platform::IoError& e) {
    EXPECT_EQ(e.code(), platform::io::kFileNotFound);
  }
}

// A file of the real element sets (shared/tests/data).
Catalogue LoadDataFile(const std::string& name) {
  Catalogue c;
  // The path starts from the source directory, so the test does not depend on where it is run.
  LoadCatalogue(platform::FileSystem{}, std::string(ORBKIT_SOURCE_DIR) + "/shared/tests/data/",
                name, c);
  return c;
}

TEST(CatalogueDataTest, LoadsTheSampleFiles) {
  // The counts belong to the data files: a set added to or removed from one of them has to be
  // matched here.
  const struct {
    const char* file;
    int sets;
  } kFiles[] = {
      {"str3.tle", 2}, {"amateur.tle", 40}, {"weather.tle", 36}, {"geo.tle", 40}, {"misc.tle", 40}};
  for (const auto& f : kFiles) {
    const Catalogue c = LoadDataFile(f.file);
    EXPECT_EQ(c.SetCount, f.sets) << f.file;
    for (int i = 1; i <= c.SetCount; ++i) {
      EXPECT_LE(c.SatName[i].size(), 22u) << f.file << " set " << i;
      // Real first lines fill all 69 columns, so a shorter one would mean that characters were
      // lost in reading.
      EXPECT_EQ(c.Line1[i].size(), 69u) << f.file << " set " << i;
      EXPECT_EQ(c.Line2[i].substr(0, 2), "2 ") << f.file << " set " << i;
    }
  }
  const Catalogue str3 = LoadDataFile("str3.tle");
  EXPECT_EQ(str3.SatName[1], "SDP4 TEST");
  EXPECT_EQ(str3.Line1[2].substr(2, 5), "88888");
  // Published names are padded to 24 characters; 22 are kept.
  EXPECT_EQ(LoadDataFile("amateur.tle").SatName[1], "OSCAR 7 (AO-7)        ");
}

}  // namespace
}  // namespace orbwatch
