// The pass summary's line, column by column, from hand-set passes: the time stamps of whole
// seconds worked out by hand, the fixed-point fields by the rounding rule.
#include "orbwatch/pass_records.hpp"

#include <gtest/gtest.h>

#include <string>

#include "shared/numerics.hpp"

namespace orbwatch {
namespace {

constexpr shared::JulianDate kNov25Jd = 2461369.5;  // 2026 November 25, 0h UT

PassPoint Point(double time_s, double azimuth_deg, double elevation_deg = 0, double range_km = 0) {
  PassPoint p;
  p.time_s = time_s;
  p.look.azimuth_rad = shared::Radians(azimuth_deg);
  p.look.elevation_rad = shared::Radians(elevation_deg);
  p.look.range_km = range_km;
  p.look.above_horizon = true;
  return p;
}

PassWindow Window() { return MakePassWindow(kNov25Jd, kNov25Jd + 1, 60); }

// Columns `first` to `last` (1-based) of a line.
std::string Columns(const std::string& line, size_t first, size_t last) {
  return line.substr(first - 1, last - first + 1);
}

TEST(PassRecord, EveryColumnInItsPlace) {
  Pass pass;
  pass.rise = Point(3723.4, 12.34);                          // 01:02:03.4
  pass.culmination = Point(3900.6, 123.46, 45.67, 1234.56);  // 01:05:00.6
  pass.set = Point(4321.5, 359.96);                          // 01:12:01.5
  std::string line;
  AppendPassRecord(line, Window(), pass, 123.4, "Greenwich Royal Obs.     ");
  ASSERT_EQ(line.size(), 127u) << line;

  struct Field {
    size_t first, last;
    const char* text;
  };
  const Field fields[] = {
      {1, 21, "2026 Nov 25  01:02:03"},    // AOS
      {22, 26, "  Gre"},                   // site
      {27, 32, "  12.3"},                  // azimuth at AOS
      {33, 34, "  "},                      //
      {35, 55, "2026 Nov 25  01:05:01"},   // TCA
      {56, 61, " 123.5"},                  // azimuth at TCA
      {62, 67, "  45.7"},                  // elevation at TCA
      {68, 77, "    1234.6"},              // range at TCA
      {78, 79, "  "},                      //
      {80, 100, "2026 Nov 25  01:12:02"},  // LOS: 4321.5 s rounds up
      {101, 106, " 360.0"},                // azimuth at LOS
      {107, 116, "  00:09:59"},            // 01:12:02 - 01:02:03
      {117, 126, "  00:02:03"},            // visible time
      {127, 127, " "},                     // neither end cut
  };
  for (const Field& f : fields) {
    EXPECT_EQ(Columns(line, f.first, f.last), f.text) << "columns " << f.first << "-" << f.last;
  }
}

TEST(PassRecord, FlagSaysWhichEndTheWindowCut) {
  struct Case {
    bool from_start, to_stop;
    char flag;
  };
  for (const Case& c : {Case{false, false, ' '}, Case{true, false, '<'}, Case{false, true, '>'},
                        Case{true, true, '*'}}) {
    Pass pass;
    pass.rise = Point(0, 100);
    pass.culmination = Point(10, 110, 5, 2000);
    pass.set = Point(20, 120);
    pass.from_start = c.from_start;
    pass.to_stop = c.to_stop;
    std::string line;
    AppendPassRecord(line, Window(), pass, 0, "Doha");
    ASSERT_EQ(line.size(), 127u);
    EXPECT_EQ(line[126], c.flag) << c.from_start << c.to_stop;
  }
}

TEST(PassRecord, DurationsInHoursMinutesAndSeconds) {
  struct Case {
    int64_t seconds;
    const char* text;
  };
  const Case cases[] = {
      {0, "  00:00:00"},
      {59, "  00:00:59"},
      {5 * 3600 + 12 * 60 + 33, "  05:12:33"},
      {99 * 3600 + 3599, "  99:59:59"},
      {100 * 3600, " 100:00:00"},
      {168 * 3600, " 168:00:00"},
      {9999 * 3600, "9999:00:00"},
      {10000 * 3600 + 61, "10000:01:01"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendDuration(out, c.seconds);
    EXPECT_EQ(out, c.text) << c.seconds;
  }
}

TEST(PassRecord, TimesRoundedToTheSecondAndTheVisibleTimeWithinTheDuration) {
  Pass pass;
  pass.rise = Point(86399.5, 0);  // half a second before midnight: the next day at 00:00:00
  pass.culmination = Point(86399.7, 0, 1, 1000);
  pass.set = Point(86459.49, 0);  // 00:00:59.49
  const PassSeconds s = WholeSeconds(pass, 59.8);
  EXPECT_EQ(s.rise, 86400);
  EXPECT_EQ(s.culmination, 86400);
  EXPECT_EQ(s.set, 86459);
  EXPECT_EQ(s.duration, 59);
  EXPECT_EQ(s.visible, 59);  // 59.8 s rounds to 60, more than the 59 s the line shows it lasts

  std::string line;
  AppendPassRecord(line, Window(), pass, 59.8, "AB");
  EXPECT_EQ(Columns(line, 1, 21), "2026 Nov 26  00:00:00");
  EXPECT_EQ(Columns(line, 22, 26), "   AB");
  EXPECT_EQ(Columns(line, 80, 100), "2026 Nov 26  00:00:59");
  EXPECT_EQ(Columns(line, 107, 126), "  00:00:59  00:00:59");
  EXPECT_EQ(WholeSeconds(pass, 0.49).visible, 0);
  EXPECT_EQ(WholeSeconds(pass, 0.5).visible, 1);
}

TEST(PassRecord, GeostationaryWeekWidensNothing) {
  // A week up: 168 hours take the blanks before the duration, the line keeps 127 columns; a
  // range of 38000 km fills its 10 columns.
  Pass pass;
  pass.rise = Point(0, 225.5);
  pass.culmination = Point(3 * 86400, 225.6, 48.9, 37951.27);
  pass.set = Point(7 * 86400, 225.5);
  pass.from_start = pass.to_stop = true;
  std::string line;
  AppendPassRecord(line, MakePassWindow(kNov25Jd, kNov25Jd + 7, 60), pass, 4 * 86400 + 1, "Doha");
  ASSERT_EQ(line.size(), 127u);
  EXPECT_EQ(Columns(line, 68, 77), "   37951.3");
  EXPECT_EQ(Columns(line, 80, 100), "2026 Dec 02  00:00:00");
  EXPECT_EQ(Columns(line, 107, 127), " 168:00:00  96:00:01*");
}

}  // namespace
}  // namespace orbwatch
