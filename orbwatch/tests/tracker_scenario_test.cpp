// Whole runs of the tracker: key scripts on a headless platform in a scratch directory, with
// fixture files, checking the output files byte for byte. Expected records are built here from
// the record rules (hand-written time stamps or calendar arithmetic, printf for the fixed-point
// columns) and from the orbit models called directly, not from the program's own output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "models/satellite.hpp"
#include "orbwatch/observer_geometry.hpp"
#include "orbwatch/sun_and_shadow.hpp"
#include "orbwatch/tests/test_files.hpp"
#include "orbwatch/tracker_run.hpp"
#include "platform/platform.hpp"

namespace orbwatch {
namespace {

namespace fs = std::filesystem;
using models::PrepareSatellite;
using models::PropagateSatellite;
using models::Propagation;
using models::Satellite;
using models::StateVector;
using testing::GetFile;
using testing::kDecay1;
using testing::kDecay2;
using testing::kDecayName;
using testing::kDoha;
using testing::kGeo1;
using testing::kGeo2;
using testing::kGeoName;
using testing::kIss1;
using testing::kIss2;
using testing::kIssName;
using testing::kLondon;
using testing::PutFile;
using testing::Set;

constexpr platform::DateTime kNov25{.year = 2026, .month = 11, .day = 25};
constexpr shared::JulianDate kNov25Jd = 2461369.5;  // 2026 November 25, 0h UT

// Key scripts for the selection steps.
std::string Repeat(const std::string& key, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += key + " ";
  return out;
}
std::string OutputType(int type) { return Repeat("<Down>", type - 1) + "<Enter> "; }
// Stop time: from the start, `minutes` up in the minute field (days: in the day field).
std::string StopMinutesLater(int minutes) {
  return "<Enter> " + Repeat("<Right>", 4) + Repeat("<Up>", minutes) + "<Enter> ";
}
std::string StopDaysLater(int days) {
  return "<Enter> <Right> <Right> " + Repeat(days >= 0 ? "<Up>" : "<Down>", std::abs(days)) +
         "<Enter> ";
}
std::string IntervalMinutes(int minutes) {
  return "<Right> <Right> " + Repeat(minutes >= 1 ? "<Up>" : "<Down>", std::abs(minutes - 1)) +
         "<Enter> ";
}

struct Outcome {
  int exit_code = -1;
  std::vector<platform::CellGrid> waits;  // the screen each time the program waited for a key
  std::string screen;                     // UTF-8 dump
  std::vector<std::string> sounds;
  std::string message;
  platform::CellGrid cells;
  platform::CursorShape cursor = platform::CursorShape::kNormal;
  int cursor_row = 0, cursor_column = 0;
};

Outcome RunTracker(const std::string& keys, platform::DateTime clock = kNov25, int threads = 0) {
  auto p = platform::Platform::Headless({.keys = keys, .clock = clock, .threads = threads});
  Outcome o;
  p->keyboard.SetWaitHook([&o, &p] { o.waits.push_back(p->console.cells()); });
  o.exit_code = Run(*p);
  o.screen = p->console.TextDump();
  o.sounds = p->sound.log();
  o.message = p->exit_message();
  o.cells = p->console.cells();
  o.cursor = p->console.cursor_shape();
  o.cursor_row = p->console.CursorRow();
  o.cursor_column = p->console.CursorColumn();
  return o;
}

std::string Row(const platform::CellGrid& cells, int row) {
  std::string out;
  for (const platform::Cell& c : cells[row - 1]) out.push_back(static_cast<char>(c.code));
  return out;
}
std::string Row(const Outcome& o, int row) { return Row(o.cells, row); }
// A row without its trailing blanks.
std::string Text(const platform::CellGrid& cells, int row) {
  std::string out = Row(cells, row);
  out.erase(out.find_last_not_of(' ') + 1);
  return out;
}

// "YYYY Mon DD  HH:MM:SS" of whole seconds after 2026 November 25 0h, by calendar arithmetic.
std::string StampAfterNov25(long seconds) {
  static const char* kMonths[] = {"Nov", "Dec"};
  const long day = 25 + seconds / 86400;
  const int month = day > 30 ? 1 : 0;
  const long day_of_month = day > 30 ? day - 30 : day;
  const long s = seconds % 86400;
  char text[32];
  std::snprintf(text, sizeof text, "2026 %s %02d  %02d:%02d:%02d", kMonths[month],
                static_cast<int>(day_of_month % 100), static_cast<int>(s / 3600 % 24),
                static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
  return text;
}

struct Model {
  Satellite sat;
  Model(const char* line1, const char* line2) { PrepareSatellite(line1, line2, sat, {}); }
  StateVector At(shared::JulianDate t) {
    const Propagation p = PropagateSatellite(sat, t);
    EXPECT_TRUE(p.ok());
    return p.state;
  }
};

std::string EciLine(const std::string& stamp, const StateVector& s, bool eclipsed) {
  char text[160];
  std::snprintf(text, sizeof text, "%s%11.3f%11.3f%11.3f%11.6f%11.6f%11.6f%s\r\n", stamp.c_str(),
                s.position_km.x, s.position_km.y, s.position_km.z, s.velocity_km_s.x,
                s.velocity_km_s.y, s.velocity_km_s.z, eclipsed ? " ECL" : "    ");
  return text;
}

// Degrees-minutes-seconds by the record rule: half a second added, truncations.
std::string Sexagesimal(double value, int width, bool hours) {
  const int sign = value > 0 ? 1 : value < 0 ? -1 : 0;
  double x = std::fmod(std::fabs(value) + 1.0 / 7200, 360);
  const int d = static_cast<int>(x);
  const double m = (x - d) * 60;
  const int s = static_cast<int>((m - static_cast<int>(m)) * 60);
  char whole[16];
  if (sign < 0 && d == 0 && (static_cast<int>(m) || s)) {
    std::snprintf(whole, sizeof whole, "%*s", width, "-0");
  } else {
    std::snprintf(whole, sizeof whole, "%*d", width, sign * d);
  }
  char text[48];
  std::snprintf(text, sizeof text, hours ? "%sh%02dm%02ds" : "%s\xF8%02d'%02d\"", whole,
                static_cast<int>(m), s);
  return text;
}

class TrackerScenario : public ::testing::Test {
 protected:
  testing::ScratchDirectory dir_;
};

TEST_F(TrackerScenario, EciRecordsAtThreeMinuteStepsPastTheStopTime) {
  // Start 00:00, stop 00:10, interval 3 minutes: records at 00:00, 03, 06, 09 and 12.
  PutFile("USER.TLE", Set(kIssName, kIss1, kIss2));
  const Outcome o = RunTracker(OutputType(1) + "<Enter> <Space> <Enter> " + StopMinutesLater(10) +
                               IntervalMinutes(3));
  ASSERT_EQ(o.exit_code, 0) << o.message;
  Model iss(kIss1, kIss2);
  std::string expected;
  const char* stamps[] = {"2026 Nov 25  00:00:00", "2026 Nov 25  00:03:00", "2026 Nov 25  00:06:00",
                          "2026 Nov 25  00:09:00", "2026 Nov 25  00:12:00"};
  for (int k = 0; k < 5; ++k) {
    const shared::JulianDate t = kNov25Jd + k * 3.0 / 1440;
    const StateVector s = iss.At(t);
    expected += EciLine(stamps[k], s, InEarthShadow(t, s.position_km).eclipsed);
  }
  EXPECT_EQ(GetFile("ECI25544.999"), expected);

  // The end screen: status line clear, block cursor at column 1 of row 24.
  EXPECT_EQ(Row(o, 25), std::string(80, ' '));
  EXPECT_EQ(o.cursor, platform::CursorShape::kBlock);
  EXPECT_EQ(o.cursor_row, 24);
  EXPECT_EQ(o.cursor_column, 1);
}

TEST_F(TrackerScenario, StepOnTheStopTimeIsTheLastAndThirtySecondSteps) {
  // 0 days 0 hours 0 minutes 30 seconds: step_days = 30 / 86400; 00:01:00 is the last record.
  PutFile("USER.TLE", Set(kIssName, kIss1, kIss2));
  const Outcome o = RunTracker(OutputType(1) + "<Enter> <Space> <Enter> " + StopMinutesLater(1) +
                               "<Right> <Right> <Down> <Right> " + Repeat("<Up>", 30) + "<Enter>");
  ASSERT_EQ(o.exit_code, 0) << o.message;
  const std::string file = GetFile("ECI25544.999");
  ASSERT_EQ(file.size(), 3 * 93u);
  EXPECT_EQ(file.substr(0, 21), "2026 Nov 25  00:00:00");
  EXPECT_EQ(file.substr(93, 21), "2026 Nov 25  00:00:30");
  EXPECT_EQ(file.substr(186, 21), "2026 Nov 25  00:01:00");
}

TEST_F(TrackerScenario, StopTimeAWholeNumberOfIntervalsLaterIsTheLastRecord) {
  // Stop times that the steps reach exactly, and whose Julian dates the sum start + k x step
  // misses by a rounding error: 15:46 to 19:47 is 241 one-minute steps (242 records, the last at
  // 19:47); 21:36 to 23:21 is 7 steps of 15 minutes (8 records, the last at 23:21).
  struct Case {
    platform::DateTime clock;
    std::string stop_keys, interval_keys;
    size_t records;
    const char* last_stamp;
  };
  const Case cases[] = {
      {{.year = 2026, .month = 12, .day = 12, .hour = 15, .minute = 46},
       Repeat("<Right>", 3) + Repeat("<Up>", 4) + "<Right> <Up> ",
       "",
       242,
       "2026 Dec 12  19:47:00"},
      {{.year = 2026, .month = 11, .day = 13, .hour = 21, .minute = 36},
       Repeat("<Right>", 3) + Repeat("<Up>", 2) + "<Right> " + Repeat("<Down>", 15),
       "<Right> <Right> " + Repeat("<Up>", 14),
       8,
       "2026 Nov 13  23:21:00"},
  };
  PutFile("USER.TLE", Set(kIssName, kIss1, kIss2));
  for (const Case& c : cases) {
    const Outcome o = RunTracker(OutputType(1) + "<Enter> <Space> <Enter> <Enter> " + c.stop_keys +
                                     "<Enter> " + c.interval_keys + "<Enter>",
                                 c.clock);
    ASSERT_EQ(o.exit_code, 0) << o.message;
    const std::string file = GetFile("ECI25544.999");
    EXPECT_EQ(file.size(), c.records * 93) << c.last_stamp;
    ASSERT_GE(file.size(), 93u);
    EXPECT_EQ(file.substr(file.size() - 93, 21), c.last_stamp);
  }
}

TEST_F(TrackerScenario, StopBeforeStartGivesTheStartRecordOnly) {
  PutFile("USER.TLE", Set(kIssName, kIss1, kIss2) + Set(kGeoName, kGeo1, kGeo2));
  const Outcome o = RunTracker(OutputType(2) + "<Enter> <Space> <Space> <Enter> " +
                               StopDaysLater(-1) + "<Enter>");
  ASSERT_EQ(o.exit_code, 0) << o.message;
  for (const auto& [name, line1, line2] :
       {std::tuple{"LLA25544.999", kIss1, kIss2}, std::tuple{"LLA43700.999", kGeo1, kGeo2}}) {
    Model m(line1, line2);
    const StateVector s = m.At(kNov25Jd);
    const GeodeticSet g = GeodeticPosition(s.position_km, kNov25Jd);
    double longitude = shared::Degrees(g.east_longitude_rad);
    if (longitude > 180) longitude -= 360;
    const double latitude = shared::Degrees(g.latitude_rad);
    char altitude[32];
    std::snprintf(altitude, sizeof altitude, "%11.3f", g.altitude_km);
    const std::string expected =
        "2026 Nov 25  00:00:00" + Sexagesimal(std::fabs(latitude), 5, false) +
        (latitude >= 0 ? " N" : " S") + Sexagesimal(std::fabs(longitude), 6, false) +
        (longitude >= 0 ? " E" : " W") + altitude +
        (InEarthShadow(kNov25Jd, s.position_km).eclipsed ? " ECL" : "    ") + "\r\n";
    EXPECT_EQ(GetFile(name), expected) << name;
  }
  // The geostationary satellite stands over 25.8 deg east on the equator, 35786 km up.
  const std::string geo = GetFile("LLA43700.999");
  EXPECT_EQ(geo.substr(21, 6), "    0\xF8");
  EXPECT_EQ(geo.substr(35, 7), "    25\xF8");
  EXPECT_EQ(geo.substr(50, 6), "  3579");
}

// Doha sees the geostationary ES'HAIL 2 (25.9 deg east) high in the south-west; Honolulu,
// on the other side of the earth, never does.
constexpr const char* kHonolulu = "Honolulu                 21.3069 -157.8583 5\r\n";

ObserverSite SiteOf(const std::string& line) {
  ObserverSite site;
  site.name = line.substr(0, 25);
  site.latitude_rad = shared::Radians(std::stod(line.substr(25)));
  const size_t lon = line.find(' ', 26);
  site.east_longitude_rad = shared::Radians(std::fmod(std::stod(line.substr(lon)) + 360, 360));
  site.altitude_km = std::stod(line.substr(line.find(' ', lon + 1))) / 1000;
  return site;
}

std::string LookLine(const std::string& stamp, const std::string& site, const LookSet& look) {
  char text[160];
  std::snprintf(text, sizeof text, "%s%5s%10.4f%9.4f%11.3f%11.6f\r\n", stamp.c_str(),
                site.substr(0, 3).c_str(), shared::Degrees(look.azimuth_rad),
                shared::Degrees(look.elevation_rad), look.range_km, look.range_rate_km_s);
  return text;
}

TEST_F(TrackerScenario, TwoSitesGoIntoOneFileAndAnOldFileIsReplaced) {
  PutFile("USER.TLE", Set(kGeoName, kGeo1, kGeo2));
  PutFile("SITES.OBS", std::string(kDoha) + kHonolulu);
  PutFile("OBS43700.999", "left from an earlier run\r\n");
  // Look angles, All Passes; one hour at 20-minute steps.
  const Outcome o = RunTracker(OutputType(3) + "<Down> <Enter> <Enter> <Space> <Enter> <Enter> " +
                               StopMinutesLater(60) + IntervalMinutes(20));
  ASSERT_EQ(o.exit_code, 0) << o.message;
  Model geo(kGeo1, kGeo2);
  ObserverSite doha = SiteOf(kDoha);
  std::string expected;
  for (int k = 0; k <= 3; ++k) {
    const shared::JulianDate t = kNov25Jd + k * 20.0 / 1440;
    const StateVector s = geo.At(t);
    const LookSet look = LookAngles(s.position_km, s.velocity_km_s, doha, t);
    ASSERT_TRUE(look.above_horizon);
    expected += LookLine(StampAfterNov25(k * 1200), "Doha", look);
  }
  expected += "\r\n";  // the pass still open at the last step; Honolulu adds nothing
  EXPECT_EQ(GetFile("OBS43700.999"), expected);
  EXPECT_EQ(GetFile("OBS43700.999").substr(21, 5), "  Doh");
}

TEST_F(TrackerScenario, AllPassesOfASatelliteThatNeverRisesLeaveAnEmptyFile) {
  PutFile("USER.TLE", Set(kGeoName, kGeo1, kGeo2));
  PutFile("HAWAII.OBS", kHonolulu);
  const Outcome o = RunTracker(OutputType(4) + "<Down> <Enter> <Enter> <Space> <Enter> <Enter> " +
                               StopDaysLater(1) + IntervalMinutes(10));
  ASSERT_EQ(o.exit_code, 0) << o.message;
  ASSERT_TRUE(fs::exists("RAD43700.999"));
  EXPECT_EQ(GetFile("RAD43700.999"), "");
}

// The visible-pass rule worked out step by step: above the horizon, not in the earth's shadow,
// the sun below the twilight limit at the site.
struct PassOracle {
  Model iss{kIss1, kIss2};
  ObserverSite site;
  double limit_rad;
  bool radec;
  int rows = 0, passes = 0;

  std::string File(int steps, double step_min) {
    std::string out;
    bool open = false;
    for (int k = 0; k < steps; ++k) {
      const shared::JulianDate t = kNov25Jd + k * step_min / 1440;
      const StateVector s = iss.At(t);
      const LookSet look = LookAngles(s.position_km, s.velocity_km_s, site, t);
      const ShadowTest shadow = InEarthShadow(t, s.position_km);
      const LookSet sun = LookAngles(shadow.sun_km, {}, site, t);
      const bool visible = look.above_horizon && !shadow.eclipsed && sun.elevation_rad < limit_rad;
      if (!visible) {
        if (open) out += "\r\n";
        open = false;
        continue;
      }
      if (!open) ++passes;
      open = true;
      ++rows;
      const std::string stamp = StampAfterNov25(std::lround(k * step_min * 60));
      if (!radec) {
        out += LookLine(stamp, site.name, look);
      } else {
        const RaDecSet rd = TopocentricRaDec(s.position_km, s.velocity_km_s, site, t);
        out += stamp + "  " + site.name.substr(0, 3) +
               Sexagesimal(shared::Degrees(rd.right_ascension_rad) / 15, 4, true) +
               Sexagesimal(shared::Degrees(rd.declination_rad), 5, false) + "\r\n";
      }
    }
    if (open) out += "\r\n";
    return out;
  }
};

TEST_F(TrackerScenario, VisiblePassesOfTheIssInRightAscensionAndDeclination) {
  PutFile("USER.TLE", Set(kGeoName, kGeo1, kGeo2) + Set(kIssName, kIss1, kIss2));
  PutFile("LONDON.OBS", kLondon);
  // RA/Dec, Visible Passes, Nautical; the second set; one day at 1-minute steps.
  const Outcome o =
      RunTracker(OutputType(4) + "<Enter> <Down> <Enter> <Enter> <Down> <Space> <Enter> <Enter> " +
                 StopDaysLater(1) + "<Enter>");
  ASSERT_EQ(o.exit_code, 0) << o.message;
  PassOracle oracle{.site = SiteOf(kLondon), .limit_rad = kNauticalLimit_rad, .radec = true};
  const std::string expected = oracle.File(1441, 1);
  ASSERT_GE(oracle.passes, 2) << "the fixture should show passes";
  EXPECT_EQ(GetFile("VRD25544.999"), expected);
  EXPECT_FALSE(fs::exists("VRD43700.999"));
}

TEST_F(TrackerScenario, VisiblePassesOfTheIssInLookAngles) {
  PutFile("USER.TLE", Set(kIssName, kIss1, kIss2));
  PutFile("LONDON.OBS", kLondon);
  // Look angles, Visible Passes, Civil; one day at 1-minute steps.
  const Outcome o = RunTracker(OutputType(3) + "<Enter> <Enter> <Enter> <Space> <Enter> <Enter> " +
                               StopDaysLater(1) + "<Enter>");
  ASSERT_EQ(o.exit_code, 0) << o.message;
  PassOracle oracle{.site = SiteOf(kLondon), .limit_rad = kCivilLimit_rad, .radec = false};
  const std::string expected = oracle.File(1441, 1);
  ASSERT_GE(oracle.passes, 2) << "the fixture should show passes";
  EXPECT_EQ(GetFile("VOB25544.999"), expected);
}

TEST_F(TrackerScenario, SatelliteNumberIsUsedUnchangedInTheFileName) {
  std::string line1 = kIss1, line2 = kIss2;
  line1.replace(2, 5, "  123");
  PutFile("USER.TLE", Set(kIssName, line1.c_str(), line2.c_str()));
  const Outcome o = RunTracker(OutputType(1) + "<Enter> <Space> <Enter> <Enter> <Enter> <Enter>");
  ASSERT_EQ(o.exit_code, 0) << o.message;
  EXPECT_TRUE(fs::exists("ECI  123.999"));
}

TEST_F(TrackerScenario, TwoSetsWithOneFileNameShareTheFileInsteadOfReplacingIt) {
  // Two sets of the ISS (the second with its epoch a day later) both have set number 999, so
  // both name ECI25544.999 and OBS25544.999: the second set's records follow the first set's
  // in the same file, site by site, and neither is lost.
  std::string later1 = kIss1;
  later1.replace(20, 3, "330");
  PutFile("USER.TLE", Set(kIssName, kIss1, kIss2) + Set(kIssName, later1.c_str(), kIss2));
  const Outcome eci = RunTracker(OutputType(1) + "<Enter> <Space> <Space> <Enter> " +
                                 StopMinutesLater(2) + "<Enter>");
  ASSERT_EQ(eci.exit_code, 0) << eci.message;
  Model first(kIss1, kIss2), second(later1.c_str(), kIss2);
  std::string expected;
  for (Model* m : {&first, &second}) {
    for (int k = 0; k <= 2; ++k) {
      const shared::JulianDate t = kNov25Jd + k / 1440.0;
      const StateVector s = m->At(t);
      expected += EciLine(StampAfterNov25(60 * k), s, InEarthShadow(t, s.position_km).eclipsed);
    }
  }
  EXPECT_EQ(GetFile("ECI25544.999"), expected);

  // Look angles, all passes, from two sites (both at 0 N 0 E) over a day: every site's block of
  // each set is kept, in the order site A (set 1, set 2), site B (set 1, set 2).
  PutFile("SITES.OBS", "A                        0 0 0\r\nB                        0 0 0\r\n");
  const Outcome look = RunTracker(OutputType(3) + "<Down> <Enter> <Enter> <Space> <Space> " +
                                  "<Enter> <Enter> " + StopDaysLater(1) + IntervalMinutes(10));
  ASSERT_EQ(look.exit_code, 0) << look.message;
  std::string rows;
  for (const std::string& site_line : {std::string("A                        0 0 0"),
                                       std::string("B                        0 0 0")}) {
    for (Model* m : {&first, &second}) {
      ObserverSite site;
      site.name = site_line.substr(0, 25);
      bool open = false;
      for (int k = 0; k <= 144; ++k) {
        const shared::JulianDate t = kNov25Jd + k * 10 / 1440.0;
        const StateVector s = m->At(t);
        const LookSet l = LookAngles(s.position_km, s.velocity_km_s, site, t);
        if (l.above_horizon) rows += LookLine(StampAfterNov25(600 * k), site.name, l);
        if (open && !l.above_horizon) rows += "\r\n";
        open = l.above_horizon;
      }
      if (open) rows += "\r\n";
    }
  }
  EXPECT_EQ(GetFile("OBS25544.999"), rows);
}

TEST_F(TrackerScenario, ConfiguredDirectoriesAndNoSatelliteSelected) {
  PutFile("ORBWATCH.CFG", "\r\nIN\\\r\n\r\nOUT\\ output files\r\n");
  PutFile("IN/USER.TLE", Set(kIssName, kIss1, kIss2));
  fs::create_directory("OUT");
  // No satellite chosen (the list asks again), then back to the first step and out: nothing is
  // written and the run ends normally.
  const Outcome none = RunTracker(OutputType(1) + "<Enter> <Enter> <Enter> <Esc> <Esc> <Esc> y");
  EXPECT_EQ(none.exit_code, 0);
  EXPECT_TRUE(fs::is_empty("OUT"));
  const Outcome one = RunTracker(OutputType(1) + "<Enter> <Space> <Enter> <Enter> <Enter> <Enter>");
  EXPECT_EQ(one.exit_code, 0);
  EXPECT_EQ(GetFile("OUT/ECI25544.999").size(), 93u);
}

// Enter on a list with nothing selected says so on the status line, with the bell, and the list
// opens again.
TEST_F(TrackerScenario, NothingSelectedIsSaidAndTheListOpensAgain) {
  PutFile("USER.TLE", Set(kIssName, kIss1, kIss2));
  const Outcome o =
      RunTracker(OutputType(1) + "<Enter> <Enter> <Space> <Enter> <Enter> <Enter> <Enter>");
  ASSERT_EQ(o.exit_code, 0) << o.message;
  ASSERT_EQ(o.waits.size(), 8u);
  EXPECT_EQ(
      Text(o.waits[2], 25),
      "Satellites for output    <\x18\x19, SPACE toggles (A all), ENTER when done, ESC back>");
  EXPECT_EQ(Text(o.waits[3], 25),
            "No satellite selected: SPACE selects the one under the bar, A all of them");
  EXPECT_EQ(o.waits[3][24][0].attribute, 0x0E);                           // yellow
  EXPECT_EQ(Row(o.waits[3], 15).substr(41, 17), "\xBA [ ] 25544  ISS ");  // the list again
  EXPECT_EQ(o.sounds, std::vector<std::string>{"bell"});
  EXPECT_EQ(GetFile("ECI25544.999").size(), 93u);
}

// Esc goes back one step, the screen as that step found it; what was chosen is kept (the
// selection, the times). Ending the program from the first step asks first.
TEST_F(TrackerScenario, EscGoesBackAStepAndTheFirstStepAsksToEnd) {
  PutFile("USER.TLE", Set(kIssName, kIss1, kIss2));
  PutFile("LONDON.OBS", kLondon);
  const std::vector<std::string> keys = {
      "<Down>",  "<Down>",  "<Enter>",  // 0-2 Output Type: Look Angles
      "<Down>",  "<Enter>",             // 3-4 Pass Type: All Passes
      "<Esc>",                          // 5 Satellite File: back to Pass Type
      "<Esc>",                          // 6 back to Output Type
      "<Enter>",                        // 7 ECI
      "<Enter>",                        // 8 USER.TLE
      "<Space>", "<Enter>",             // 9-10 the ISS
      "<Right>", "<Up>",    "<Esc>",    // 11-13 Start Time: a month on, then back to the list
      "<Enter>",                        // 14 the ISS still selected
      "<Enter>",                        // 15 Start Time as edited
      "<Right>", "<Right>", "<Right>", "<Right>", "<Up>", "<Up>",    "<Enter>",  // 16-22 stop
      "<Esc>",  // 23 Time Interval: back to Stop Time, on its first field
      "<Right>", "<Right>", "<Right>", "<Right>", "<Up>", "<Enter>",  // 24-29 three minutes on
      "<Enter>"};                                                     // 30 one minute
  std::string script;
  for (const std::string& k : keys) script += k + " ";
  const Outcome o = RunTracker(script);
  ASSERT_EQ(o.exit_code, 0) << o.message;
  ASSERT_EQ(o.waits.size(), keys.size());
  // Back at Pass Type: the file picker gone, the menu open again.
  EXPECT_EQ(
      Text(o.waits[6], 25),
      "Select pass conditions                <\x18\x19 to select, ENTER when done, ESC back>");
  // Row 7 holds the Output Type window's lower border again, row 8 nothing of the picker.
  EXPECT_EQ(Row(o.waits[6], 7).substr(21, 16), "\xC8" + std::string(15, '\xCD'));
  EXPECT_EQ(Row(o.waits[6], 8).substr(21, 16), std::string(16, ' '));
  EXPECT_EQ(o.waits[6][0][61].attribute, 0x0F);  // the Pass Type frame, white: open
  // Back at Output Type: the Pass Type menu gone.
  EXPECT_EQ(Text(o.waits[7], 25).substr(0, 23), "Select output data type");
  EXPECT_EQ(Row(o.waits[7], 1).substr(61, 16), std::string(16, ' '));
  // Back at the list from Start Time: the selection kept, the time editor gone.
  EXPECT_EQ(Row(o.waits[14], 15).substr(41, 17), "\xBA [*] 25544  ISS ");
  EXPECT_EQ(Row(o.waits[14], 14).substr(0, 41), std::string(41, ' '));
  // Start a month later (as edited before going back), stop 3 minutes after it.
  const std::string file = GetFile("ECI25544.999");
  ASSERT_EQ(file.size(), 4 * 93u);
  EXPECT_EQ(file.substr(0, 21), "2026 Dec 25  00:00:00");
  EXPECT_EQ(file.substr(3 * 93, 21), "2026 Dec 25  00:03:00");
  EXPECT_FALSE(fs::exists("OBS25544.999"));

  // From the first step: Esc asks, N or Esc stays, Y ends the program normally with no file.
  fs::remove("ECI25544.999");
  const Outcome out = RunTracker("<Esc> n <Esc> <Esc> <Down> <Esc> y");
  EXPECT_EQ(out.exit_code, 0);
  ASSERT_EQ(out.waits.size(), 7u);
  EXPECT_EQ(Text(out.waits[1], 25), "End orbwatch?  Y/N");
  EXPECT_EQ(Text(out.waits[2], 25).substr(0, 23), "Select output data type");
  EXPECT_EQ(Text(out.waits[4], 25).substr(0, 23), "Select output data type");
  EXPECT_EQ(Text(out.waits[6], 25), "End orbwatch?  Y/N");
  EXPECT_EQ(Row(out, 25), std::string(80, ' '));
  EXPECT_EQ(out.cursor, platform::CursorShape::kBlock);
  EXPECT_EQ(out.cursor_row, 24);
  EXPECT_FALSE(fs::exists("ECI25544.999"));
}

// Digits typed into the time editors replace the fields' values.
TEST_F(TrackerScenario, DigitsTypedIntoTheTimeEditors) {
  PutFile("USER.TLE", Set(kIssName, kIss1, kIss2));
  // Start 2026 Nov 26 00:00 (the day typed), stop at 01:00 of it, every 30 minutes.
  const Outcome o =
      RunTracker(OutputType(1) + "<Enter> <Space> <Enter> <Right> <Right> 2 6 <Enter> " +
                 "<Right> <Right> <Right> 0 1 <Enter> <Right> <Right> 3 0 <Enter>");
  ASSERT_EQ(o.exit_code, 0) << o.message;
  const std::string file = GetFile("ECI25544.999");
  ASSERT_EQ(file.size(), 3 * 93u);
  EXPECT_EQ(file.substr(0, 21), "2026 Nov 26  00:00:00");
  EXPECT_EQ(file.substr(93, 21), "2026 Nov 26  00:30:00");
  EXPECT_EQ(file.substr(186, 21), "2026 Nov 26  01:00:00");
}

TEST_F(TrackerScenario, ZeroIntervalIsRefused) {
  PutFile("USER.TLE", Set(kIssName, kIss1, kIss2));
  // Interval minute down to 0, Enter (refused), up to 2, Enter.
  const Outcome o = RunTracker(OutputType(1) + "<Enter> <Space> <Enter> " + StopMinutesLater(4) +
                               "<Right> <Right> <Down> <Enter> <Up> <Up> <Enter>");
  ASSERT_EQ(o.exit_code, 0);
  EXPECT_EQ(o.sounds, std::vector<std::string>{"bell"});
  EXPECT_EQ(GetFile("ECI25544.999").size(), 3 * 93u);  // 00:00, 00:02, 00:04
  // After the refused Enter (the 19th key) the reason stands on the status line.
  ASSERT_EQ(o.waits.size(), 21u);
  EXPECT_EQ(Text(o.waits[17], 25).substr(0, 28), "Specify output time interval");
  EXPECT_EQ(Text(o.waits[18], 25),
            "The interval must not be zero: it would never reach the stop time");
}

TEST_F(TrackerScenario, BrokenAndDecayingSetsStopTheirSatelliteOnly) {
  // The garbage set has the line numbers that make it a set, and nothing else of one.
  PutFile("USER.TLE", Set("GARBAGE", "1 is is not an element set", "2 nor is this") +
                          Set(kDecayName, kDecay1, kDecay2) + Set(kIssName, kIss1, kIss2));
  // ECI, all three sets, 30 days (to December 25) at 1-hour steps.
  const Outcome o = RunTracker(OutputType(1) + "<Enter> <Space> <Space> <Space> <Enter> " +
                               "<Enter> <Right> <Up> <Enter> <Right> <Up> <Right> <Down> <Enter>");
  ASSERT_EQ(o.exit_code, 0) << o.message;
  EXPECT_EQ(GetFile("ECIis is.000"), "");  // columns 3-7 of "1 is is not ..."
  const std::string decay = GetFile("ECI60209.999");
  const std::string iss = GetFile("ECI25544.999");
  EXPECT_EQ(iss.size(), (30 * 24 + 1) * 93u);
  ASSERT_GT(decay.size(), 0u);
  EXPECT_LT(decay.size(), iss.size());
  EXPECT_EQ(decay.size() % 93, 0u);
  EXPECT_EQ(decay.find_first_of("?naif"), std::string::npos);  // no NaN or inf written
  const size_t records = decay.size() / 93;
  const std::string stop_stamp = StampAfterNov25(static_cast<long>(records) * 3600);
  // The end screen names both, the decayed one with the time its records stop.
  EXPECT_NE(o.screen.find("Orbit model stopped"), std::string::npos) << o.screen;
  EXPECT_NE(o.screen.find("Satellite                    No records from       Reason"),
            std::string::npos);
  EXPECT_NE(o.screen.find("is is GARBAGE                all steps             mean motion not > 0"),
            std::string::npos)
      << o.screen;
  EXPECT_NE(o.screen.find("60209 MESAT1                 " + stop_stamp + " orbit decayed"),
            std::string::npos)
      << o.screen;
  EXPECT_EQ(o.screen.find("25544"), std::string::npos);
}

// Files as served: two-line sets (named by their numbers) with blank lines, also at the end:
// no phantom satellite, no empty "ECI     .000".
TEST_F(TrackerScenario, TwoLineFileWithBlankLines) {
  PutFile("USER.TLE", std::string(kIss1) + "\r\n\r\n" + kIss2 + "\r\n" + kGeo1 + "\r\n" + kGeo2 +
                          "\r\n\r\n  \r\n");
  const Outcome o =
      RunTracker(OutputType(1) + "<Enter> A <Enter> " + StopMinutesLater(1) + "<Enter>");
  ASSERT_EQ(o.exit_code, 0) << o.message;
  ASSERT_GE(o.waits.size(), 3u);
  EXPECT_EQ(Row(o.waits[2], 15).substr(41, 22), "\xBA [ ] 25544  25544    ");
  EXPECT_EQ(Row(o.waits[2], 16).substr(41, 22), "\xBA [ ] 43700  43700    ");
  EXPECT_EQ(Row(o.waits[2], 17).substr(41, 3), "\xC8\xCD\xCD");  // two sets, no third
  EXPECT_EQ(GetFile("ECI25544.999").size(), 2 * 93u);
  EXPECT_EQ(GetFile("ECI43700.999").size(), 2 * 93u);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(".")) files += entry.path().extension() == ".999";
  EXPECT_EQ(files, 2);
  EXPECT_EQ(o.screen.find("Orbit model stopped"), std::string::npos);
}

// What a file leaves out of the list is shown before the list: sets that lost a line, stray
// lines, sets beyond the first 250. Esc picks another file; a file with no set is named on the
// status line and the picker opens again.
TEST_F(TrackerScenario, WhatTheElementFileLeftOutIsShownBeforeTheList) {
  std::string many = Set(kIssName, kIss1, kIss2) + "SAT 2\r\n" + kGeo1 + "\r\n";
  for (int k = 0; k < 250; ++k) many += Set(kGeoName, kGeo1, kGeo2);
  PutFile("MANY.TLE", many);
  PutFile("EMPTY.TLE", "\r\n\r\n");
  PutFile("USER.TLE", Set(kIssName, kIss1, kIss2));
  // MANY.TLE (the notes), Esc; EMPTY.TLE (no set); MANY.TLE again, Enter: the list.
  const Outcome o =
      RunTracker(OutputType(1) + "<Up> <Up> <Down> <Enter> <Esc> <Up> <Enter> <Down> " +
                 "<Enter> <Enter> <Space> <Enter> <Enter> <Enter> <Enter>");
  ASSERT_EQ(o.exit_code, 0) << o.message;
  ASSERT_EQ(o.waits.size(), 16u);
  const platform::CellGrid& notes = o.waits[5];
  EXPECT_EQ(Row(notes, 14).substr(0, 14), "\xC9\xBEMANY.TLE\xD5\xCD\xCD\xCD");
  EXPECT_EQ(Text(notes, 15), "\xBA Lines of the file that hold no whole set, left out:" +
                                 std::string(24, ' ') + "\xBA");
  EXPECT_EQ(Row(notes, 16).substr(2, 30), "line 5: line 2 missing (SAT 2)");
  EXPECT_EQ(Row(notes, 17).substr(2, 37), "1 set beyond the first 250 left out  ");
  EXPECT_EQ(Text(notes, 25).substr(0, 29), "Not in the list of satellites");
  // Esc: the picker again, the notes gone.
  EXPECT_EQ(Row(o.waits[6], 16).substr(0, 40), std::string(40, ' '));
  EXPECT_EQ(Text(o.waits[8], 25), "EMPTY.TLE holds no element set");
  // MANY.TLE's list: its first 250 whole sets.
  EXPECT_EQ(Row(o.waits[11], 15).substr(41, 24), "\xBA [ ] 25544  ISS (ZARYA)");
  EXPECT_EQ(Row(o.waits[11], 16).substr(41, 22), "\xBA [ ] 43700  ES'HAIL 2");
  EXPECT_EQ(GetFile("ECI25544.999").size(), 93u);
}

// A file of whole sets beyond the limit lost no line: the notes say what the list holds.
TEST_F(TrackerScenario, SetsBeyondTheLimitAloneAreNotCalledDamage) {
  std::string many;
  for (int k = 0; k < 252; ++k) many += Set(kGeoName, kGeo1, kGeo2);
  PutFile("MANY.TLE", many);
  PutFile("USER.TLE", Set(kIssName, kIss1, kIss2));
  const Outcome o = RunTracker(OutputType(1) + "<Up> <Enter> <Esc> <Esc> <Esc> Y");
  bool shown = false;
  for (const platform::CellGrid& screen : o.waits) {
    if (Row(screen, 14).substr(0, 14) != "\xC9\xBEMANY.TLE\xD5\xCD\xCD\xCD") continue;
    shown = true;
    EXPECT_EQ(Text(screen, 15), "\xBA The list holds the first 250 sets of the file:" +
                                    std::string(29, ' ') + "\xBA");
    EXPECT_EQ(Row(screen, 16).substr(2, 38), "2 sets beyond the first 250 left out  ");
  }
  EXPECT_TRUE(shown);
}

// The sets whose elements are more than 30 days from the run's start or stop are listed at the
// end, with their epoch and their age at the start and the stop; the window clears the screen
// under all of it, the blank columns beside its side bars too.
TEST_F(TrackerScenario, OldElementsAreListedAtTheEnd) {
  PutFile("ORBWATCH.HDR", [] {
    std::string title;
    for (int row = 0; row < 22; ++row) title += std::string(80, 'X') + "\r\n";
    return title;
  }());
  std::string file = Set(kIssName, kIss1, kIss2) + Set(kGeoName, kGeo1, kGeo2);
  for (const char* name : {"BAD 1", "BAD 2", "BAD 3"}) {
    file += Set(name, "1 is is not an element set", "2 nor is this");
  }
  PutFile("USER.TLE", file);
  // 2027 January 10, one day: the ISS's set (2026 Nov 25 03:19:07.35) is 45.86 and 46.86 days
  // old, ES'HAIL 2's (Nov 25 09:51:53.51) 45.59 and 46.59; the refused sets are listed as stopped
  // only.
  const Outcome o =
      RunTracker(OutputType(1) + "<Enter> A <Enter> " + StopDaysLater(1) + IntervalMinutes(60),
                 {.year = 2027, .month = 1, .day = 10});
  ASSERT_EQ(o.exit_code, 0) << o.message;
  EXPECT_EQ(Text(o.cells, 2).substr(0, 24), "\xC9\xBEOrbit model stopped\xD5\xCD\xCD");
  EXPECT_EQ(Row(o, 3).substr(2, 57), "Satellite                    No records from       Reason");
  EXPECT_EQ(Row(o, 4).substr(2, 29), "is is BAD 1                  ");
  EXPECT_EQ(Row(o, 7).substr(2, 73),
            "Old elements (> 30 days)     Set epoch             Age, days: start  stop");
  EXPECT_EQ(Row(o, 8).substr(2, 73),
            "25544 ISS (ZARYA)            2026 Nov 25  03:19:07               46    47");
  EXPECT_EQ(Row(o, 9).substr(2, 73),
            "43700 ES'HAIL 2              2026 Nov 25  09:51:54               46    47");
  EXPECT_EQ(Row(o, 10).substr(0, 3), "\xC8\xCD\xCD");
  for (int row = 3; row <= 9; ++row) {
    EXPECT_EQ(Row(o, row).substr(0, 2), "\xBA ") << row;
    EXPECT_EQ(Row(o, row).substr(76, 2), " \xBA") << row;
  }
  EXPECT_EQ(Row(o, 11).substr(0, 3), "XXX");  // the title below the window

  // Elements within 30 days of both ends: no report.
  const Outcome fresh = RunTracker(OutputType(1) + "<Enter> <Space> <Space> <Enter> " +
                                   StopDaysLater(1) + IntervalMinutes(60));
  ASSERT_EQ(fresh.exit_code, 0) << fresh.message;
  EXPECT_EQ(fresh.screen.find("Old elements"), std::string::npos);
  EXPECT_EQ(fresh.screen.find("Old element sets"), std::string::npos);
}

TEST_F(TrackerScenario, DamagedSetsNeverPutNonNumbersInTheFiles) {
  // 80 copies of real sets, each with a few columns overwritten by other digits, signs, points
  // or letters (checksums are not tested), through the geodetic and the topocentric outputs.
  std::mt19937 random(4242);
  const std::string kinds = "0123456789.-+ E9";
  std::string file;
  for (int n = 0; n < 80; ++n) {
    std::string line1 = n % 2 ? kIss1 : kDecay1, line2 = n % 2 ? kIss2 : kDecay2;
    for (int k = 0; k < 3; ++k) {
      std::string& line = random() % 2 ? line1 : line2;
      line[8 + random() % 60] = kinds[random() % kinds.size()];
    }
    line1.replace(2, 5, std::to_string(10000 + n));
    file += Set("DAMAGED", line1.c_str(), line2.c_str());
  }
  PutFile("USER.TLE", file);
  PutFile("SITES.OBS", std::string(kLondon) + kDoha);
  const std::string all = "<Enter> A <Enter> ";
  const std::string day = StopDaysLater(1) + IntervalMinutes(10);
  for (const std::string& keys :
       {OutputType(2) + all + day, OutputType(3) + "<Down> <Enter> " + all + "<Enter> " + day,
        OutputType(4) + "<Down> <Enter> " + all + "<Enter> " + day}) {
    const Outcome o = RunTracker(keys);
    ASSERT_EQ(o.exit_code, 0) << o.message;
  }
  int files = 0, lines = 0;
  for (const auto& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (name.size() != 12 || name[8] != '.') continue;
    ++files;
    const std::string text = GetFile(entry.path());
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1) {
      const std::string numbers =
          text.substr(start, end - start).substr(std::min<size_t>(26, end - start));
      ASSERT_EQ(numbers.find_first_of("?naif"), std::string::npos) << name << ": " << numbers;
      ++lines;
    }
  }
  EXPECT_EQ(files, 3 * 80);
  EXPECT_GT(lines, 80 * 145 / 2);
}

// The site file is read when it is picked: a bad line is named on the status line (on two rows
// when long, broken at a blank) and the picker opens again on it; nothing is written until a good
// file is picked.
TEST_F(TrackerScenario, BadSiteFileIsNamedWhenPickedAndAnotherCanBePicked) {
  PutFile("USER.TLE", Set(kIssName, kIss1, kIss2));
  PutFile("SITES.OBS", std::string(kLondon) + "Paris 48.8566 2.3522 35\r\n");
  PutFile("LONDON.OBS", kLondon);
  const Outcome o =
      RunTracker(OutputType(3) + "<Down> <Enter> <Enter> <Space> <Enter> <Down> <Enter> " +
                 "<Up> <Enter> " + StopMinutesLater(10) + "<Enter>");
  ASSERT_EQ(o.exit_code, 0) << o.message;
  const platform::CellGrid& asked_again = o.waits.at(10);
  EXPECT_EQ(Text(asked_again, 24),
            "SITES.OBS line 2: the name must be padded with blanks to 25 columns, the");
  EXPECT_EQ(Text(asked_again, 25), "numbers after them");
  EXPECT_EQ(asked_again[23][0].attribute, 0x0E);
  EXPECT_EQ(Row(asked_again, 9).substr(43, 10), "SITES.OBS ");  // the picker, on it
  EXPECT_EQ(asked_again[8][43].attribute, 0x0E);
  EXPECT_EQ(o.sounds, std::vector<std::string>{"bell"});
  // The next step's prompt clears both rows.
  EXPECT_EQ(Text(o.waits.at(12), 24), "");
  EXPECT_EQ(Text(o.waits.at(12), 25).substr(0, 24), "Specify start/stop times");
  EXPECT_TRUE(fs::exists("OBS25544.999"));
}

TEST_F(TrackerScenario, MissingOutputDirectoryIsAnIoError) {
  PutFile("ORBWATCH.CFG", "\r\n\r\n\r\nNOSUCH\\\r\n");
  PutFile("USER.TLE", Set(kIssName, kIss1, kIss2));
  const Outcome o = RunTracker(OutputType(1) + "<Enter> <Space> <Enter> <Enter> <Enter> <Enter>");
  EXPECT_NE(o.exit_code, 0);
  EXPECT_NE(o.message.find("I/O error " + std::to_string(o.exit_code)), std::string::npos);
  // Named as the host names it, with a slash.
  EXPECT_NE(o.message.find("NOSUCH/ECI25544.999"), std::string::npos) << o.message;
}

// An error report longer than a row breaks at a blank and stands on the last rows, the screen
// above unscrolled.
TEST_F(TrackerScenario, ALongErrorReportBreaksAtABlankAndScrollsNothing) {
  const std::string directory = "A_DIRECTORY_WITH_A_VERY_LONG_NAME_THAT_IS_NOT_THERE_AT_ALL\\";
  PutFile("ORBWATCH.CFG", "\r\n\r\n\r\n" + directory + "\r\n");
  PutFile("USER.TLE", Set(kIssName, kIss1, kIss2));
  const Outcome o = RunTracker(OutputType(1) + "<Enter> <Space> <Enter> <Enter> <Enter> <Enter>");
  EXPECT_EQ(o.exit_code, 3);
  const std::string file =
      "A_DIRECTORY_WITH_A_VERY_LONG_NAME_THAT_IS_NOT_THERE_AT_ALL/ECI25544.999";
  EXPECT_EQ(o.message, "I/O error 3 (path not found): " + file);
  EXPECT_EQ(Text(o.cells, 23), "I/O error 3 (path not found):");
  EXPECT_EQ(Text(o.cells, 24), file);
  EXPECT_EQ(Text(o.cells, 25), "");
  EXPECT_EQ(Row(o, 1).substr(21, 15), "\xC9\xBEOutput Type\xD5\xCD");  // not scrolled
}

TEST_F(TrackerScenario, OutputFileThatCannotBeCreatedStopsTheRunAndKeepsEarlierFiles) {
  PutFile("USER.TLE", Set(kIssName, kIss1, kIss2) + Set(kGeoName, kGeo1, kGeo2));
  fs::create_directory("ECI43700.999");  // in the way of the second file
  const Outcome o = RunTracker(OutputType(1) + "<Enter> <Space> <Space> <Enter> " +
                               StopMinutesLater(30) + "<Enter>");
  EXPECT_EQ(o.exit_code, 5);
  EXPECT_EQ(o.message, "I/O error 5 (file access denied): ECI43700.999");
  EXPECT_EQ(GetFile("ECI25544.999").size(), 31 * 93u);
  // The report stands on rows 24 and 25 without scrolling the screen.
  EXPECT_EQ(Row(o, 24).substr(0, 20), "I/O error 5 (file ac");
}

TEST_F(TrackerScenario, FailedWriteStopsTheRunWithTheWriteErrorAndKeepsEarlierFiles) {
  // The second output file lands on a full disk (/dev/full takes the open and refuses every
  // write): I/O error 101, the first file complete.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  PutFile("USER.TLE", Set(kIssName, kIss1, kIss2) + Set(kGeoName, kGeo1, kGeo2));
  fs::create_symlink("/dev/full", "ECI43700.999");
  const Outcome o = RunTracker(OutputType(1) + "<Enter> <Space> <Space> <Enter> " +
                               StopMinutesLater(30) + "<Enter>");
  EXPECT_EQ(o.exit_code, 101);
  EXPECT_NE(o.message.find("I/O error 101"), std::string::npos) << o.message;
  EXPECT_NE(o.message.find("ECI43700.999"), std::string::npos) << o.message;
  EXPECT_EQ(GetFile("ECI25544.999").size(), 31 * 93u);
}

// The sample files' 156 real sets, the first `again` of them a second time.
std::string SampleSets(int again) {
  std::string all;
  for (const char* name : {"amateur.tle", "weather.tle", "geo.tle", "misc.tle"}) {
    all += GetFile(std::string(ORBKIT_SOURCE_DIR) + "/shared/tests/data/" + name);
  }
  size_t end = 0;
  for (int line = 0; line < 3 * again; ++line) end = all.find('\n', end) + 1;
  return all + all.substr(0, end);
}

// name -> contents of every file in `dir`.
std::map<std::string, std::string> Files(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    files[e.path().filename().string()] = GetFile(e.path());
  }
  return files;
}

