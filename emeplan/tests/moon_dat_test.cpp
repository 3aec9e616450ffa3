/*
 * Checks that planner settings survive being written as an image of fixed-length text records and
 * read back. The encoder is compared byte by byte through Record, then its output goes back
 * through DecodeSettings. The decoder is also fed blank, random and number-like bytes. It fills a
 * settings object the caller already holds, so a record without a value leaves the earlier setting
 * standing.
 */
#include "emeplan/moon_dat.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace emeplan {
namespace {

std::string Record(const MoonDatImage& image, size_t k) {
  return std::string(reinterpret_cast<const char*>(image.data()) + k * kRecordBytes, kRecordBytes);
}

TEST(EncodeSettings, BuiltInSettingsRecordByRecord) {
  const MoonDatImage image = EncodeSettings(PlannerSettings{});
  const char* const expected[] = {
      "36",  "115", "15", "7.5", "1", "60", "\"LAS VEGAS\"", "40.8", "74", "\"NEW YORK CITY\"",
      "144", ".5"};
  for (size_t k = 0; k < kRecordCount; ++k) {
    // The line end comes before the padding: "36" becomes 36, CR, LF and then blanks up to the
    // record length.
    std::string want = std::string(expected[k]) + "\r\n";
    want.resize(kRecordBytes, ' ');
    EXPECT_EQ(Record(image, k), want) << k;
  }
}

TEST(EncodeSettings, RoundTripsAndNeverRunsOverARecord) {
  PlannerSettings s;
  s.home_latitude_deg = -33.9f;
  s.home_west_longitude_deg = -18.4f;
  s.city_name = "ABCDEFGHIJKLMNOPQRSTU";  // 21: fills the record
  s.rise_name = "X=ABCDEFGHIJKLMNO";      // 15 and its prefix
  s.frequency_mhz = 1296;
  s.noise_figure_db = 0.35f;
  s.step_min = 1;
  s.rise_west_longitude_deg = -123.4567f;
  PlannerSettings back;
  const MoonDatImage image = EncodeSettings(s);
  // 21 letters, two quotes, CR and LF make 25 bytes, so no padding is left.
  EXPECT_EQ(Record(image, 6), "\"ABCDEFGHIJKLMNOPQRSTU\"\r\n");
  DecodeSettings(image, back);
  EXPECT_EQ(back, s);

  // Names too long for a record must be cut before the closing quote and line end are added, or
  // those would be lost.
  s.city_name = std::string(40, 'C');
  s.rise_name = std::string(40, 'R');
  s.home_latitude_deg = -1.234567e-30f;  // the longest number text: 13 characters
  const MoonDatImage long_image = EncodeSettings(s);
  for (size_t k = 0; k < kRecordCount; ++k) {
    const std::string record = Record(long_image, k);
    EXPECT_NE(record.find("\r\n"), std::string::npos) << k;  // every record keeps its line end
  }
  DecodeSettings(long_image, back);
  EXPECT_EQ(back.city_name, std::string(21, 'C'));
  EXPECT_EQ(back.home_latitude_deg, s.home_latitude_deg);
}

TEST(DecodeSettings, BlankRecordsKeepTheSettings) {
  MoonDatImage image;
  image.fill(static_cast<uint8_t>(' '));
  PlannerSettings s;
  DecodeSettings(image, s);
  EXPECT_EQ(s, PlannerSettings{});
}

TEST(DecodeSettings, AnyBytesLoadWithValuesInTheirRanges) {
  // The fixed seed repeats the same images on each run, so a failure can be reproduced.
  std::mt19937 random(20030101);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < 2000; ++i) {
    MoonDatImage image;
    for (auto& b : image) b = static_cast<uint8_t>(byte(random));
    if (i % 2) {  // plausible-looking records: digits, signs, points, exponents, quotes
      const char alphabet[] = "0123456789.-+eE\",\r\n ";
      // The modulus leaves out the string's terminating zero.
      for (auto& b : image)
        b = static_cast<uint8_t>(alphabet[static_cast<size_t>(b) % (sizeof alphabet - 1)]);
    }
    PlannerSettings s;
    DecodeSettings(image, s);
    EXPECT_GT(s.az_beamwidth_deg, 0);
    EXPECT_LE(s.az_beamwidth_deg, 35);
    EXPECT_GE(s.step_min, 1);
    EXPECT_LE(s.step_min, 1440);
    EXPECT_GT(s.frequency_mhz, 0);
    EXPECT_LE(s.city_name.size(), 23u);
    EXPECT_LE(s.rise_name.size(), 17u);
    // Read as unsigned, bytes from 128 up pass instead of comparing as negative.
    for (unsigned char c : s.city_name) EXPECT_GE(c, 32);
  }
}

}  // namespace
}  // namespace emeplan
