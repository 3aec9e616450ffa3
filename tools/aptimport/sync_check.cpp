#include "tools/aptimport/sync_check.hpp"

#include <array>
#include <cmath>
#include <vector>

namespace aptimport {
namespace {

constexpr int kAlignedWithin_words = 2;

std::array<double, kSyncWords> CentredSyncPattern() {
  std::array<double, kSyncWords> t{};
  double mean = 0;
  for (int k = 0; k < kSyncWords; ++k) mean += t[k] = SyncAHigh(k) ? 1 : -1;
  mean /= kSyncWords;
  for (double& v : t) v -= mean;
  return t;
}

std::vector<double> MeanLine(const AptLines& lines) {
  std::vector<double> mean(kLineWords, 0.0);
  for (int i = 0; i < lines.count; ++i) {
    const uint16_t* line = lines.Line(i);
    for (int w = 0; w < kLineWords; ++w) mean[w] += line[w];
  }
  if (lines.count > 0) {
    for (double& v : mean) v /= lines.count;
  }
  return mean;
}

// Normalised correlation of the pattern with the mean line from word `start` on (wrapping round
// the line, as rows that start mid-line carry the sync across their ends); the mirrored pattern
// runs backwards from `start`.
double Match(const std::vector<double>& mean, const std::array<double, kSyncWords>& pattern,
             int start, bool mirrored) {
  std::array<double, kSyncWords> window{};
  double window_mean = 0;
  for (int k = 0; k < kSyncWords; ++k) {
    const int w = mirrored ? start - k : start + k;
    window_mean += window[k] = mean[static_cast<size_t>((w + kLineWords) % kLineWords)];
  }
  window_mean /= kSyncWords;
  double cross = 0, window_power = 0, pattern_power = 0;
  for (int k = 0; k < kSyncWords; ++k) {
    const double d = window[k] - window_mean;
    cross += d * pattern[k];
    window_power += d * d;
    pattern_power += pattern[k] * pattern[k];
  }
  if (!(window_power > 0)) return 0;
  return cross / std::sqrt(window_power * pattern_power);
}

}  // namespace

SyncFinding FindSync(const AptLines& lines) {
  const std::vector<double> mean = MeanLine(lines);
  const std::array<double, kSyncWords> pattern = CentredSyncPattern();
  SyncFinding best;
  best.match = -2;
  int best_start = 0;
  for (const bool mirrored : {false, true}) {
    for (int start = 0; start < kLineWords; ++start) {
      const double m = Match(mean, pattern, start, mirrored);
      if (m > best.match) {
        best.match = m;
        best.mirrored = mirrored;
        best_start = start;
      }
    }
  }
  // How far the sync's first word lies from where it belongs: word 0, or the last word of the
  // line when the picture is turned.
  const int home = best.mirrored ? kLineWords - 1 : 0;
  int off = (best_start - home + kLineWords) % kLineWords;
  if (off > kLineWords / 2) off -= kLineWords;
  best.word = best_start;
  if (best.match < kSyncMatch) {
    best.alignment = Alignment::kNoSync;
  } else if (std::abs(off) <= kAlignedWithin_words) {
    best.alignment = best.mirrored ? Alignment::kTurned : Alignment::kAligned;
  } else {
    best.alignment = Alignment::kShifted;
  }
  return best;
}

}  // namespace aptimport