TEST_F(TrackerScenario, AnyNumberOfThreadsWritesTheSameFilesAndTheSameEndScreen) {
  // 186 sets (30 files of two sets); sets that decay, are refused or stop at the start; two
  // sites; every output type, the pass summary too; the ECI run has more steps than the shared
  // steps hold at once.
  PutFile("USER.TLE", SampleSets(30));
  PutFile("SITES.OBS", std::string(kLondon) + kDoha);
  const std::string all = "<Enter> A <Enter> ";
  const std::string thirty_seconds =
      "<Right> <Right> <Down> <Right> " + Repeat("<Up>", 30) + "<Enter>";
  const std::string runs[] = {
      OutputType(1) + all + StopDaysLater(1) + thirty_seconds,
      OutputType(2) + all + StopMinutesLater(59) + IntervalMinutes(3),
      OutputType(3) + "<Down> <Enter> " + all + "<Enter> " + StopDaysLater(1) + IntervalMinutes(9),
      OutputType(4) + "<Enter> <Enter> " + all + "<Enter> " + StopDaysLater(1) + IntervalMinutes(4),
      OutputType(5) + "<Down> <Enter> " + all + "<Enter> " + StopDaysLater(1) + "<Enter>",
  };
  for (const std::string& keys : runs) {
    std::map<std::string, std::string> first;
    std::string first_screen;
    for (int threads : {1, 7, 2}) {
      const std::string out = "OUT" + std::to_string(threads);
      fs::remove_all(out);
      fs::create_directory(out);
      PutFile("ORBWATCH.CFG", "\r\n\r\n\r\n" + out + "\\\r\n");
      const Outcome o = RunTracker(keys, kNov25, threads);
      ASSERT_EQ(o.exit_code, 0) << o.message;
      const std::map<std::string, std::string> files = Files(out);
      if (threads == 1) {
        first = files;
        first_screen = o.screen;
        EXPECT_EQ(files.size(), 156u) << keys;
        EXPECT_NE(o.screen.find("Orbit model stopped"), std::string::npos);
        continue;
      }
      EXPECT_EQ(files.size(), first.size()) << keys;
      for (const auto& [name, text] : first) {
        ASSERT_TRUE(files.count(name)) << name;
        EXPECT_EQ(files.at(name), text) << threads << " threads: " << name;
      }
      EXPECT_EQ(o.screen, first_screen) << threads << " threads";
    }
  }
}

