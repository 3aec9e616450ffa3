/*
 * Checks the reading of observer sites at two levels. ParseSiteLine takes a single line, fills the
 * site it is given and returns an empty string, or the text of the fault. ReadSiteFile takes a
 * whole file through a FileSystem and returns its sites in file order, or throws; its cases first
 * write their input with PutFile.
 */
#include "orbwatch/observer_site.hpp"

#include <gtest/gtest.h>

#include "orbwatch/tests/test_files.hpp"
#include "platform/io_error.hpp"

namespace orbwatch {
namespace {

using shared::Degrees;

TEST(SiteLine, ReadsNamePaddedTo25ColumnsThenLatitudeLongitudeAndAltitude) {
  ObserverSite site;
  ASSERT_EQ(ParseSiteLine("Mount Wilson Observatory  34.2247 -118.0572 1742 remark", site), "");
  // The name keeps its padding: 24 characters and one blank fill the 25 columns, and the second
  // blank belongs to the numbers.
  EXPECT_EQ(site.name, "Mount Wilson Observatory ");
  EXPECT_NEAR(Degrees(site.latitude_rad), 34.2247, 1e-12);
  EXPECT_NEAR(Degrees(site.east_longitude_rad), 360 - 118.0572, 1e-12);
  EXPECT_NEAR(site.altitude_km, 1.742, 1e-12);
}

TEST(SiteLine, LongitudeIsReducedToZeroTo360AndAltitudeGoesToKilometres) {
  struct Case {
    const char* numbers;
    double longitude_rad, altitude_km;
  };
  // 645 loses one full turn to become 285. Explicit plus signs and exponents are accepted: +1e1 is
  // 10 degrees, 0.1745 rad.
  const Case cases[] = {
      {"40 -75 1500", 4.974188368183839, 1.5},  // -75 deg becomes 285 deg
      {"40 285 1500", 4.974188368183839, 1.5},
      {"40 645 0", 4.974188368183839, 0},
      {"40 0 -28", 0, -0.028},
      {"+40 +1e1 1E3", 0.17453292519943295, 1},
  };
  for (const Case& c : cases) {
    ObserverSite site;
    ASSERT_EQ(ParseSiteLine(std::string("Site                     ") + c.numbers, site), "")
        << c.numbers;
    EXPECT_NEAR(site.east_longitude_rad, c.longitude_rad, 1e-12) << c.numbers;
    EXPECT_NEAR(site.altitude_km, c.altitude_km, 1e-12) << c.numbers;
  }
}

TEST(SiteLine, RefusesShortNamesAndMissingOrGarbageNumbers) {
  struct Case {
    const char* line;
    const char* fault;
  };
  // The first line is only 22 characters long, so it ends inside the name field. A word must be a
  // number as a whole, and 1e999 is refused because it overflows a double.
  const Case cases[] = {
      {"Boston 42.36 -71.06 10", "the name must be padded with blanks to 25 columns"},
      {"Boston                   42.36 -71.06", "no altitude after column 25"},
      {"Boston                   ", "no latitude after column 25"},
      {"Boston                   42.36 west 10", "the longitude \"west\" is not a number"},
      {"Boston                   42,36 -71.06 10", "the latitude \"42,36\" is not a number"},
      {"Boston                   nan -71.06 10", "the latitude \"nan\" is not a number"},
      {"Boston                   42.36 -71.06 1e999", "the altitude \"1e999\" is not a number"},
      {"Boston                   91 -71.06 10", "the latitude is outside -90 to 90"},
  };
  for (const Case& c : cases) {
    ObserverSite site;
    // Only the start is compared, since a message may go on with a hint after the fault.
    EXPECT_EQ(ParseSiteLine(c.line, site).substr(0, std::string(c.fault).size()), c.fault)
        << c.line;
  }
}

class SiteFileTest : public ::testing::Test {
 protected:
  // Members are built in this order, so the scratch directory exists before the FileSystem and
  // outlives it.
  testing::ScratchDirectory dir_;
  platform::FileSystem fs_;
};

TEST_F(SiteFileTest, ReadsEverySiteAndSkipsBlankLines) {
  testing::PutFile("IN/SITES.OBS",
                   "Greenwich                51.4769 -0.0005 46\r\n"
                   "\r\n"
                   "Parkes Observatory       -32.9983 148.2636 415\r\n"
                   "   \r\n");
  const std::vector<ObserverSite> sites = ReadSiteFile(fs_, "IN\\SITES.OBS");
  ASSERT_EQ(sites.size(), 2u);
  EXPECT_EQ(sites[0].name, "Greenwich                ");
  EXPECT_NEAR(Degrees(sites[1].latitude_rad), -32.9983, 1e-12);
}

TEST_F(SiteFileTest, NameWrittenInUtf8CountsCharacters) {
  // "Zürich" padded to 25 characters is 26 bytes in UTF-8; the name is kept in CP437 (0x81).
  testing::PutFile("SITES.OBS",
                   "Z\u00FCrich                   47.3769 8.5417 408\r\n"
                   "Z\x81rich                   47.3769 8.5417 408\r\n");
  const std::vector<ObserverSite> sites = ReadSiteFile(fs_, "SITES.OBS");
  ASSERT_EQ(sites.size(), 2u);
  // The escape ends after 81 only because r is not a hex digit; a letter from a to f there would
  // be taken into it.
  EXPECT_EQ(sites[0].name, "Z\x81rich                   ");
  EXPECT_EQ(sites[1].name, sites[0].name);
  EXPECT_NEAR(Degrees(sites[0].east_longitude_rad), 8.5417, 1e-12);
}

TEST_F(SiteFileTest, BadLineStopsWithErrorNamingFileAndLine) {
  testing::PutFile("SITES.OBS",
                   "Greenwich                51.4769 -0.0005 46\r\n"
                   "Parkes -32.9983 148.2636 415\r\n");
  try {
    ReadSiteFile(fs_, "SITES.OBS");
    // Without this, a read that returned normally would let the test pass.
    FAIL() << "no error";
  } catch (const platform::ProgramExit& e) {
    EXPECT_EQ(e.code(), 106);
    // Columns 1-25 swallow "Parkes -32.9983 148.2636 ", which leaves 415 as the latitude and
    // nothing for the longitude. The missing number is reported, not the latitude out of range.
    EXPECT_EQ(e.message(),
              "I/O error 106 (invalid numeric format): SITES.OBS line 2: no longitude after "
              "column 25 (the name must fill columns 1-25)");
  }
}

TEST_F(SiteFileTest, EmptyFileAndMissingFileAreErrors) {
  testing::PutFile("EMPTY.OBS", "");
  try {
    ReadSiteFile(fs_, "EMPTY.OBS");
    FAIL() << "no error";
  } catch (const platform::ProgramExit& e) {
    EXPECT_EQ(e.code(), 106);
    EXPECT_NE(e.message().find("EMPTY.OBS line 1: no site in the file"), std::string::npos);
  }
  try {
    ReadSiteFile(fs_, "NONE.OBS");
    FAIL() << "no error";
  } catch (const platform::IoError& e) {
    // A missing file gives 2, the DOS code for file not found, unlike the 106 for bad content.
    EXPECT_EQ(e.code(), 2);
  }
}

}  // namespace
}  // namespace orbwatch
