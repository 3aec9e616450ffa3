/*
 * Pins the six-byte record format from three sides: the exact bytes that encoding and decoding
 * exchange, the same records passed through a file on disk, and the summary that counts records
 * and reports problems. The tests share no state; each builds its own records, and expected values
 * follow from the code, latitude and longitude order of a record.
 */
#include "tools/mapdata/map_record.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tools/mapdata/map_summary.hpp"

namespace mapdata {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(MapRecord, SixBytesLittleEndianSigned) {
  const MapRecord records[] = {{6, -1, 10800}, {1, 2387, -5045}};
  // 10800 = 0x2A30; 2387 = 0x0953; -5045 = 0x10000 - 5045 = 0xEC4B.
  EXPECT_THAT(EncodeRecords(records), ElementsAre(0x06, 0x00, 0xFF, 0xFF, 0x30, 0x2A,  //
                                                  0x01, 0x00, 0x53, 0x09, 0x4B, 0xEC));
  // One whole record plus three spare bytes: decoding must stop at the last full six bytes and
  // report the remainder through `trailing`.
  const std::vector<uint8_t> bytes{0x06, 0x00, 0xFF, 0xFF, 0x30, 0x2A, 0x01, 0x80, 0x00};
  size_t trailing = 0;
  EXPECT_THAT(DecodeRecords(bytes, &trailing), ElementsAre(MapRecord{6, -1, 10800}));
  EXPECT_EQ(trailing, 3u);
}

TEST(MapRecord, FileRoundTripAndErrors) {
  // The process id keeps test processes running at the same time from overwriting each other's
  // file.
  const std::string path =
      ::testing::TempDir() + "/map_record_test_" + std::to_string(getpid()) + ".WDB";
  const MapRecord records[] = {{6, 600, -8400}, {1, 4500, -2400}};
  WriteMapFile(path, records);
  EXPECT_EQ(std::filesystem::file_size(path), 12u);
  // Starts at 1 so that the later check for 0 proves the decoder stores the count even when
  // nothing is left over.
  size_t trailing = 1;
  EXPECT_THAT(DecodeRecords(ReadFileBytes(path), &trailing), ElementsAre(records[0], records[1]));
  EXPECT_EQ(trailing, 0u);
  // Also sets up the next check, which needs this path to be missing.
  std::filesystem::remove(path);

  try {
    ReadFileBytes(path);
    ADD_FAILURE() << "read a missing file";
  } catch (const MapDataError& e) {
    EXPECT_THAT(e.what(), HasSubstr("cannot read " + path + ": No such file or directory"));
  }
  try {
    WriteMapFile(path + ".missing/X.WDB", records);
    ADD_FAILURE() << "wrote into a missing directory";
  } catch (const MapDataError& e) {
    EXPECT_THAT(e.what(), HasSubstr("cannot write"));
  }
}

TEST(MapSummary, CountsAndProblems) {
  // Codes 6 and 7 start lines, 1 and 5 continue them. The coordinates sit exactly on the limits,
  // 90 x 60 = 5400 and 180 x 60 = 10800, which must still count as sound.
  const MapRecord sound[] = {
      {6, 600, -8400}, {1, 610, -8390}, {0, 9999, 9999}, {7, -5400, 10800}, {5, 5400, -10800}};
  const MapSummary s = Summarise(sound);
  EXPECT_EQ(s.records, 5u);
  EXPECT_EQ(s.lines, 2u);
  EXPECT_EQ(s.continuations, 2u);
  EXPECT_EQ(s.skipped, 1u);  // code 0: skipped by the viewer, and its coordinates do not count
  // The code range does include the skipped record, unlike the coordinate ranges.
  EXPECT_EQ(s.min_code, 0);
  EXPECT_EQ(s.max_code, 7);
  EXPECT_EQ(s.min_lat_min, -5400);
  EXPECT_EQ(s.max_lat_min, 5400);
  EXPECT_EQ(s.min_lon_min, -10800);
  EXPECT_EQ(s.max_lon_min, 10800);
  EXPECT_TRUE(s.problems.empty());
  EXPECT_EQ(DescribeSummary("X.WDB", s),
            "X.WDB: 5 records (30 bytes), 2 lines, codes 0..7, 1 skipped, latitude -90.00..90.00, "
            "longitude -180.00..180.00 (degrees)\n");

  // Code -1 begins no line, so record 2 has nothing to continue; 5401 and -10801 are one minute
  // past the limits. The 4 passed below is the trailing byte count, giving 4 x 6 + 4 = 28 bytes.
  const MapRecord broken[] = {{-1, 0, 0}, {1, 600, -8400}, {6, 5401, 0}, {1, 0, -10801}};
  const MapSummary b = Summarise(broken, 4);
  ASSERT_EQ(b.problems.size(), 4u);
  EXPECT_EQ(b.problems[0], "record 2 continues a line that never started");
  EXPECT_THAT(b.problems[1], HasSubstr("record 3: latitude 5401'"));
  EXPECT_THAT(b.problems[2], HasSubstr("record 4: latitude 0', longitude -10801'"));
  EXPECT_EQ(b.problems[3], "the file ends in 4 bytes that are no whole record");
  EXPECT_THAT(DescribeSummary("Y.WDB", b), HasSubstr("4 records (28 bytes)"));
  EXPECT_THAT(DescribeSummary("Y.WDB", b), HasSubstr("\n  problem: record 2 continues"));
}

}  // namespace
}  // namespace mapdata