TEST_F(TrackerScenario, ARunLongerThanTheSharedStepsHoldFollowsTheRecordRules) {
  // 30 days at 30-second steps (86401 records a satellite) on one thread: the steps shared by
  // the satellites are made again for the second.
  PutFile("USER.TLE", Set(kIssName, kIss1, kIss2) + Set(kGeoName, kGeo1, kGeo2));
  const Outcome o = RunTracker(OutputType(1) + "<Enter> <Space> <Space> <Enter> <Enter> <Right> " +
                                   "<Up> <Enter> <Right> <Right> <Down> <Right> " +
                                   Repeat("<Up>", 30) + "<Enter>",
                               kNov25, 1);
  ASSERT_EQ(o.exit_code, 0) << o.message;
  for (const auto& [name, line1, line2] :
       {std::tuple{"ECI25544.999", kIss1, kIss2}, std::tuple{"ECI43700.999", kGeo1, kGeo2}}) {
    Model m(line1, line2);
    std::string expected;
    for (int k = 0; k <= 30 * 2880; ++k) {
      const shared::JulianDate t = kNov25Jd + k * 30.0 / 86400;
      const StateVector s = m.At(t);
      expected += EciLine(StampAfterNov25(30L * k), s, InEarthShadow(t, s.position_km).eclipsed);
    }
    EXPECT_TRUE(GetFile(name) == expected) << name;
  }
}

