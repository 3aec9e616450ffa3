#include "elemsync/config.hpp"

#include <gtest/gtest.h>

#include "elemsync/tests/test_support.hpp"

namespace elemsync {
namespace {

TEST(MasterPathRule, Examples) {
  struct Case {
    const char* line3;
    const char* drive;
    const char* directory;
    const char* name;
    const char* path;
  };
  const Case cases[] = {
      // A full path is used unchanged; its last part is the name.
      {"C:\\ORBIT\\MASTER.TXT", "D:", "\\DATA\\", "MASTER.TXT", "C:\\ORBIT\\MASTER.TXT"},
      // A bare name lies in the data directory, the drive prefix in front.
      {"MASTER.TXT", "C:", "\\DATA\\", "MASTER.TXT", "C:\\DATA\\MASTER.TXT"},
      {"MASTER.TXT", "", "", "MASTER.TXT", "MASTER.TXT"},
      // A directory without a drive gets the drive prefix, not the data directory.
      {"\\ORBIT\\MASTER.TXT", "C:", "\\DATA\\", "MASTER.TXT", "C:\\ORBIT\\MASTER.TXT"},
      {"ORBIT\\NEW\\MASTER.TXT", "", "DATA\\", "MASTER.TXT", "ORBIT\\NEW\\MASTER.TXT"},
      // A drive of its own: that drive's current directory.
      {"E:MASTER.TXT", "C:", "\\DATA\\", "MASTER.TXT", "E:MASTER.TXT"},
      // Host paths with slashes are paths too.
      {"/srv/tle/master.txt", "", "DATA\\", "master.txt", "/srv/tle/master.txt"},
  };
  for (const Case& c : cases) {
    const MasterLocation where = LocateMaster(c.line3, c.drive, c.directory);
    EXPECT_EQ(where.name, c.name) << c.line3;
    EXPECT_EQ(where.path, c.path) << c.line3;
  }
}

class ReadConfigTest : public testing::ScratchDirectory {
 protected:
  Config Read(const std::string& text) {
    Put("ELEMSYNC.CFG", text);
    platform::TextReader reader(files_, "ELEMSYNC.CFG");
    return ReadConfig(reader);
  }
  platform::FileSystem files_;
};

TEST_F(ReadConfigTest, EightLinesWithRemarks) {
  const Config c = Read(
      "C: drive\r\n"
      "\\ORBIT\\DATA data directory\r\n"
      "MASTER.TXT the master\r\n"
      "250 ms\r\n"
      "y ask before a replacement\r\n"
      "N\r\n"
      "Yes\r\n"
      "2 lines per set\r\n");
  EXPECT_EQ(c.drive_prefix, "C:");
  EXPECT_EQ(c.data_directory, "\\ORBIT\\DATA\\");  // the final backslash added
  EXPECT_EQ(c.DataPrefix(), "C:\\ORBIT\\DATA\\");
  EXPECT_EQ(c.master.name, "MASTER.TXT");
  EXPECT_EQ(c.master.path, "C:\\ORBIT\\DATA\\MASTER.TXT");
  EXPECT_EQ(c.pause_ms, 250);
  EXPECT_TRUE(c.ask_replace);
  EXPECT_FALSE(c.ask_delete_unchanged);
  EXPECT_TRUE(c.ask_delete_missing);
  EXPECT_EQ(c.master_lines_per_set, 2);
}

TEST_F(ReadConfigTest, LinesPerSetOtherThanTwoOrThreeMeansThree) {
  for (const char* value : {"2", "3", "0", "4", "-2", "32767"}) {
    const Config c =
        Read(std::string(" \r\nDATA\\\r\nM.TXT\r\n0\r\nN\r\nN\r\nN\r\n") + value + "\r\n");
    EXPECT_EQ(c.master_lines_per_set, std::string(value) == "2" ? 2 : 3) << value;
  }
}

TEST_F(ReadConfigTest, EmptyAndShortFiles) {
  const Config c = Read("");
  EXPECT_EQ(c.DataPrefix(), "");
  EXPECT_EQ(c.pause_ms, 0);
  EXPECT_FALSE(c.ask_replace);
  EXPECT_EQ(c.master_lines_per_set, 3);
  // A line that starts with a blank holds no value: the current directory.
  EXPECT_EQ(Read("  remark\r\n  remark\r\nM.TXT\r\n").DataPrefix(), "");
  EXPECT_EQ(Read("\r\n\r\nM.TXT\r\n-5\r\n").pause_ms, 0);  // a negative pause is none
}

TEST_F(ReadConfigTest, ANumberLineThatIsNoNumberIsError106) {
  for (const char* text : {"\r\nDATA\\\r\nM.TXT\r\nfast\r\n", "\r\nDATA\\\r\nM.TXT\r\n99999\r\n",
                           "\r\nDATA\\\r\nM.TXT\r\n0\r\nN\r\nN\r\nN\r\nthree\r\n"}) {
    try {
      Read(text);
      ADD_FAILURE() << text;
    } catch (const platform::IoError& e) {
      EXPECT_EQ(e.code(), 106);
      EXPECT_EQ(e.path(), "ELEMSYNC.CFG");
    }
  }
}

}  // namespace
}  // namespace elemsync
