#include "emeplan/sky_noise.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace emeplan {
namespace {

TEST(SkyTable, BuiltInValuesAndEmptyEdges) {
  const SkyNoiseTable t = LoadSkyTable();
  EXPECT_EQ(t[0][0], 270);
  EXPECT_EQ(t[0][17], 430);
  EXPECT_EQ(t[30][0], 1000);
  EXPECT_EQ(t[35][2], 3500);
  EXPECT_EQ(t[47][17], 440);
  EXPECT_EQ(t[17][0], 800);
  for (int i = 0; i <= kSkyRows; ++i) EXPECT_EQ(t[i][kSkyColumns], 0);
  for (int j = 0; j <= kSkyColumns; ++j) EXPECT_EQ(t[kSkyRows][j], 0);
  float minimum = 1e9f;
  for (int i = 0; i < kSkyRows; ++i)
    for (int j = 0; j < kSkyColumns; ++j) minimum = std::min(minimum, t[i][j]);
  EXPECT_EQ(minimum, 175);  // row 19, +35 degrees
}

TEST(SkyCell, RowsWrapColumnsOutsideCountZero) {
  const SkyNoiseTable t = LoadSkyTable();
  EXPECT_EQ(SkyCell(t, -1, 5), t[47][5]);
  EXPECT_EQ(SkyCell(t, -3, 5), t[45][5]);
  EXPECT_EQ(SkyCell(t, 48, 5), t[0][5]);
  EXPECT_EQ(SkyCell(t, 50, 5), t[2][5]);
  EXPECT_EQ(SkyCell(t, 3, 18), 0);
  EXPECT_EQ(SkyCell(t, 3, -1), 0);
  EXPECT_EQ(SkyCell(t, 3, 40), 0);
}

// Beam averages worked by hand from the table.
TEST(BeamAverage, OneCellBeamOnACellCentreIsThatCell) {
  const SkyNoiseTable t = LoadSkyTable();
  for (int i : {0, 17, 34, 47}) {
    for (int j : {0, 9, 17}) {
      const float ra = 7.5f * (i + 0.5f), dec = 5.0f * (j + 0.5f) - 45;
      EXPECT_FLOAT_EQ(BeamAverage(t, ra, dec, 7.5f, 5), t[i][j]) << i << "," << j;
    }
  }
}

TEST(BeamAverage, WrapsAroundRightAscensionZero) {
  const SkyNoiseTable t = LoadSkyTable();
  // Centred on RA 0 at dec +42.5: half of row 47 and half of row 0.
  EXPECT_FLOAT_EQ(BeamAverage(t, 0, 42.5f, 7.5f, 5), (440 + 430) / 2.0f);
  // Centred on row 47 with a 15-degree beam: row 47 whole, halves of rows 46 and 0 (row 48).
  EXPECT_FLOAT_EQ(BeamAverage(t, 356.25f, 42.5f, 15, 5), (440 + 0.5f * 460 + 0.5f * 430) / 2);
}

TEST(BeamAverage, BeyondTheTableCountsZero) {
  const SkyNoiseTable t = LoadSkyTable();
  // 10 degrees of EL centred on column 17: column 17, half of 16, half of the empty column 18.
  EXPECT_FLOAT_EQ(BeamAverage(t, 3.75f, 42.5f, 7.5f, 10), (430 + 0.5f * 380) / 2);
  // The same at the southern edge: half of the missing column below -45 degrees counts 0.
  EXPECT_FLOAT_EQ(BeamAverage(t, 3.75f, -42.5f, 7.5f, 10), (270 + 0.5f * 280) / 2);
}

TEST(BeamAverage, NonFiniteOrAbsurdInputDoesNotIndexOutside) {
  const SkyNoiseTable t = LoadSkyTable();
  EXPECT_NO_FATAL_FAILURE(BeamAverage(t, std::numeric_limits<float>::quiet_NaN(), 0, 15, 7.5f));
  EXPECT_NO_FATAL_FAILURE(BeamAverage(t, 1e30f, -1e30f, 1e30f, 1e30f));
}

TEST(FrequencyScale, WorkedValues) {
  EXPECT_NEAR(FrequencyScale(144), 0.8708, 5e-5);
  EXPECT_NEAR(FrequencyScale(432), 0.06235, 5e-6);
  EXPECT_NEAR(FrequencyScale(50), 11.027, 5e-4);
}

TEST(SidelobeTemperature, ContinuousAt300And900) {
  const float fs = 0.8708f;
  EXPECT_NEAR(SidelobeTemperature(299.999f, fs), 0.13f * 300 * fs + 37.7f, 1e-3);
  EXPECT_NEAR(SidelobeTemperature(300, fs), 0.13f * 300 * fs + 37.7f, 1e-3);
  EXPECT_NEAR(SidelobeTemperature(900, fs), 0.13f * 360 * fs + 37.7f, 1e-3);
  EXPECT_NEAR(SidelobeTemperature(900.001f, fs), 0.13f * 360 * fs + 37.7f, 1e-3);
}

// A step with the moon high in the south and the sun well away, for the formula checks below.
StepPosition QuietStep() {
  StepPosition p;
  p.moon_ra_deg = 3.75f;
  p.moon_dec_deg = 2.5f;
  p.moon_az_deg = 180;
  p.moon_el_deg = 90;
  p.moon_el_rad = 90 * kRad;
  p.moon_parallax_rad = std::asin(3963.376f / (217400.1f + 5036));  // path = 217400.1 miles
  p.sun_az_deg = 90;
  p.sun_el_deg = -10;
  p.offset_deg = 100;
  p.gst_deg = 382;  // galactic centre on the meridian of longitude 115 W
  return p;
}

SkyNoiseTable UniformSky(float kelvins) {
  SkyNoiseTable t{};
  for (int i = 0; i < kSkyRows; ++i)
    for (int j = 0; j < kSkyColumns; ++j) t[i][j] = kelvins;
  return t;
}

TEST(RateStep, QuietestSkyAtClosestDistance) {
  // Hand calculation at 144 MHz, NF 0.5 dB, sky 188 K: freq_scale 0.87076, Tq = 178.6 x 0.87076
  // + 37.7 = 193.22 K, TANT = Int(193.22) = 193 K, Tr = 290 (10^0.05 - 1) = 35.39 K.
  PlannerSettings s;
  const NoiseResult n = RateStep(QuietStep(), s, UniformSky(188));
  EXPECT_FLOAT_EQ(n.sky_temp_k, 188);
  EXPECT_EQ(n.antenna_temp_k, 193);
  EXPECT_NEAR(n.path_miles, 217400.1, 0.5);
  EXPECT_NEAR(n.dist_db, 0, 1e-3);
  EXPECT_NEAR(n.noise_loss_db, 10 * std::log10((35.39 + 193) / (35.39 + 193.22)), 2e-3);
  EXPECT_NEAR(n.noise_figure_loss_db, 10 * std::log10((35.39 + 193) / 193), 2e-3);
  EXPECT_NEAR(n.loss_db, n.dist_db + n.noise_loss_db, 1e-5);
}

TEST(RateStep, DistanceLossIs40LogOfThePathRatio) {
  PlannerSettings s;
  StepPosition p = QuietStep();
  p.moon_parallax_rad = std::asin(3963.376f / (2 * 217400.1f + 5036));
  EXPECT_NEAR(RateStep(p, s, LoadSkyTable()).dist_db, 40 * std::log10(2.0), 2e-3);
  // Extreme frequencies leave the loss terms finite.
  s.frequency_mhz = 1e30f;
  const NoiseResult n = RateStep(p, s, LoadSkyTable());
  EXPECT_NEAR(n.dist_db, 40 * std::log10(2.0), 0.05);
  EXPECT_TRUE(std::isfinite(n.noise_loss_db) && std::isfinite(n.antenna_temp_k));
}

TEST(RateStep, ZeroNoiseFigureCostsNothing) {
  PlannerSettings s;
  s.noise_figure_db = 0;
  EXPECT_NEAR(RateStep(QuietStep(), s, LoadSkyTable()).noise_figure_loss_db, 0, 1e-5);
}

TEST(RateStep, GalacticCentreOnTheMeridian) {
  // Local hour angle 0 at latitude 36: elevation 90 - (36 + 29) = 25, due south.
  PlannerSettings s;
  const NoiseResult n = RateStep(QuietStep(), s, LoadSkyTable());
  EXPECT_NEAR(n.galactic_el_deg, 25, 0.01);
  EXPECT_NEAR(n.galactic_az_deg, 180, 0.01);
}

TEST(RateStep, SunNoiseOnlyStrictlyInsideTheBeam) {
  // Quiet sun at 144 MHz in a 7.5 x 15 degree beam: G = 10 log(25000 / 112.5) = 23.47 dB,
  // Ts = 10^(1.174243 - log 144) x 290 = 30.080 K, added 222.222 x 30.080 = 6684.45 K.
  PlannerSettings s;
  StepPosition p = QuietStep();
  p.moon_el_deg = 30;
  p.sun_el_deg = 30;
  p.sun_az_deg =
      p.moon_az_deg + s.az_beamwidth_deg / 2;  // exactly half the AZ beamwidth off: not added
  p.offset_deg = s.az_beamwidth_deg / 2;
  const float without = RateStep(p, s, LoadSkyTable()).antenna_temp_k;
  p.sun_az_deg = p.moon_az_deg + 3.7f;
  p.offset_deg = 3.7f;
  const float with = RateStep(p, s, LoadSkyTable()).antenna_temp_k;
  EXPECT_NEAR(with - without, 6684.45, 0.05);
  p.sun_el_deg = p.moon_el_deg + s.el_beamwidth_deg / 2;  // EL condition fails
  EXPECT_EQ(RateStep(p, s, LoadSkyTable()).antenna_temp_k, without);
  p.sun_el_deg = 0;  // on the horizon is not above it
  p.moon_el_deg = 0;
  EXPECT_EQ(RateStep(p, s, LoadSkyTable()).antenna_temp_k, without);
}

}  // namespace
}  // namespace emeplan