TEST_F(TrackerScenario, AFileThatFailsStopsTheRunWithTheFilesBeforeItInPlaceOnAnyThreads) {
  // The second of three files cannot be created: the first is complete, the third not written,
  // an earlier run's third file left as it was, and nothing half written, on one thread or many.
  PutFile("USER.TLE", Set(kIssName, kIss1, kIss2) + Set(kGeoName, kGeo1, kGeo2) +
                          Set(kDecayName, kDecay1, kDecay2));
  fs::create_directory("ECI43700.999");
  for (int threads : {1, 3}) {
    PutFile("ECI60209.999", "an earlier run's file\r\n");
    fs::remove("ECI25544.999");
    const Outcome o = RunTracker(
        OutputType(1) + "<Enter> A <Enter> " + StopMinutesLater(30) + "<Enter>", kNov25, threads);
    EXPECT_EQ(o.exit_code, 5) << threads;
    EXPECT_EQ(o.message, "I/O error 5 (file access denied): ECI43700.999");
    EXPECT_EQ(GetFile("ECI25544.999").size(), 31 * 93u) << threads;
    EXPECT_EQ(GetFile("ECI60209.999"), "an earlier run's file\r\n") << threads;
    for (const auto& e : fs::directory_iterator(".")) {
      EXPECT_EQ(e.path().string().find("$$$"), std::string::npos) << e.path();
    }
  }
}

