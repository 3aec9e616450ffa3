// A whole run over a master, two element-set files and a catalogue, checking every file the run
// leaves byte for byte. The expected contents are put together here from the input lines by the
// rules of the update (which lines each case writes), not taken from a run.
#include <gtest/gtest.h>

#include "elemsync/tests/fixture_sets.hpp"
#include "elemsync/tests/test_support.hpp"

namespace elemsync {
namespace {

using namespace testing;

class Scenario : public ScratchDirectory {};

TEST_F(Scenario, MasterTwoFilesAndCatalogue) {
  // The master lies in the data directory under a name the list shows: it is never updated.
  ConfigLines config;
  config.master = "MASTER.TLE";
  Put("ELEMSYNC.CFG", config.Text());
  const std::string master =
      "Element sets of 2026 Nov 25\r\n\r\n" + Set3("OSCAR 7 (AO-7)", kAo1, kAo2) +
      Set3("UOSAT 2 (UO-11)", kUo1, kUo2) + Set3("ISS (ZARYA)", kIss1, kIss2) +
      Set3("SAUDISAT 1C (SO-50)", kSo1, kSo2Damaged) + Set3("RADFXSAT (FOX-1B)", kFox1, kFox2) +
      Set3("ALPHA FIVE", kAlpha1Set2, kAlpha2);
  Put("DATA/MASTER.TLE", master);
  const std::string one = Set3("AO-7 LOCAL", kAo1Day314, kAo2) +   // newer epoch, set 999 both
                          Set3("UO-11 LOCAL", kUo1Set998, kUo2) +  // same epoch, 998 -> 999
                          Set3("ISS LOCAL", kIss1, kIss2) +        // unchanged, 25 days old
                          Set3("SO-50 LOCAL", kSo1Day297, kSo2) +  // master set damaged
                          Set3("SGP4 TEST WITH A LONG NAME", kTest1, kTest2);  // not in the master
  const std::string two = Set3("ISS FROM 1999", kIss1Year1999, kIss2) +        // 2026 replaces 1999
                          Set3("FOX-1B LOCAL", kFox1Day335Set998, kFox2) +     // local is newer
                          Set3("ALPHA LOCAL", kAlpha1Set1, kAlpha2);           // set 1 -> 2
  Put("DATA/ONE.TLE", one);
  Put("DATA/TWO.TLE", two);
  Put("ELEMSYNC.CAT", "07530\r\n11111\r\n25544\r\n27607\r\nA0001\r\n");
  Put("DATA/SAT07530.D26", Set2(kAo1Day300, kAo2));                           // an older AO-7 set
  Put("DATA/SAT25544.D26", Set2(kIss1Year1999, kIss2) + Set2(kIss1, kIss2));  // already current

  const RunResult r = RunUpdater("<Enter> A <Enter>");
  ASSERT_EQ(r.exit_code, 0) << r.platform->exit_message();

  EXPECT_EQ(Get("DATA/ONE.TLE"),
            Set3("AO-7 LOCAL", kAo1, kAo2) +             // "Replace? " answered yes: newer epoch
                Set3("UO-11 LOCAL", kUo1, kUo2) +        // "Writing updated element set..."
                Set3("ISS LOCAL", kIss1, kIss2) +        // "No change..."
                Set3("SO-50 LOCAL", kSo1Day297, kSo2) +  // "Checksum(s) bad!": the old set
                Set3("SGP4 TEST WITH A LONG NAM", kTest1, kTest2));  // kept; name cut to 25
  EXPECT_EQ(Get("DATA/TWO.TLE"),
            Set3("ISS FROM 1999", kIss1, kIss2) +                 // "Replace? " yes: 2026 > 1999
                Set3("FOX-1B LOCAL", kFox1Day335Set998, kFox2) +  // "Replace? " no: older
                Set3("ALPHA LOCAL", kAlpha1Set2, kAlpha2));       // "Writing updated..."
  EXPECT_EQ(Get("DATA/ONE.BAK"), one);
  EXPECT_EQ(Get("DATA/TWO.BAK"), two);
  EXPECT_EQ(Get("DATA/MASTER.TLE"), master);

  EXPECT_EQ(Get("DATA/SAT07530.D26"), Set2(kAo1Day300, kAo2) + Set2(kAo1, kAo2));
  EXPECT_EQ(Get("DATA/SAT25544.D26"), Set2(kIss1Year1999, kIss2) + Set2(kIss1, kIss2));
  EXPECT_EQ(Get("DATA/SATA0001.D26"), Set2(kAlpha1Set2, kAlpha2));
  // Nothing else: no backup of the master, no archive of the damaged set, no temporary files.
  EXPECT_EQ(Names("DATA"),
            (std::vector<std::string>{"MASTER.TLE", "ONE.BAK", "ONE.TLE", "SAT07530.D26",
                                      "SAT25544.D26", "SATA0001.D26", "TWO.BAK", "TWO.TLE"}));

  // The archive screen: appended in green, already current in grey, refused in red.
  EXPECT_EQ(r.Row(1), "Updating archive files...");
  EXPECT_EQ(r.Row(4), "   07530   25544   27607   A0001");
  EXPECT_EQ(r.Attr(4, 4), 0x0A);
  EXPECT_EQ(r.Attr(12, 4), 0x07);
  EXPECT_EQ(r.Attr(20, 4), 0x0C);
  EXPECT_EQ(r.Attr(28, 4), 0x0A);
  EXPECT_EQ(r.Row(24), "<Processing complete>");
  EXPECT_EQ(r.console().cursor_shape(), platform::CursorShape::kBlock);
}

}  // namespace
}  // namespace elemsync
