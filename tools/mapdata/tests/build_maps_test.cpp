// The map builder itself. Building needs GMT and its GSHHG data (scripts/install-deps --ci, as
// CI runs it): without gmt those tests are skipped. With the GMT and GSHHG versions named in
// demo/apttess3/MAPDATA.TXT the builder must give the committed demo files back byte for byte.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/testing/scratch_directory.hpp"
#include "tools/mapdata/map_lines.hpp"
#include "tools/mapdata/map_record.hpp"
#include "tools/mapdata/map_summary.hpp"

namespace mapdata {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const char* const kMapFiles[] = {"COAST.WDB", "ISLAND.WDB", "LAKE.WDB",
                                 "RIVER.WDB", "STATES.WDB", "COUNTRY.PNT"};

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class BuildMapsTest : public ::testing::Test {
 protected:
  // Runs the builder with `options`; returns its exit status, output in log_.
  int Build(const std::string& options) {
    const fs::path log = dir_ / "log.txt";
    const std::string command = std::string("'") + ORBKIT_SOURCE_DIR +
                                "/tools/mapdata/build-maps' -c '" WDBCONVERT "' -o '" +
                                dir_.string() + "' " + options + " >'" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    log_ = ReadText(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::vector<MapRecord> Records(const char* name) {
    return DecodeRecords(ReadFileBytes((dir_ / name).string()), nullptr);
  }
  const platform::testing::ScratchDirectory scratch_{"build_maps_test"};
  const fs::path dir_ = scratch_.path();
  std::string log_;
};

// The option checks come before gmt is looked for; these need GMT and its data.
class BuildMapsWithGmtTest : public BuildMapsTest {
 protected:
  void SetUp() override {
    if (std::system("command -v gmt >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "gmt is not installed (Debian: apt-get install gmt); the builder is not run";
    }
    BuildMapsTest::SetUp();
  }
};

TEST_F(BuildMapsWithGmtTest, SmallBoxOverEuropeGivesSixSoundFiles) {
  ASSERT_EQ(Build("-r crude -R -10/20/40/60"), 0) << log_;
  for (const char* name : kMapFiles) {
    SCOPED_TRACE(name);
    const std::vector<MapRecord> records = Records(name);
    const MapSummary s = Summarise(records);
    EXPECT_TRUE(s.problems.empty()) << DescribeSummary(name, s);
    EXPECT_THAT(log_,
                HasSubstr(std::string(name) + ": " + std::to_string(records.size()) + " records"));
    if (std::string(name) == "STATES.WDB") continue;  // state borders only within the Americas
    EXPECT_GT(s.lines, 0u);
    EXPECT_GE(s.min_lat_min, 40 * 60);
    EXPECT_LE(s.max_lat_min, 60 * 60);
    EXPECT_GE(s.min_lon_min, -10 * 60);
    EXPECT_LE(s.max_lon_min, 20 * 60);
  }
  // Great Britain is an island, the mainland shore is the coast: no shoreline is in both.
  const std::vector<GeoLine> coast = LinesFromRecords(Records("COAST.WDB"));
  const std::vector<GeoLine> islands = LinesFromRecords(Records("ISLAND.WDB"));
  EXPECT_EQ(RemoveLines(islands, coast).size(), islands.size());
  bool london_latitude_in_islands = false;  // Great Britain spans 50-58.6 N at 2 W
  for (const GeoLine& l : islands) {
    for (const GeoPoint& p : l) london_latitude_in_islands |= p.lat_deg > 57 && p.lon_deg < -2;
  }
  EXPECT_TRUE(london_latitude_in_islands);
  EXPECT_THAT(ReadText(dir_ / "MAPDATA.TXT"), HasSubstr("GNU Lesser General Public License"));
}

// The Bering Strait: Chukotka west of the date line, Alaska east of it.
TEST_F(BuildMapsWithGmtTest, BoxAcrossTheDateLine) {
  ASSERT_EQ(Build("-r crude -R 170/-160/50/70"), 0) << log_;
  for (const char* name : {"COAST.WDB", "ISLAND.WDB"}) {
    SCOPED_TRACE(name);
    bool west_side = false, east_side = false;
    for (const GeoLine& line : LinesFromRecords(Records(name))) {
      for (size_t i = 0; i < line.size(); ++i) {
        const GeoPoint& p = line[i];
        EXPECT_TRUE(p.lon_deg >= 170 || p.lon_deg <= -160) << p.lon_deg;
        west_side |= p.lon_deg > 170 && p.lon_deg < 180;
        east_side |= p.lon_deg > -180 && p.lon_deg < -160;
        // Never the long way round the earth.
        if (i > 0) {
          EXPECT_LE(std::fabs(p.lon_deg - line[i - 1].lon_deg), 180.0);
        }
      }
    }
    EXPECT_TRUE(west_side);
    EXPECT_TRUE(east_side);
  }
}

TEST_F(BuildMapsTest, BadOptionsAreRefusedAndWriteNothing) {
  EXPECT_EQ(Build("-r medium"), 1);
  EXPECT_THAT(log_, HasSubstr("unknown resolution \"medium\""));
  EXPECT_EQ(Build("-R 10/20/30"), 1);
  EXPECT_THAT(log_, HasSubstr("the box \"10/20/30\" is not WEST/EAST/SOUTH/NORTH"));
  EXPECT_EQ(Build("-R 5/5/0/10"), 1);
  EXPECT_THAT(log_, HasSubstr("the box has no width"));
  EXPECT_EQ(Build("-i 11"), 1);
  EXPECT_THAT(log_, HasSubstr("river classes \"11\""));
  EXPECT_EQ(Build("extra"), 2);
  EXPECT_THAT(log_, HasSubstr("usage: build-maps"));
  EXPECT_FALSE(fs::exists(dir_ / "COAST.WDB"));
}

TEST_F(BuildMapsWithGmtTest, DemoFilesAreReproducedByTheirCommand) {
  const fs::path demo = fs::path(ORBKIT_SOURCE_DIR) / "demo" / "apttess3";
  const std::string notes = ReadText(demo / "MAPDATA.TXT");
  std::smatch command, gmt, gshhg;
  ASSERT_TRUE(std::regex_search(notes, command, std::regex("tools/mapdata/build-maps (.*)\n")));
  ASSERT_TRUE(std::regex_search(notes, gshhg, std::regex("Source: GSHHG (\\S+),")));
  ASSERT_TRUE(std::regex_search(notes, gmt, std::regex("through GMT ([0-9.]*[0-9])")));
  if (std::system(("test \"$(gmt --version)\" = '" + gmt[1].str() + "'").c_str()) != 0) {
    GTEST_SKIP() << "the demo files were made with GMT " << gmt[1] << "; this gmt differs";
  }
  ASSERT_EQ(Build(command[1].str()), 0) << log_;
  if (ReadText(dir_ / "MAPDATA.TXT").find("GSHHG " + gshhg[1].str() + ",") == std::string::npos) {
    GTEST_SKIP() << "the demo files were made from GSHHG " << gshhg[1] << "; this one differs";
  }
  for (const char* name : kMapFiles) {
    EXPECT_TRUE(ReadText(dir_ / name) == ReadText(demo / name)) << name << " differs";
  }
  EXPECT_EQ(ReadText(dir_ / "MAPDATA.TXT"), notes);
}

}  // namespace
}  // namespace mapdata
