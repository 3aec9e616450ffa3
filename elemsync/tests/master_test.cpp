/*
 * Checks how the header of a master file is counted, how sets are read after it and how they are
 * looked up by satellite number. The tests pass raw bytes to Count or Load, which write them to
 * M.TXT in the scratch directory and read them back through a TextReader. Load counts first,
 * because ReadMasterSets has to be told how many lines to skip, and the lookups then run on the
 * MasterFile it returns.
 */
#include "elemsync/master.hpp"

#include <gtest/gtest.h>

#include "elemsync/tests/test_support.hpp"

namespace elemsync {
namespace {

using testing::Set2;
using testing::Set3;

// ISS (ZARYA) and OSCAR 7 from the kit's sample sets.
const std::string kIss1 = "1 25544U 98067A   26329.13827942  .00005490  00000+0  10559-3 0  9998";
const std::string kIss2 = "2 25544  51.6318 223.5847 0007441  62.8824 297.2922 15.49581740596707";
const std::string kAo1 = "1 07530U 74089B   26328.55633844 -.00000040  00000+0  41371-4 0  9996";
const std::string kAo2 = "2 07530 101.9864 343.4523 0012238 184.2864 327.4930 12.53700728380610";

class MasterTest : public testing::ScratchDirectory {
 protected:
  std::optional<int> Count(const std::string& bytes, int lines_per_set) {
    Put("M.TXT", bytes);
    platform::TextReader reader(files_, "M.TXT");
    return CountHeaderLines(reader, lines_per_set);
  }
  MasterFile Load(const std::string& bytes, int lines_per_set) {
    MasterFile master;
    // Count also leaves M.TXT on disk for the second reader below, which starts again at the first
    // line.
    const std::optional<int> header = Count(bytes, lines_per_set);
    EXPECT_TRUE(header.has_value());
    platform::TextReader reader(files_, "M.TXT");
    // A failed EXPECT_TRUE does not stop the helper, so value_or(0) keeps a missing count from
    // throwing here.
    ReadMasterSets(reader, header.value_or(0), master);
    return master;
  }
  platform::FileSystem files_;
};

TEST_F(MasterTest, HeaderLinesEndBeforeTheFirstSet) {
  const std::string sets3 = Set3("OSCAR 7", kAo1, kAo2) + Set3("ISS", kIss1, kIss2);
  EXPECT_EQ(Count(sets3, 3), 0);
  EXPECT_EQ(Count("Header\r\n\r\n" + sets3, 3), 2);
  EXPECT_EQ(Count(Set2(kAo1, kAo2), 2), 0);
  EXPECT_EQ(Count("Header\r\n" + Set2(kAo1, kAo2), 2), 1);
  // The count is the lines before the first "1 " line, less the name line of a 3-line set: here 0
  // - 1 = -1, and for the header of two lines above 3 - 1 = 2.
  EXPECT_EQ(Count(Set2(kAo1, kAo2), 3), -1);  // a 2-line file read as 3-line: no line to skip
  // "1 " must start the line: "1A" and " 1 " do not count.
  EXPECT_EQ(Count("1A\r\n 1 x\r\n" + sets3, 3), 2);
  // Lines of 10,000 characters and binary bytes in the header are only counted.
  EXPECT_EQ(
      Count(std::string(10000, 'x') + "\r\n" + std::string("\0\xFF\x07\x08", 4) + "\r\n" + sets3,
            3),
      2);
}

TEST_F(MasterTest, NoLineStartingWithOneBlankMeansNoSets) {
  // The binary case does hold "1 ", but not at the start of a line; the last has no blank after
  // its first 1.
  for (const std::string& bytes :
       {std::string(), std::string("\r\n\r\n"), std::string("just a header\r\n"),
        std::string("\x01\x02\x1A 1 ", 6), std::string(10000, '1')}) {
    EXPECT_FALSE(Count(bytes, 3).has_value()) << bytes.size();
  }
}

TEST_F(MasterTest, SetsAreReadPastTheHeaderAndTheirNameLinesDropped) {
  const MasterFile m = Load("Header\r\n\r\n" + Set3("OSCAR 7", kAo1, kAo2) +
                                Set3("ISS", kIss1 + std::string(10000, 'x'), kIss2) + "\r\n\r\n",
                            3);
  EXPECT_EQ(m.header_lines, 2);
  ASSERT_EQ(m.sets.size(), 2u);  // the blank lines at the end make no set
  EXPECT_EQ(m.sets[0].number, "07530");
  EXPECT_EQ(m.sets[0].line1, kAo1);
  EXPECT_EQ(m.sets[1].line1, kIss1);  // cut to 69 characters
  EXPECT_EQ(m.sets[1].line2, kIss2);
}

TEST_F(MasterTest, TruncatedLastSetKeepsWhatThereIs) {
  const MasterFile m = Load(Set2(kAo1, kAo2) + kIss1, 2);
  ASSERT_EQ(m.sets.size(), 2u);
  EXPECT_EQ(m.sets[1].line1, kIss1);
  EXPECT_EQ(m.sets[1].line2, "");
}

// Five-character "Alpha-5" numbers (a letter and four digits, from 100000) sort after 99999.
TEST_F(MasterTest, FindByNumberAsTextAlphaFiveAfterNinetyNineThousand) {
  // Overwrites columns 3-7, the satellite number, in a copy of the line; the check digit is not
  // worked out again.
  auto with_number = [](std::string line, const std::string& number) {
    return line.replace(2, 5, number);
  };
  std::string bytes;
  for (const char* n : {"00005", "25544", "99999", "A0001", "B1234", "Z9999"}) {
    bytes += Set2(with_number(kIss1, n), with_number(kIss2, n));
  }
  // Lands at index 6, behind Z9999, so Find must prefer index 1 to it.
  bytes += Set2(with_number(kAo1, "25544"), kAo2);  // the same number again, later in the file
  const MasterFile m = Load(bytes, 2);
  ASSERT_EQ(m.sets.size(), 7u);
  for (const char* n : {"00005", "25544", "99999", "A0001", "B1234", "Z9999"}) {
    ASSERT_NE(m.Find(n), nullptr) << n;
    EXPECT_EQ(m.Find(n)->number, n);
  }
  EXPECT_EQ(m.Find("25544"), &m.sets[1]);  // the first in file order
  EXPECT_EQ(m.Find("A0002"), nullptr);
  EXPECT_EQ(m.Find(""), nullptr);
  // Gives the lowest number not below the text: A0002 falls between A0001 and B1234, while Z99999
  // sorts after its own prefix Z9999 and so has none.
  EXPECT_EQ(m.FirstNotBelow("A0002")->number, "B1234");
  EXPECT_EQ(m.FirstNotBelow("99999")->number, "99999");
  EXPECT_EQ(m.FirstNotBelow("Z99999"), nullptr);
}

TEST_F(MasterTest, UnsortedMasterStillFindsEverySet) {
  // 25544 stands before 07530 here, so a search relying on file order could miss one.
  const MasterFile m = Load(Set3("ISS", kIss1, kIss2) + Set3("OSCAR 7", kAo1, kAo2), 3);
  ASSERT_NE(m.Find("07530"), nullptr);
  ASSERT_NE(m.Find("25544"), nullptr);
  EXPECT_EQ(m.Find("07530")->line2, kAo2);
}

}  // namespace
}  // namespace elemsync
