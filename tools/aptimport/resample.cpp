#include "tools/aptimport/resample.hpp"

#include <algorithm>

namespace aptimport {
namespace {

// Positions along the line in twentieths of a word, counted from the centre of the channel's
// image word 0: word p spans [20 p - 10, 20 p + 10), column c spans [26 c - 91, 26 c - 65)
// around its centre 26 (c - 3).
constexpr int kUnitsPerWord = 20;
constexpr int kUnitsPerColumn = 26;  // 1.3 words
constexpr int ColumnCentre(int c) { return kUnitsPerColumn * (c - kFirstPixelColumn); }

struct Span {
  int begin, end;  // [begin, end) in the units above
  constexpr bool Holds(int u) const { return u >= begin && u < end; }
};
constexpr Span kImageSpan{-kUnitsPerWord / 2, kImageWords* kUnitsPerWord - kUnitsPerWord / 2};
constexpr Span kTelemetrySpan{kImageSpan.end, kImageSpan.end + kTelemetryWords* kUnitsPerWord};

static_assert(kImageSpan.Holds(ColumnCentre(kLastImageColumn)) &&
              kTelemetrySpan.Holds(ColumnCentre(kLastImageColumn + 1)));
static_assert(kTelemetrySpan.Holds(ColumnCentre(kLastTelemetryColumn)) &&
              !kTelemetrySpan.Holds(ColumnCentre(kLastTelemetryColumn + 1)));
static_assert(!kImageSpan.Holds(ColumnCentre(kFirstPixelColumn - 1)));

// `image` points at the channel's image word 0; words past it run on into the telemetry.
uint8_t AverageOver(const uint16_t* image, Span span) {
  uint64_t sum = 0, weight = 0;
  for (int p = (span.begin + kUnitsPerWord / 2) / kUnitsPerWord;
       kUnitsPerWord * p - kUnitsPerWord / 2 < span.end; ++p) {
    const int lo = std::max(span.begin, kUnitsPerWord * p - kUnitsPerWord / 2);
    const int hi = std::min(span.end, kUnitsPerWord * p + kUnitsPerWord / 2);
    if (hi <= lo) continue;
    sum += uint64_t{image[p]} * static_cast<uint64_t>(hi - lo);
    weight += static_cast<uint64_t>(hi - lo);
  }
  return AverageToByte(sum, weight);
}

}  // namespace

uint8_t AverageToByte(uint64_t weighted_sum, uint64_t weight) {
  if (weight == 0) return 0;
  const uint64_t d = weight * 257;
  return static_cast<uint8_t>((2 * weighted_sum + d) / (2 * d));
}

AptLines ToAptLines(const GreyImage& image) {
  AptLines lines;
  lines.count = image.height;
  lines.words.resize(static_cast<size_t>(image.height) * kLineWords);
  const int step = kLineWords / image.width;  // 1, or 2 for the half-width form
  for (int y = 0; y < image.height; ++y) {
    uint16_t* line = lines.Line(y);
    for (int w = 0; w < kLineWords; ++w) line[w] = image.At(w / step, y);
  }
  return lines;
}

void TurnAround(AptLines& lines) { std::reverse(lines.words.begin(), lines.words.end()); }

void ResampleLine(const uint16_t* words, Channel channel, uint8_t* out) {
  const uint16_t* image = words + ImageStart(channel);
  for (int c = 0; c < kFileColumns; ++c) {
    const int centre = ColumnCentre(c);
    const Span column{centre - kUnitsPerColumn / 2, centre + kUnitsPerColumn / 2};
    const Span* region = kImageSpan.Holds(centre)       ? &kImageSpan
                         : kTelemetrySpan.Holds(centre) ? &kTelemetrySpan
                                                        : nullptr;
    out[c] = region ? AverageOver(image, {std::max(column.begin, region->begin),
                                          std::min(column.end, region->end)})
                    : 0;
  }
}

}  // namespace aptimport
