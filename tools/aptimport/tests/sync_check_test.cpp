// Finding sync A: lined up, turned by 180 degrees, rows that start mid-line, no sync at all.
#include "tools/aptimport/sync_check.hpp"

#include <gtest/gtest.h>

#include "tools/aptimport/tests/apt_frame.hpp"

namespace aptimport {
namespace {

using testing::Frame;
using testing::MakeFrame;

AptLines LinesOf(const Frame& f) {
  AptLines lines;
  lines.count = f.lines;
  lines.words.resize(f.words.size());
  for (size_t i = 0; i < f.words.size(); ++i)
    lines.words[i] = static_cast<uint16_t>(257 * f.words[i]);
  return lines;
}

// Cloud-like pictures: smooth, nothing with a period of four words.
Frame Pass(int lines = 300) {
  return MakeFrame(
      lines, [](int L, int p) { return static_cast<uint8_t>(60 + (p * 7 + L * 3) % 150); },
      [](int L, int p) { return static_cast<uint8_t>(200 - (p * 5 + L) % 120); });
}

// The frame's rows started `shift` words into the line: row i holds words shift.. of line i
// and the start of line i + 1.
Frame Shifted(const Frame& f, int shift) {
  Frame g = f;
  const size_t total = f.words.size();
  for (size_t i = 0; i < total; ++i) g.words[i] = f.words[(i + shift) % total];
  return g;
}

TEST(SyncCheck, LinedUpFrame) {
  const SyncFinding s = FindSync(LinesOf(Pass()));
  EXPECT_EQ(s.alignment, Alignment::kAligned);
  EXPECT_EQ(s.word, 0);
  EXPECT_GT(s.match, 0.95);
}

TEST(SyncCheck, TurnedFrameIsFoundAndTurnsBack) {
  const Frame f = Pass();
  AptLines turned = LinesOf(testing::TurnedFrame(f));
  const SyncFinding s = FindSync(turned);
  EXPECT_EQ(s.alignment, Alignment::kTurned);
  EXPECT_TRUE(s.mirrored);
  TurnAround(turned);
  EXPECT_EQ(turned.words, LinesOf(f).words);
}

// A shift of one or two words is within what the columns tolerate (1.5 columns at most).
TEST(SyncCheck, ShiftedRows) {
  struct Case {
    int shift;
    Alignment want;
    int word;
  };
  const Case cases[] = {{1, Alignment::kAligned, 2079},   {2, Alignment::kAligned, 2078},
                        {-2, Alignment::kAligned, 2},     {3, Alignment::kShifted, 2077},
                        {100, Alignment::kShifted, 1980}, {1040, Alignment::kShifted, 1040}};
  for (const Case& k : cases) {
    const Frame f = Shifted(Pass(), (k.shift + 2080) % 2080);
    const SyncFinding s = FindSync(LinesOf(f));
    EXPECT_EQ(s.alignment, k.want) << "shift " << k.shift;
    EXPECT_EQ(s.word, k.word) << "shift " << k.shift;
  }
}

TEST(SyncCheck, NoSync) {
  Frame f = Pass();
  for (int L = 0; L < f.lines; ++L) {
    for (int k = 0; k < 39; ++k) f.At(L, k) = f.At(L, 1040 + k) = 128;
  }
  EXPECT_EQ(FindSync(LinesOf(f)).alignment, Alignment::kNoSync);
}

}  // namespace
}  // namespace aptimport
