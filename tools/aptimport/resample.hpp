// From APT lines to the viewer's image file lines: one channel's 909 image words (and its
// telemetry strip) onto 800 columns, column c centred on APT pixel (c - 3) x 1.3, so that column
// 3 is pixel 0 and pixel 908 falls in column 701.
//
// Each column is the area average of the words it covers: a column is 1.3 words wide, and every
// word counts with the part of it that lies under the column (in twentieths of a word, exact in
// integers). Taking the nearest word instead would leave 3 of every 13 words unused and put the
// chosen word up to 0.4 column beside the column's centre in a repeating pattern, so that sharp
// edges (coasts, cloud tops) would wander back and forth across the picture. A column whose
// centre lies on the image averages image words only, one whose centre lies on the telemetry
// strip (columns 702-736) telemetry words only; the columns before pixel 0 (0-2) and after the
// telemetry (737-799) hold 0, as the sync and space of the line are no part of the picture.
//
// Grey values: the file's bytes are the viewer's colour indices, 0 black to 255 white, shown in
// 64 shades (four neighbouring bytes to a shade). 8-bit samples are kept as they are; 16-bit
// samples v become the nearest of v / 257, which maps 0 to 0 and 65535 to 255 in equal steps.
// No contrast stretch is applied: the viewer's contrast keys work on the values as decoded.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/aptimport/apt_line.hpp"
#include "tools/aptimport/grey_png.hpp"

namespace aptimport {

constexpr int kFileColumns = 800;
constexpr int kFirstPixelColumn = 3;   // the column of APT pixel 0
constexpr int kLastImageColumn = 701;  // the last column centred on the image
constexpr int kLastTelemetryColumn = 736;

// The picture's rows as full APT lines of 2080 words (16-bit scale): a half-width row's pixels
// each stand for two words and are doubled.
struct AptLines {
  int count = 0;
  std::vector<uint16_t> words;  // count x kLineWords

  const uint16_t* Line(int i) const { return &words[static_cast<size_t>(i) * kLineWords]; }
  uint16_t* Line(int i) { return &words[static_cast<size_t>(i) * kLineWords]; }
};
// `image` is kLineWords or kHalfLineWords wide (the caller has checked).
AptLines ToAptLines(const GreyImage& image);
// Turns the lines by 180 degrees: last line first, each line mirrored.
void TurnAround(AptLines& lines);

// The file line of `channel` from one APT line: kFileColumns bytes into `out`.
void ResampleLine(const uint16_t* words, Channel channel, uint8_t* out);

// The byte of an average: sum of 16-bit samples times weights over the weights, to 0-255.
uint8_t AverageToByte(uint64_t weighted_sum, uint64_t weight);

}  // namespace aptimport