TEST_F(TrackerScenario, AFileWhoseLastSetComesAfterAFailureIsNotPutInPlace) {
  // Sets 1 and 4 share ECI25544.999; set 3's file cannot be created. As on one thread, set 2's
  // file is complete and in place, and the shared one is not (its second set comes after the
  // failure): an earlier run's file of that name stays as it was.
  std::string later1 = kIss1;
  later1.replace(20, 3, "330");
  PutFile("USER.TLE", Set(kIssName, kIss1, kIss2) + Set(kGeoName, kGeo1, kGeo2) +
                          Set(kDecayName, kDecay1, kDecay2) + Set(kIssName, later1.c_str(), kIss2));
  fs::create_directory("ECI60209.999");
  for (int threads : {1, 3, 4}) {
    PutFile("ECI25544.999", "an earlier run's file\r\n");
    fs::remove("ECI43700.999");
    const Outcome o = RunTracker(
        OutputType(1) + "<Enter> A <Enter> " + StopDaysLater(1) + "<Enter>", kNov25, threads);
    EXPECT_EQ(o.exit_code, 5) << threads;
    EXPECT_EQ(o.message, "I/O error 5 (file access denied): ECI60209.999");
    EXPECT_EQ(GetFile("ECI43700.999").size(), 1441 * 93u) << threads;
    EXPECT_EQ(GetFile("ECI25544.999"), "an earlier run's file\r\n") << threads;
  }
}

