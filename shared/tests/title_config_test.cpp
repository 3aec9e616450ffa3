/*
 * Runs the title screen and path configuration against files written into a scratch directory,
 * which is the current directory for the life of each test, so plain names such as ORBWATCH.CFG
 * are found there. The header tests read the result back from the console, and the configuration
 * tests compare the fields of PathConfig. Most configurations start with stale values, so a field
 * left alone cannot pass for one that was set to empty.
 */
#include "shared/title_config.hpp"

#include <gtest/gtest.h>

#include "shared/tests/screen_test_support.hpp"

namespace shared {
namespace {

using testing::FillScreen;
using testing::Rig;

class TitleConfigTest : public testing::ScratchDirectory {};

TEST_F(TitleConfigTest, WithoutFilesTheScreenIsBlankAndTheValuesEmpty) {
  Rig r("");
  FillScreen(r.console(), '#');
  // With a small window active, a clear that did not first go back to the full screen would leave
  // # characters outside it.
  r.console().Window(10, 10, 20, 20);
  PathConfig config{"A:", "\\OLD\\", "B:", "\\OUT\\"};
  ShowHeaderAndReadConfig(r.screen, "ORBWATCH", config);
  EXPECT_EQ(r.console().TextDump(), platform::Console().TextDump());  // all blank
  EXPECT_EQ(config.InputPrefix(), "");
  EXPECT_EQ(config.OutputPrefix(), "");
  EXPECT_TRUE(r.waits.empty());  // no key is awaited
}

TEST_F(TitleConfigTest, HeaderShowsItsFirst22Lines) {
  std::string header;
  // Thirty lines exceed the limit of 22, so row 23 must stay blank with the cursor waiting on it.
  for (int i = 1; i <= 30; ++i) header += "Title line " + std::to_string(i) + "\r\n";
  Touch("ORBWATCH.HDR", header);
  Rig r("");
  PathConfig config;
  ShowHeaderAndReadConfig(r.screen, "ORBWATCH", config);
  EXPECT_EQ(r.Text(1, 1, 13), "Title line 1 ");
  EXPECT_EQ(r.Text(1, 22, 14), "Title line 22 ");
  EXPECT_EQ(r.Text(1, 23, 80), std::string(80, ' '));
  EXPECT_EQ(r.console().CursorRow(), 23);
}

TEST_F(TitleConfigTest, HeaderLinesAreShownAsTheyStand) {
  // A box in code page 437, and the same box written by a UTF-8 editor.
  Touch("ORBWATCH.HDR", "\xC9\xCD\xCD\xBB  ORBWATCH\r\n\xC8\xCD\xCD\xBC\r\nab\tcd\r\n");
  // The UTF-8 bytes C3 A9 stand for one letter, which is the single byte 82 in code page 437; the
  // box characters shrink from three bytes to one in the same way.
  Touch("OTHER.HDR", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97 caf\xC3\xA9\n");
  Rig r("");
  PathConfig config;
  ShowHeaderAndReadConfig(r.screen, "ORBWATCH", config);
  EXPECT_EQ(r.Text(1, 1, 14), "\xC9\xCD\xCD\xBB  ORBWATCH");
  EXPECT_EQ(r.Text(1, 2, 4), "\xC8\xCD\xCD\xBC");
  // Two letters stand before the tab, so six blanks bring the c to column 9.
  EXPECT_EQ(r.Text(1, 3, 11), "ab      cd ");  // a tab stops at every eighth column
  ShowHeaderAndReadConfig(r.screen, "OTHER", config);
  EXPECT_EQ(r.Text(1, 1, 8), "\xC9\xCD\xBB caf\x82");
  EXPECT_EQ(r.Text(1, 2, 4), "    ");  // the screen was cleared first
}

struct ConfigCase {
  const char* name;
  const char* file;
  PathConfig expected;
  friend void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }
};

// Combines the scratch directory fixture with the parameter, so each case writes its own
// ORBWATCH.CFG into a fresh directory.
class ConfigLines : public TitleConfigTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(ConfigLines, GiveDrivesAndDirectories) {
  Touch("ORBWATCH.CFG", GetParam().file);
  Rig r("");
  PathConfig config{"Z:", "\\STALE\\", "Z:", "\\STALE\\"};
  ShowHeaderAndReadConfig(r.screen, "ORBWATCH", config);
  const PathConfig& want = GetParam().expected;
  EXPECT_EQ(config.input_drive, want.input_drive);
  EXPECT_EQ(config.input_directory, want.input_directory);
  EXPECT_EQ(config.output_drive, want.output_drive);
  EXPECT_EQ(config.output_directory, want.output_directory);
}

// A missing line gives an empty value, not the stale one. A final slash of either kind is kept as
// it stands, so /home/obs/tle/ is unchanged while a bare "out" gains a backslash. The third
// argument names each case after its name field, which therefore has to be unique and a valid test
// name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigLines,
    ::testing::Values(
        ConfigCase{"LowerCaseDrive",
                   "c\r\n\\ORBIT\r\nd\r\n\\OUT\\\r\n",
                   {"C:", "\\ORBIT\\", "D:", "\\OUT\\"}},
        ConfigCase{"OnlyTheFirstCharacterOfADriveCounts",
                   "C:\\DATA\r\n\r\nE: output\r\n\r\n",
                   {"C:", "", "E:", ""}},
        ConfigCase{"DigitGivesNoDrive", "1\r\nTLE\r\n\r\nOUT\r\n", {"", "TLE\\", "", "OUT\\"}},
        ConfigCase{"RemarkAfterTheDirectory",
                   "\r\n\\ORBIT\\ input files here\r\n\r\n\\ORBIT\\OUT\\\tremark\r\n",
                   {"", "\\ORBIT\\", "", "\\ORBIT\\OUT\\"}},
        ConfigCase{"FewerThanFourLines", "A\r\n\\SETS\r\n", {"A:", "\\SETS\\", "", ""}},
        ConfigCase{"EmptyFile", "", {"", "", "", ""}},
        ConfigCase{"LineStartingWithABlankHoldsNoDirectory",
                   "C\r\n  remark only\r\nC\r\n \\X\r\n",
                   {"C:", "", "C:", ""}},
        ConfigCase{"HostDirectoryWithSlashes",
                   "\n/home/obs/tle/\n\nout\n",
                   {"", "/home/obs/tle/", "", "out\\"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TitleConfigTest, PrefixesJoinDriveAndDirectory) {
  Touch("ORBWATCH.CFG", "c   input drive\r\n\\ORBIT\r\nd\r\n\\ORBIT\\OUT  output\r\n");
  Rig r("");
  PathConfig config;
  ShowHeaderAndReadConfig(r.screen, "ORBWATCH", config);
  EXPECT_EQ(config.InputPrefix(), "C:\\ORBIT\\");
  EXPECT_EQ(config.OutputPrefix(), "D:\\ORBIT\\OUT\\");
}

TEST(ConfigValues, LineConvention) {
  EXPECT_EQ(ConfigValue("MASTER.TLE  the master file"), "MASTER.TLE");
  EXPECT_EQ(ConfigValue("500\tpause"), "500");
  EXPECT_EQ(ConfigValue(""), "");
  EXPECT_EQ(DriveValue("z"), "Z:");
  EXPECT_EQ(DriveValue("\\"), "");
  // A lone backslash already ends in a separator, so no second one is added.
  EXPECT_EQ(DirectoryValue("\\"), "\\");
}

}  // namespace
}  // namespace shared
