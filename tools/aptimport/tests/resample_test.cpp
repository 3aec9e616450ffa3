// From one APT line to one file line: which words land in which column, the area average, the
// telemetry strip and the empty columns, and the grey scale of 16-bit samples.
#include "tools/aptimport/resample.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace aptimport {
namespace {

// An APT line on the 16-bit scale from 8-bit values.
std::vector<uint16_t> Line(uint8_t fill) { return std::vector<uint16_t>(kLineWords, 257 * fill); }

std::vector<uint8_t> Resampled(const std::vector<uint16_t>& line, Channel c) {
  std::vector<uint8_t> out(kFileColumns, 77);
  ResampleLine(line.data(), c, out.data());
  return out;
}

// The area average of the words of a channel's image (8-bit values `v` by pixel) under column
// c, by a fine midpoint sum: column c spans pixels (c - 3) x 1.3 +- 0.65, word p spans
// p +- 0.5, clipped to the image.
double NumericColumnAverage(const std::vector<double>& v, int c) {
  const double centre = (c - 3) * 1.3;
  double sum = 0, weight = 0;
  const int steps = 13000;
  for (int i = 0; i < steps; ++i) {
    const double x = centre - 0.65 + 1.3 * (i + 0.5) / steps;
    if (x < -0.5 || x >= 908.5) continue;
    sum += v[static_cast<size_t>(std::floor(x + 0.5))];
    weight += 1;
  }
  return sum / weight;
}

// A ramp of two greys a pixel over pixels 400-527: each column holds the average of the words
// it covers. Taking the nearest word would differ: column 312 is centred on pixel 401.7 and
// covers pixel 401 (grey 2) from 401.05 and pixel 402 (grey 4) up to 402.35, so it holds
// (0.45 x 2 + 0.85 x 4) / 1.3 = 3.3, where the nearest word, pixel 402, would give 4.
TEST(Resample, ColumnsAreAreaAveragesOfTheWordsTheyCover) {
  std::vector<double> grey(909, 0);
  for (int p = 400; p < 528; ++p) grey[p] = 2 * (p - 400);
  for (const Channel ch : {Channel::kA, Channel::kB}) {
    std::vector<uint16_t> line = Line(0);
    for (int p = 0; p < 909; ++p) line[ImageStart(ch) + p] = static_cast<uint16_t>(257 * grey[p]);
    const std::vector<uint8_t> out = Resampled(line, ch);
    for (int c = 3; c <= kLastImageColumn; ++c) {
      ASSERT_EQ(out[c], std::lround(NumericColumnAverage(grey, c))) << "column " << c;
    }
    EXPECT_EQ(out[312], 3);
  }
}

// Column 3 is pixel 0 and pixel 908 falls in column 701 (3 + 908 / 1.3 = 701.46): a single
// bright pixel shows in the columns whose span holds it, with its share.
TEST(Resample, PixelZeroIsColumnThreeAndPixel908Column701) {
  struct Case {
    int pixel;
    int column;
    int grey;  // 255 x the pixel's share of the column
  };
  // Pixel 0 spans [-0.5, 0.5], column 3 [-0.65, 0.65] clipped to [-0.5, 0.65]: 1 / 1.15.
  // Pixel 1 spans [0.5, 1.5]: column 3 has 0.15 of it over 1.15, column 4 ([0.65, 1.95]) 0.85.
  // Pixel 908 spans [907.5, 908.5]: column 701 ([906.75, 908.05]) 0.55, column 702 is
  // telemetry. Pixel 907 ([906.5, 907.5]) has 0.75 of column 701.
  const Case cases[] = {{0, 3, 222},     {1, 3, 33},    {1, 4, 167},    {1, 5, 0},
                        {908, 701, 108}, {908, 702, 0}, {907, 701, 147}};
  for (const Case& k : cases) {
    std::vector<uint16_t> line = Line(0);
    line[ImageStart(Channel::kA) + k.pixel] = 257 * 255;
    EXPECT_EQ(Resampled(line, Channel::kA)[k.column], k.grey)
        << "pixel " << k.pixel << " column " << k.column;
  }
}

// Columns 702-736 hold the telemetry (45 words, 34.6 columns), columns 0-2 and 737-799 nothing:
// neither the sync and space before the picture nor the other channel after its telemetry.
TEST(Resample, TelemetryStripAndEmptyColumns) {
  for (const Channel ch : {Channel::kA, Channel::kB}) {
    std::vector<uint16_t> line = Line(200);  // sync, space, the other channel: all 200
    for (int p = 0; p < kImageWords; ++p) line[ImageStart(ch) + p] = 257 * 100;
    for (int k = 0; k < kTelemetryWords; ++k) line[TelemetryStart(ch) + k] = 257 * 159;
    const std::vector<uint8_t> out = Resampled(line, ch);
    for (int c = 0; c < kFileColumns; ++c) {
      const int want = c < 3 ? 0 : c <= 701 ? 100 : c <= 736 ? 159 : 0;
      ASSERT_EQ(out[c], want) << "column " << c;
    }
  }
}

TEST(Resample, EachChannelTakesItsOwnHalfOfTheLine) {
  std::vector<uint16_t> line = Line(0);
  for (int p = 0; p < kImageWords; ++p) {
    line[ImageStart(Channel::kA) + p] = 257 * 40;
    line[ImageStart(Channel::kB) + p] = 257 * 210;
  }
  EXPECT_EQ(Resampled(line, Channel::kA)[400], 40);
  EXPECT_EQ(Resampled(line, Channel::kB)[400], 210);
}

// 16-bit v to the nearest v / 257: 8-bit values come back unchanged, and the steps between
// them split halfway (128.5 x 257 = 33024.5).
TEST(Resample, SixteenBitGreysToBytes) {
  struct Case {
    uint64_t sample;
    int byte;
  };
  const Case cases[] = {{0, 0},       {128, 0},     {129, 1},     {257, 1},    {33024, 128},
                        {33025, 129}, {65535, 255}, {65406, 254}, {65407, 255}};
  for (const Case& k : cases) {
    EXPECT_EQ(AverageToByte(k.sample * 26, 26), k.byte) << k.sample;
  }
  for (int v = 0; v < 256; ++v) ASSERT_EQ(AverageToByte(257ull * v * 23, 23), v);
}

TEST(Resample, HalfWidthRowsAreDoubledAndTurningReversesEverything) {
  GreyImage half{kHalfLineWords, 2, std::vector<uint16_t>(2 * kHalfLineWords)};
  for (int i = 0; i < 2 * kHalfLineWords; ++i) half.samples[i] = static_cast<uint16_t>(i);
  AptLines lines = ToAptLines(half);
  ASSERT_EQ(lines.count, 2);
  EXPECT_EQ(lines.Line(0)[0], 0);
  EXPECT_EQ(lines.Line(0)[1], 0);
  EXPECT_EQ(lines.Line(0)[2079], 1039);
  EXPECT_EQ(lines.Line(1)[2], 1041);
  TurnAround(lines);
  EXPECT_EQ(lines.Line(0)[0], 2079);  // the last word of the last line
  EXPECT_EQ(lines.Line(1)[2079], 0);
}

}  // namespace
}  // namespace aptimport
