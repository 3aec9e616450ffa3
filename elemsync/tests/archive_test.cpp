#include "elemsync/archive.hpp"

#include <gtest/gtest.h>

namespace elemsync {
namespace {

const std::string kIss1 = "1 25544U 98067A   92257.50000000  .00005490  00000+0  10559-3 0  9998";

TEST(ArchiveName, SatPlusEntryPlusDPlusEpochYear) {
  EXPECT_EQ(ArchiveName("25544", kIss1), "SAT25544.D92");
  EXPECT_EQ(ArchiveName("A0001", kIss1), "SATA0001.D92");
  EXPECT_EQ(ArchiveName(" 7530", kIss1), "SAT 7530.D92");  // blank-padded numbers of old sets
  EXPECT_EQ(ArchiveName("123", kIss1), "SAT123.D92");
}

TEST(ArchiveName, NothingButAPlainNameOfTheDataDirectory) {
  std::string odd_year = kIss1;
  odd_year.replace(18, 2, "/.");
  for (const auto& [entry, line1] :
       std::vector<std::pair<std::string, std::string>>{{"..\\..", kIss1},
                                                        {"../x", kIss1},
                                                        {"a:b", kIss1},
                                                        {"", kIss1},
                                                        {"25544", odd_year},
                                                        {"25544", "1 25544"}}) {
    EXPECT_FALSE(ArchiveName(entry, line1).has_value()) << entry << " " << line1;
  }
}

TEST(AppendedArchive, OldBytesThenTheTwoLines) {
  EXPECT_EQ(AppendedArchive("", "L1", "L2"), "L1\r\nL2\r\n");
  EXPECT_EQ(AppendedArchive("A1\r\nA2\r\n", "L1", "L2"), "A1\r\nA2\r\nL1\r\nL2\r\n");
  EXPECT_EQ(AppendedArchive("A1\nA2\n", "L1", "L2"), "A1\nA2\nL1\r\nL2\r\n");
  // A last line without its line end gets one, so the new set starts a line of its own.
  EXPECT_EQ(AppendedArchive("A1\r\nA2", "L1", "L2"), "A1\r\nA2\r\nL1\r\nL2\r\n");
  // The DOS end-of-file mark would hide what follows it from every reader.
  EXPECT_EQ(AppendedArchive("A1\r\nA2\r\n\x1A\x1A", "L1", "L2"), "A1\r\nA2\r\nL1\r\nL2\r\n");
}

}  // namespace
}  // namespace elemsync
