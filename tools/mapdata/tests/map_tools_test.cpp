/*
 * Runs both command-line tools in-process, with string streams in place of the standard ones, and
 * checks exit codes, exact output text and the files written. The fixture gives each test a
 * scratch directory: Put writes inputs there, Convert and Dump run a tool, and Records reads a
 * resulting map file back. The output streams are shared but emptied before each run, so a check
 * must come before the next Convert or Dump call.
 */
#include "tools/mapdata/map_tools.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/testing/scratch_directory.hpp"
#include "tools/mapdata/map_record.hpp"

namespace mapdata {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class MapToolsTest : public ::testing::Test {
 protected:
  std::string Put(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return (dir_ / name).string();
  }
  std::vector<MapRecord> Records(const std::string& name) {
    // The null pointer means that leftover bytes go unreported here; tests that care about them
    // look at the summary instead.
    return DecodeRecords(ReadFileBytes((dir_ / name).string()), nullptr);
  }
  int Convert(const std::vector<std::string>& args, const std::string& input = {}) {
    std::istringstream in(input);
    out_.str("");
    err_.str("");
    return RunConvert(args, in, out_, err_);
  }
  int Dump(const std::vector<std::string>& args) {
    out_.str("");
    err_.str("");
    return RunDump(args, out_, err_);
  }
  const platform::testing::ScratchDirectory scratch_{"map_tools_test"};
  // Initialised from scratch_, so it must stay declared after it: members are set up in
  // declaration order.
  const fs::path dir_ = scratch_.path();
  std::ostringstream out_, err_;
};

TEST_F(MapToolsTest, ConvertJoinsDumpsAndLeavesOutRemovedLines) {
  // Three shorelines; the big one also appears in the "continents" dump.
  const std::string all = Put("all.txt", "> a\n1 1\n2 2\n> b\n3 3\n> c\n4 4\n5 5\n");
  const std::string lakes = Put("lakes.txt", "> d\n6 6\n");
  const std::string big = Put("big.txt", "> a\n1 1\n2 2\n");
  const std::string out = (dir_ / "ISLAND.WDB").string();
  ASSERT_EQ(Convert({"-o", out, "-x", big, all, lakes}), 0) << err_.str();
  // Line a is gone and the rest keep the order of the dumps. Degrees become minutes, 3 x 60 = 180,
  // and each lone point is a line start with code 6.
  EXPECT_THAT(Records("ISLAND.WDB"), ElementsAre(MapRecord{6, 180, 180}, MapRecord{6, 240, 240},
                                                 MapRecord{1, 300, 300}, MapRecord{6, 360, 360}));
  EXPECT_EQ(out_.str(),
            "ISLAND.WDB: 4 records (24 bytes), 3 lines, codes 1..6, latitude 3.00..6.00, "
            "longitude 3.00..6.00 (degrees)\n");

  // An empty dump (no state borders outside the Americas) gives an empty map file.
  ASSERT_EQ(Convert({"-o", out, Put("empty.txt", "")}), 0) << err_.str();
  // The same path held 24 bytes after the run above, so this also shows that old contents are
  // replaced. With no records the summary leaves out the code and coordinate ranges.
  EXPECT_EQ(fs::file_size(out), 0u);
  EXPECT_EQ(out_.str(), "ISLAND.WDB: 0 records (0 bytes), 0 lines\n");

  // Standard input when no dump is named.
  ASSERT_EQ(Convert({"-o", out}, "> x\n-0.5 0.25\n"), 0) << err_.str();
  // Dumps put longitude first and records latitude first: 0.25 x 60 = 15, then -0.5 x 60 = -30.
  EXPECT_THAT(Records("ISLAND.WDB"), ElementsAre(MapRecord{6, 15, -30}));
}

TEST_F(MapToolsTest, ConvertErrors) {
  const std::string out = (dir_ / "OUT.WDB").string();
  EXPECT_EQ(Convert({"in.txt"}), kExitUsage);
  EXPECT_THAT(err_.str(), HasSubstr("wdbconvert: no output file (-o OUT)\nusage: wdbconvert"));
  EXPECT_EQ(Convert({"-o"}), kExitUsage);
  EXPECT_THAT(err_.str(), HasSubstr("-o needs a value"));
  EXPECT_EQ(Convert({"-o", out, "-q"}), kExitUsage);
  EXPECT_EQ(err_.str(),
            "wdbconvert: unknown option '-q'\nTry 'wdbconvert --help' for more information.\n");

  // From here the command line is well formed and the input is at fault, so the exit code changes
  // from 2 to 1.
  EXPECT_EQ(Convert({"-o", out, (dir_ / "missing.txt").string()}), kExitProblem);
  EXPECT_THAT(err_.str(), HasSubstr("cannot read"));
  const std::string bad = Put("bad.txt", "> a\n1 2\n1 95\n");
  EXPECT_EQ(Convert({"-o", out, bad}), kExitProblem);
  EXPECT_EQ(err_.str(),
            "wdbconvert: " + bad + " line 3: the latitude lies beyond the poles (\"1 95\")\n");
  EXPECT_FALSE(fs::exists(out));  // nothing written from a bad dump
}

TEST_F(MapToolsTest, DumpListsRecordsAndFlagsBrokenFiles) {
  const MapRecord records[] = {{6, 2387, -5045}, {1, 2400, -5070}};
  WriteMapFile((dir_ / "A.WDB").string(), records);
  const std::string a = (dir_ / "A.WDB").string();
  ASSERT_EQ(Dump({"--records", a}), 0) << err_.str();
  // The listing numbers records from 1 and shows degrees to six places, -5045 / 60 = -84.083333,
  // where the summary rounds to two.
  EXPECT_EQ(out_.str(),
            a + ": 2 records (12 bytes), 1 lines, codes 1..6, latitude 39.78..40.00, longitude "
                "-84.50..-84.08 (degrees)\n"
                "       1      6   2387  -5045   39.783333  -84.083333\n"
                "       2      1   2400  -5070   40.000000  -84.500000\n");
  ASSERT_EQ(Dump({"--gmt", a}), 0);
  // GMT order, longitude before latitude, with the bare file name as segment header and no summary
  // mixed into the table.
  EXPECT_EQ(out_.str(), "> A.WDB\n-84.083333\t39.783333\n-84.500000\t40.000000\n");

  // A cut-off record and a latitude past the pole: reported, exit code 1; the other file still
  // gets its summary.
  const std::string b = Put("B.WDB", std::string("\x06\x00\x19\x15\x00\x00\x01", 7));
  // The bytes 19 15 are 0x1519 = 5401, one minute past the pole, and the seventh byte is left
  // over. The broken file comes first, so the last check below proves that the run goes on after a
  // problem.
  EXPECT_EQ(Dump({b, a}), kExitProblem);
  EXPECT_THAT(out_.str(), HasSubstr("B.WDB: 1 records (7 bytes)"));
  EXPECT_THAT(out_.str(), HasSubstr("problem: record 1: latitude 5401'"));
  EXPECT_THAT(out_.str(), HasSubstr("problem: the file ends in 1 bytes"));
  EXPECT_THAT(out_.str(), HasSubstr("A.WDB: 2 records"));

  EXPECT_EQ(Dump({(dir_ / "NONE.WDB").string()}), kExitProblem);
  EXPECT_THAT(err_.str(), HasSubstr("wdbdump: cannot read"));
  EXPECT_EQ(Dump({}), kExitUsage);
  EXPECT_THAT(err_.str(), HasSubstr("usage: wdbdump"));
}

}  // namespace
}  // namespace mapdata
