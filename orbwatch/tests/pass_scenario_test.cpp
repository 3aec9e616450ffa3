// The pass summary through the menus: key scripts on a headless platform in a scratch directory,
// the files read back column by column and held against the brute-force scan of pass_scan.hpp
// (the orbit model and the geometry called directly), within the rounding of the columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "orbwatch/tests/pass_scan.hpp"
#include "orbwatch/tests/test_files.hpp"
#include "orbwatch/tracker_run.hpp"
#include "platform/platform.hpp"

namespace orbwatch {
namespace {

namespace fs = std::filesystem;
using testing::GetFile;
using testing::kDay_s;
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
using testing::kNov25Jd;
using testing::PutFile;
using testing::ScannedPass;
using testing::ScanPasses;
using testing::ScanVisibleTimes;
using testing::Set;
using testing::Sky;

ObserverSite SiteOf(const std::string& line) {
  double latitude = 0, longitude = 0, altitude = 0;
  std::sscanf(line.c_str() + 25, "%lf %lf %lf", &latitude, &longitude, &altitude);
  ObserverSite site = testing::Site(latitude, longitude, altitude);
  site.name = line.substr(0, 25);
  return site;
}

// Key scripts for the selection steps.
std::string Repeat(const std::string& key, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += key + " ";
  return out;
}
const std::string kPassSummary = Repeat("<Down>", 4) + "<Enter> ";
std::string StopDaysLater(int days) {
  return "<Enter> <Right> <Right> " + Repeat("<Up>", days) + "<Enter> ";
}

struct Outcome {
  int exit_code = -1;
  std::string screen;
  std::string message;
};

Outcome RunTracker(const std::string& keys) {
  auto p = platform::Platform::Headless(
      {.keys = keys, .clock = platform::DateTime{.year = 2026, .month = 11, .day = 25}});
  Outcome o;
  o.exit_code = Run(*p);
  o.screen = p->console.TextDump();
  o.message = p->exit_message();
  return o;
}

std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = file.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(file.substr(start, end - start));
  }
  return lines;
}

std::string Columns(const std::string& line, size_t first, size_t last) {
  return line.substr(first - 1, last - first + 1);
}
double Number(const std::string& line, size_t first, size_t last) {
  return std::stod(Columns(line, first, last));
}
// Seconds after 2026 November 25 0h of a time stamp "2026 Nov DD  HH:MM:SS" (November or the
// first days of December).
double StampSeconds(const std::string& stamp) {
  int day = 0, hour = 0, minute = 0, second = 0;
  char month[4] = {};
  EXPECT_EQ(
      std::sscanf(stamp.c_str(), "2026 %3s %d  %d:%d:%d", month, &day, &hour, &minute, &second), 5)
      << stamp;
  if (std::string(month) == "Dec") day += 30;
  return (day - 25) * kDay_s + hour * 3600 + minute * 60 + second;
}
double Clock(const std::string& hh_mm_ss) {
  int hour = 0, minute = 0, second = 0;
  std::sscanf(hh_mm_ss.c_str(), "%d:%d:%d", &hour, &minute, &second);
  return hour * 3600 + minute * 60 + second;
}
double AngleDifference_deg(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360);
  return d > 180 ? 360 - d : d;
}

// One line against a scanned pass: times to the second (rounding and the scan's 0.1 s), angles
// within the rounding of their column and what 0.1 s moves them.
void ExpectLineOfPass(const std::string& line, Sky& sky, const ScannedPass& pass, double visible_s,
                      const std::string& what) {
  ASSERT_EQ(line.size(), 127u) << what;
  EXPECT_EQ(Columns(line, 22, 26), "  " + sky.site.name.substr(0, 3)) << what;
  EXPECT_EQ(Columns(line, 33, 34), "  ");
  EXPECT_EQ(Columns(line, 78, 79), "  ");
  const double rise = StampSeconds(Columns(line, 1, 21));
  const double peak = StampSeconds(Columns(line, 35, 55));
  const double set = StampSeconds(Columns(line, 80, 100));
  EXPECT_NEAR(rise, pass.rise_s, 0.65) << what;
  EXPECT_NEAR(peak, pass.peak_s, 0.65) << what;
  EXPECT_NEAR(set, pass.set_s, 0.65) << what;
  // Azimuths: the rounding of the column and what the azimuth moves within 0.15 s of the
  // scanned instant (fast near the zenith).
  const auto expect_azimuth = [&](size_t first, double time_s) {
    const double azimuth = shared::Degrees(sky.Look(time_s).azimuth_rad);
    const double moves = std::max(
        AngleDifference_deg(shared::Degrees(sky.Look(time_s - 0.15).azimuth_rad), azimuth),
        AngleDifference_deg(shared::Degrees(sky.Look(time_s + 0.15).azimuth_rad), azimuth));
    EXPECT_LE(AngleDifference_deg(Number(line, first, first + 5), azimuth), 0.06 + moves)
        << what << " columns " << first;
  };
  expect_azimuth(27, pass.rise_s);
  expect_azimuth(56, pass.peak_s);
  expect_azimuth(101, pass.set_s);
  EXPECT_NEAR(Number(line, 62, 67), shared::Degrees(pass.peak_rad), 0.06) << what;
  EXPECT_NEAR(Number(line, 68, 77), sky.Look(pass.peak_s).range_km, 0.2) << what;
  EXPECT_EQ(Columns(line, 107, 108), "  ");
  EXPECT_EQ(Clock(Columns(line, 109, 116)), set - rise) << what;
  EXPECT_EQ(Columns(line, 117, 118), "  ");
  EXPECT_NEAR(Clock(Columns(line, 119, 126)), visible_s, 1.2) << what;
}

