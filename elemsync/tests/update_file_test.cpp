// UpdateFile on its own: what each branch leaves on the screen and in the files.
#include "elemsync/update_file.hpp"

#include <gtest/gtest.h>

#include "elemsync/tests/fixture_sets.hpp"
#include "elemsync/tests/test_support.hpp"
#include "elemsync/title.hpp"

namespace elemsync {
namespace {

using namespace testing;

TEST(BackupName, TheExtensionBecomesBak) {
  EXPECT_EQ(BackupName("NAME.TLE"), "NAME.BAK");
  EXPECT_EQ(BackupName("amateur.tle"), "amateur.bak");
  // Only the last extension: two files that share a first part keep backups of their own.
  EXPECT_EQ(BackupName("my.cubesats.TLE"), "my.cubesats.BAK");
  EXPECT_EQ(BackupName("my.weather.TLE"), "my.weather.BAK");
}

class UpdateFileTest : public ScratchDirectory {
 protected:
  // Updates DATA\ONE.TLE from a master of AO-7, ISS and FOX-1B on 2026 Dec 26 (pause 0, no
  // questions) and gives the platform, whose screen shows the last set handled.
  std::unique_ptr<platform::Platform> Update(const std::string& one) {
    Put("DATA/MASTER.TXT", Set3("OSCAR 7 (AO-7)", kAo1, kAo2) + Set3("ISS (ZARYA)", kIss1, kIss2) +
                               Set3("RADFXSAT (FOX-1B)", kFox1, kFox2));
    Put("DATA/ONE.TLE", one);
    auto p =
        platform::Platform::Headless({.clock = platform::ParseClockSetting("2026-12-26T00:00:00")});
    Updater u(*p);
    u.config.data_directory = "DATA\\";
    platform::TextReader master(p->files, "DATA\\MASTER.TXT");
    ReadMasterSets(master, 0, u.master);
    u.today_jd = TodayJulian(p->clock);
    UpdateFile(u, "ONE.TLE");
    return p;
  }
  static std::string Row(const platform::Platform& p, int row) {
    return RunResult::Row(p.console.cells(), row);
  }
};

TEST_F(UpdateFileTest, AutomaticAnswersAreShown) {
  struct Case {
    const char* what;
    std::string one;
    int row;
    const char* shown;
    std::string written;
  };
  const Case cases[] = {
      {"newer epoch, equal set number", Set3("AO-7", kAo1Day314, kAo2), 24, "Replace? Yes",
       Set3("AO-7", kAo1, kAo2)},
      {"older epoch, higher set number", Set3("FOX", kFox1Day335Set998, kFox2), 24, "Replace? No",
       Set3("FOX", kFox1Day335Set998, kFox2)},
      {"unchanged, 31 days old", Set3("ISS", kIss1, kIss2), 24, "No change...  Delete? No",
       Set3("ISS", kIss1, kIss2)},
      {"not in the master", Set3("SGP4 TEST", kTest1, kTest2), 21,
       "New data not found.  Delete? No", Set3("SGP4 TEST", kTest1, kTest2)},
  };
  for (const Case& c : cases) {
    const auto p = Update(c.one);
    EXPECT_EQ(Row(*p, c.row), c.shown) << c.what;
    EXPECT_EQ(Get("DATA/ONE.TLE"), c.written) << c.what;
    EXPECT_EQ(Get("DATA/ONE.BAK"), c.one) << c.what;
    EXPECT_EQ(Names("DATA"), (std::vector<std::string>{"MASTER.TXT", "ONE.BAK", "ONE.TLE"}));
  }
}

TEST_F(UpdateFileTest, ShowsTheLocalAndTheMasterSet) {
  const auto p = Update(Set3("UOSAT 2 IS A LONG NAME LINE", kUo1Set998, kUo2) +
                        Set3("ISS", kIss1Year1999, kIss2));
  EXPECT_EQ(Row(*p, 15), "Updating ONE.TLE...");
  EXPECT_EQ(Row(*p, 17), "ISS");  // the name of the earlier, longer set is gone
  EXPECT_EQ(Row(*p, 18), kIss1Year1999);
  EXPECT_EQ(Row(*p, 19), kIss2);
  EXPECT_EQ(p->console.At(1, 18).attribute, 0x06);  // 1999: brown
  EXPECT_EQ(Row(*p, 21), kIss1);
  EXPECT_EQ(Row(*p, 22), kIss2);
  EXPECT_EQ(p->console.At(1, 21).attribute, 0x0C);  // 31 days: light red
  EXPECT_EQ(Row(*p, 24), "Replace? Yes");
  // The old name line (cut to 25 characters) goes with the master's lines.
  EXPECT_EQ(Get("DATA/ONE.TLE"),
            Set3("UOSAT 2 IS A LONG NAME LI", kUo1Set998, kUo2) + Set3("ISS", kIss1, kIss2));
}

TEST_F(UpdateFileTest, BlankLinesAtTheEndMakeNoSet) {
  const auto p = Update(Set3("ISS", kIss1, kIss2) + "\r\n\r\n");
  EXPECT_EQ(Get("DATA/ONE.TLE"), Set3("ISS", kIss1, kIss2));
  EXPECT_EQ(p->sound.log().size(), 3u);  // only the Beep3 of "  Delete? " (31 days)
}

TEST_F(UpdateFileTest, AFileThatEndsInsideASetKeepsWhatItHas) {
  // No line end and no line 2: the set reads with an empty line 2. Its line 1 equals the
  // master's, so it is "No change..." and is written back whole, line 2 now an empty line.
  Update(Set3("AO-7", kAo1Day314, kAo2) + "ISS\r\n" + kIss1);
  EXPECT_EQ(Get("DATA/ONE.TLE"), Set3("AO-7", kAo1, kAo2) + Set3("ISS", kIss1, ""));
}

}  // namespace
}  // namespace elemsync
