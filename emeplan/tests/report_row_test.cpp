/*
 * Pins the text of the report: the fixed-width rows, the column headings and the lines above them.
 * UpStep and UpNoise supply a baseline with the moon, the sun and the galactic elevation all above
 * the horizon. The tests then change single fields to turn numbers into dashes or overflow a
 * column. The expected text depends on the galactic switch and on the output device as well as on
 * the values.
 */
#include "emeplan/report_row.hpp"

#include <gtest/gtest.h>

#include "emeplan/basic_format.hpp"

namespace emeplan {
namespace {

// Several values carry one digit more than is printed, so rounding shows: 26.06 must appear as
// 26.1.
StepPosition UpStep() {
  StepPosition p;
  p.moon_az_deg = 169.34f;
  p.moon_el_deg = 28.21f;
  p.moon_dec_deg = -23.4f;
  p.sun_az_deg = 153.44f;
  p.sun_el_deg = 26.06f;
  p.offset_deg = 15.9f;
  p.window = "GNVJ";
  return p;
}

NoiseResult UpNoise() {
  NoiseResult n;
  n.dist_db = 0.84f;
  n.noise_loss_db = 1.23f;
  n.noise_figure_loss_db = 0.7f;
  n.loss_db = 2.07f;
  n.galactic_az_deg = 123.4f;
  n.galactic_el_deg = 12.6f;
  n.antenna_temp_k = 245;
  return n;
}

TEST(TimeHhmm, MinutesRoundingToSixtyCarry) {
  // 9.999999 hours is 9 hours and 59.99994 minutes. Rounding the minutes alone would give 960, so
  // the carry must reach the hour.
  EXPECT_EQ(Using("#### ", TimeHhmm(9.999999f)), "1000 ");
  EXPECT_EQ(Using("#### ", TimeHhmm(0.5f)), "  30 ");
  EXPECT_EQ(Using("#### ", TimeHhmm(0)), "   0 ");
  EXPECT_EQ(Using("#### ", TimeHhmm(23.75f)), "2345 ");
  // One sixth has no exact binary form, so the sum may land just beside 10 and must still print as
  // 1000.
  float hour = 0;
  for (int i = 0; i < 60; ++i) hour += 10.0f / 60;  // ten-minute steps summed in single precision
  EXPECT_EQ(Using("#### ", TimeHhmm(hour)), "1000 ");
}

// Expected rows are assembled field by field from the layout: TIME "#### ", moon "####.#" x2 and
// "#####", DIST " ##.# ", NL " ##.# ", NFL "##.#   ", WINDOW 9, sun "  ###.#" x2 and the offset,
// TANT " ######".
TEST(FormatRow, MoonUpScreenAndPrinter) {
  const std::string screen = FormatRow(18, UpStep(), UpNoise(), false, ReportDevice::kScreen);
  EXPECT_EQ(screen, std::string("1800 ") + " 169.3  28.2  -23" + "  0.8 " + "  1.2 " + " 0.7   " +
                        "GNVJ     " + "  153.4   26.1   15.9 " + "    245");
  // On the printer the offset is rounded to a whole degree, 15.9 to 16, in a field as wide as the
  // screen's.
  const std::string printer = FormatRow(18, UpStep(), UpNoise(), false, ReportDevice::kPrinter);
  EXPECT_EQ(printer, std::string("1800 ") + " 169.3  28.2  -23" + "  0.8 " + "  1.2 " + " 0.7   " +
                         "GNVJ     " + "  153.4   26.1" + "    16  " + "    245");
}

TEST(FormatRow, GalacticColumns) {
  NoiseResult n = UpNoise();
  EXPECT_EQ(FormatRow(18, UpStep(), n, true, ReportDevice::kScreen),
            std::string("1800 ") + " 169.3  28.2  -23" + "   2.1 " + "  123 " + " 13   " +
                "GNVJ     " + "  153.4   26.1   15.9 " + "    245");
  // A galactic elevation below zero puts dashes in both galactic columns, while the loss before
  // them stays. The 19 characters from position 22 follow TIME (5) and the moon fields (17).
  n.galactic_el_deg = -3;
  EXPECT_EQ(FormatRow(18, UpStep(), n, true, ReportDevice::kScreen).substr(22, 19),
            std::string("   2.1 ") + "   -  " + "  -   ");
}

TEST(FormatRow, MoonDownSunDownAndEmptyWindow) {
  StepPosition p = UpStep();
  p.moon_el_deg = -5;
  p.sun_el_deg = -1;
  p.window.clear();
  // Declination and the noise columns keep their numbers with the moon down. The sun being down
  // also removes the offset.
  EXPECT_EQ(FormatRow(0.5f, p, UpNoise(), false, ReportDevice::kScreen),
            std::string("  30 ") + "  -      -   " + " -23" + "  0.8 " + "  1.2 " + " 0.7   " +
                "-        " + "    -   " + "    -    " + " -   " + "    245");
  // The printer leaves an empty window blank where the screen shows a dash.
  EXPECT_EQ(FormatRow(0.5f, p, UpNoise(), false, ReportDevice::kPrinter).substr(41, 9),
            "         ");
}

TEST(FormatRow, SeventyNineCharactersInEveryVariant) {
  for (bool moon_up : {true, false})
    for (bool sun_up : {true, false})
      for (bool galactic : {true, false})
        for (bool galactic_up : {true, false})
          for (auto device : {ReportDevice::kScreen, ReportDevice::kPrinter})
            for (const char* window : {"", "UPDGESNVJ", "GX"}) {
              StepPosition p = UpStep();
              // Elevations at zero or a tenth of a degree from it measure the row right where
              // numbers give way to dashes.
              p.moon_el_deg = moon_up ? 0 : -0.1f;
              p.sun_el_deg = sun_up ? 0.1f : 0;
              p.window = window;
              NoiseResult n = UpNoise();
              n.galactic_el_deg = galactic_up ? 0 : -0.1f;
              // Seven digits overflow the six-digit field. The printer row grows by the extra
              // digit and a percent sign, 79 to 81, while the screen row keeps its width.
              n.antenna_temp_k = 2166000;
              EXPECT_EQ(FormatRow(23.9f, p, n, galactic, device).size(),
                        device == ReportDevice::kScreen ? 79u : 81u);
              n.antenna_temp_k = 999999;
              EXPECT_EQ(FormatRow(23.9f, p, n, galactic, device).size(), 79u);
            }
}

TEST(FormatRow, ScreenCapsTantPrinterShowsOverflow) {
  NoiseResult n = UpNoise();
  n.antenna_temp_k = 2166000;
  // TANT starts at 72, after 5 for TIME, 17 for the moon, 19 for the noise columns, 9 for the
  // window and 22 for the sun and offset.
  EXPECT_EQ(FormatRow(18, UpStep(), n, false, ReportDevice::kScreen).substr(72), " 999999");
  EXPECT_EQ(FormatRow(18, UpStep(), n, false, ReportDevice::kPrinter).substr(72), " %2166000");
}

TEST(Headings, TextsAndWidths) {
  // Both legend lines need the same width, because the moonrise name and the weekday are appended
  // directly and must start in the same column.
  EXPECT_EQ(std::string(kLegendLine1).size(), 63u);
  EXPECT_EQ(std::string(kLegendLine2).size(), 63u);
  for (bool g : {true, false})
    for (auto d : {ReportDevice::kScreen, ReportDevice::kPrinter})
      EXPECT_EQ(ColumnHeadings(g, d).size(), 79u);

  PlannerSettings s;
  s.rise_name = "N=NEW YORK CITY";
  PlannerState st;
  st.start_day = 1;
  st.start_year = 2003;
  // Weekday and month are passed in as text, so only the day and year are set in the state.
  const auto lines = HeadingLines(s, st, "WEDNESDAY", "JAN");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], std::string(kLegendLine1) + "N=NEW YORK CITY");
  EXPECT_EQ(lines[1], std::string(kLegendLine2) + "WEDNESDAY");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "JAN/ 1 / 2003          LAT 36  LON 115        ANT -3DB  15 EL, 7.5 AZ");
  EXPECT_EQ(lines[4], std::string(31, ' ') + "LAS VEGAS");
}

}  // namespace
}  // namespace emeplan