class PassScenario : public ::testing::Test {
 protected:
  testing::ScratchDirectory dir_;
};

TEST_F(PassScenario, AllPassesOfTwoSatellitesOverTwoSitesThroughTheMenus) {
  PutFile("USER.TLE", Set(kIssName, kIss1, kIss2) + Set(kGeoName, kGeo1, kGeo2));
  PutFile("SITES.OBS", std::string(kLondon) + kDoha);
  PutFile("PAS25544.999", "left from an earlier run\r\n");
  // Pass Summary, All Passes, USER.TLE, both sets, SITES.OBS, one day at 1-minute steps.
  const Outcome o = RunTracker(kPassSummary + "<Down> <Enter> <Enter> <Space> <Space> <Enter> " +
                               "<Enter> " + StopDaysLater(1) + "<Enter>");
  ASSERT_EQ(o.exit_code, 0) << o.message;
  EXPECT_NE(o.screen.find("Pass Summary"), std::string::npos) << o.screen;

  // The ISS: London's passes, then Doha's, each as the scan finds it; the visible time counts
  // the civil limit.
  const std::vector<std::string> iss = Lines(GetFile("PAS25544.999"));
  size_t line = 0;
  for (const char* site_line : {kLondon, kDoha}) {
    Sky sky(kIss1, kIss2, SiteOf(site_line));
    const std::vector<ScannedPass> passes = ScanPasses(sky, kDay_s);
    ASSERT_GE(passes.size(), 3u);
    for (const ScannedPass& pass : passes) {
      ASSERT_LT(line, iss.size());
      const double visible_s = ScanVisibleTimes(sky, pass)[0];
      ExpectLineOfPass(iss[line], sky, pass, visible_s, iss[line]);
      const bool from_start = pass.rise_s == 0, to_stop = pass.set_s == kDay_s;
      EXPECT_EQ(iss[line][126], from_start ? (to_stop ? '*' : '<') : (to_stop ? '>' : ' '));
      ++line;
    }
  }
  EXPECT_EQ(line, iss.size());
  EXPECT_EQ(GetFile("PAS25544.999").size(), iss.size() * 129);

  // ES'HAIL 2 stands over both sites all day: one pass each, cut at both ends.
  const std::vector<std::string> geo = Lines(GetFile("PAS43700.999"));
  ASSERT_EQ(geo.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(Columns(geo[i], 1, 21), "2026 Nov 25  00:00:00");
    EXPECT_EQ(Columns(geo[i], 22, 26), i == 0 ? "  Lon" : "  Doh");
    EXPECT_EQ(Columns(geo[i], 80, 100), "2026 Nov 26  00:00:00");
    EXPECT_EQ(Columns(geo[i], 107, 116), "  24:00:00");
    EXPECT_EQ(geo[i][126], '*');
  }
}

TEST_F(PassScenario, VisiblePassesAreThoseWithVisibleTime) {
  PutFile("USER.TLE", Set(kIssName, kIss1, kIss2));
  PutFile("LONDON.OBS", kLondon);
  // Pass Summary, Visible Passes, Nautical; three days at 1-minute steps.
  const Outcome o = RunTracker(kPassSummary + "<Enter> <Down> <Enter> <Enter> <Space> <Enter> " +
                               "<Enter> " + StopDaysLater(3) + "<Enter>");
  ASSERT_EQ(o.exit_code, 0) << o.message;
  EXPECT_FALSE(fs::exists("PAS25544.999"));

  Sky sky(kIss1, kIss2, SiteOf(kLondon));
  const std::vector<ScannedPass> passes = ScanPasses(sky, 3 * kDay_s);
  const std::vector<std::string> lines = Lines(GetFile("VPS25544.999"));
  size_t line = 0;
  int without = 0;
  for (const ScannedPass& pass : passes) {
    const double visible_s = ScanVisibleTimes(sky, pass)[1];
    ASSERT_FALSE(visible_s > 0.2 && visible_s < 0.8) << "a pass on the edge of the rule";
    if (visible_s < 0.5) {
      ++without;
      continue;
    }
    ASSERT_LT(line, lines.size());
    ExpectLineOfPass(lines[line], sky, pass, visible_s, lines[line]);
    EXPECT_NE(Columns(lines[line], 117, 126), "  00:00:00");
    ++line;
  }
  EXPECT_EQ(line, lines.size());
  EXPECT_GE(line, 2u) << "the fixture should show visible passes";
  EXPECT_GE(without, 2) << "and passes that are not";
}