// The real program in a child process whose file writes are limited to `limit` bytes (SIGXFSZ
// ignored: a write past it fails as on a full disk).
struct ChildRun {
  int exit_code = -1;
  std::string error;  // standard error
};

ChildRun RunProgram(const std::string& keys, const std::vector<std::string>& env_extra,
                    rlim_t limit) {
  const std::string program = std::string(ORBKIT_BINARY_DIR) + "/bin/orbwatch";
  PutFile("keys.txt", keys);
  std::vector<std::string> env_text = {"ORBKIT_KEYS=keys.txt", "ORBKIT_CLOCK=2026-11-25T00:00:00"};
  env_text.insert(env_text.end(), env_extra.begin(), env_extra.end());
  std::vector<char*> env;
  for (std::string& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (limit > 0) {
      const rlimit r{limit, limit};
      setrlimit(RLIMIT_FSIZE, &r);
    }
    signal(SIGXFSZ, SIG_IGN);
    const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0666);
    dup2(err, STDERR_FILENO);
    execle(program.c_str(), program.c_str(), static_cast<char*>(nullptr), env.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ChildRun r;
  if (WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
  r.error = GetFile("stderr.txt");
  return r;
}

TEST_F(TrackerScenario, AFullDiskLeavesTheEarlierRunsFilesWholeAndNoTemporaryFile) {
  const std::string program = std::string(ORBKIT_BINARY_DIR) + "/bin/orbwatch";
  ASSERT_TRUE(fs::exists(program)) << program;
  PutFile("USER.TLE", Set(kIssName, kIss1, kIss2) + Set(kGeoName, kGeo1, kGeo2));
  const std::string both = OutputType(1) + "<Enter> A <Enter> ";
  // A day at one-minute steps: 1441 records, 134 kB a file.
  const ChildRun first = RunProgram(both + StopDaysLater(1) + "<Enter>", {}, 0);
  ASSERT_EQ(first.exit_code, 0) << first.error;
  const std::map<std::string, std::string> earlier = Files(".");
  ASSERT_EQ(earlier.at("ECI25544.999").size(), 1441 * 93u);
  // Two days do not fit under 200 kB: the first file fails, the error names it.
  for (const char* threads : {"ORBKIT_THREADS=1", "ORBKIT_THREADS=2"}) {
    const ChildRun full = RunProgram(both + StopDaysLater(2) + "<Enter>", {threads}, 200000);
    EXPECT_EQ(full.exit_code, 101) << threads;
    EXPECT_NE(full.error.find("I/O error 101 (disk write error (disk full?)): ECI25544.999"),
              std::string::npos)
        << full.error;
    std::map<std::string, std::string> now = Files(".");
    now.erase("stderr.txt");
    now.erase("keys.txt");
    std::map<std::string, std::string> expected = earlier;
    expected.erase("stderr.txt");
    expected.erase("keys.txt");
    EXPECT_EQ(now, expected) << threads;  // no temporary file, both files as before
  }
  // The thread count is checked.
  const ChildRun bad = RunProgram(both, {"ORBKIT_THREADS=0"}, 0);
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_NE(bad.error.find("ORBKIT_THREADS must be a whole number from 1 to 256"),
            std::string::npos)
      << bad.error;
}

TEST_F(TrackerScenario, MissingElementFilePatternEndsWithNoFiles) {
  const Outcome o = RunTracker(OutputType(1));
  EXPECT_EQ(o.exit_code, 0);
  EXPECT_NE(o.screen.find("No files!"), std::string::npos);
}

}  // namespace
}  // namespace orbwatch