TEST_F(PassScenario, SatelliteWhoseModelStopsGetsNoMorePassesAndIsNamed) {
  PutFile("USER.TLE", Set(kDecayName, kDecay1, kDecay2) + Set(kIssName, kIss1, kIss2));
  PutFile("LONDON.OBS", kLondon);
  // Pass Summary, All Passes, both sets, 30 days at 1-hour steps (searched at one minute).
  const Outcome o =
      RunTracker(kPassSummary + "<Down> <Enter> <Enter> <Space> <Space> <Enter> " +
                 "<Enter> <Enter> <Right> <Up> <Enter> <Right> <Up> <Right> " + "<Down> <Enter>");
  ASSERT_EQ(o.exit_code, 0) << o.message;

  // The first minute the model has no position for.
  Sky sky(kDecay1, kDecay2, SiteOf(kLondon));
  int minute = 0;
  while (minute < 30 * 1440 && sky.State(minute * 60.0).ok()) ++minute;
  ASSERT_LT(minute, 30 * 1440);
  char stamp[32];
  std::snprintf(
      stamp, sizeof stamp, "2026 %s %02d  %02d:%02d:00", minute / 1440 < 6 ? "Nov" : "Dec",
      minute / 1440 < 6 ? 25 + minute / 1440 : minute / 1440 - 5, minute / 60 % 24, minute % 60);
  EXPECT_NE(o.screen.find("Orbit model stopped"), std::string::npos) << o.screen;
  EXPECT_NE(o.screen.find(std::string("60209 MESAT1                 ") + stamp + " orbit decayed"),
            std::string::npos)
      << o.screen << stamp;
  EXPECT_EQ(o.screen.find("25544 ISS"), std::string::npos);

  const std::vector<std::string> decay = Lines(GetFile("PAS60209.999"));
  ASSERT_FALSE(decay.empty());
  for (const std::string& l : decay) EXPECT_LE(StampSeconds(Columns(l, 80, 100)), minute * 60.0);
  EXPECT_GT(Lines(GetFile("PAS25544.999")).size(), 30u * 3);
}

TEST_F(PassScenario, DamagedSetsNeverPutNonNumbersInTheLines) {
  // 40 copies of real sets, each with a few columns overwritten by other digits, signs, points
  // or letters (checksums are not tested): every line the run writes is a whole line of numbers.
  std::mt19937 random(1818);
  const std::string kinds = "0123456789.-+ E9";
  std::string file;
  for (int n = 0; n < 40; ++n) {
    std::string line1 = n % 2 ? kIss1 : kGeo1, line2 = n % 2 ? kIss2 : kGeo2;
    for (int k = 0; k < 3; ++k) {
      std::string& line = random() % 2 ? line1 : line2;
      line[8 + random() % 60] = kinds[random() % kinds.size()];
    }
    line1.replace(2, 5, std::to_string(10000 + n));
    file += Set("DAMAGED", line1.c_str(), line2.c_str());
  }
  PutFile("USER.TLE", file);
  PutFile("SITES.OBS", std::string(kLondon) + kDoha);
  const Outcome o = RunTracker(kPassSummary + "<Down> <Enter> <Enter> A <Enter> <Enter> " +
                               StopDaysLater(1) + "<Enter>");
  ASSERT_EQ(o.exit_code, 0) << o.message;
  int files = 0, lines = 0;
  for (const auto& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("PAS", 0) != 0) continue;
    ++files;
    for (const std::string& line : Lines(GetFile(entry.path()))) {
      ASSERT_EQ(line.size(), 127u) << name << ": " << line;
      // After the site's name: no "?" of a number that is not one, no "nan" or "inf".
      ASSERT_EQ(line.find_first_of("?naif", 26), std::string::npos) << name << ": " << line;
      ++lines;
    }
  }
  EXPECT_EQ(files, 40);
  EXPECT_GT(lines, 40);
}

}  // namespace
}  // namespace orbwatch
