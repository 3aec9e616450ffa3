// rawtogif turns one exported picture into a GIF while the user waits at the shell; the largest
// picture is the 1024 x 768 mode's. A smooth picture (what the viewer mostly exports) and noise
// (the encoder's worst case: every LZW code a literal).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "tools/rawtogif/grey_gif.hpp"

namespace {

constexpr int kWidth_px = 1024, kHeight_px = 768;

std::vector<uint8_t> Picture(bool noise) {
  std::vector<uint8_t> p(static_cast<size_t>(kWidth_px) * kHeight_px);
  uint32_t seed = 12345;
  for (int y = 0; y < kHeight_px; ++y) {
    for (int x = 0; x < kWidth_px; ++x) {
      seed = seed * 1664525u + 1013904223u;
      p[static_cast<size_t>(y) * kWidth_px + x] =
          noise ? static_cast<uint8_t>(seed >> 24) : static_cast<uint8_t>((x / 4 + y / 3) & 0xFF);
    }
  }
  return p;
}

void BM_EncodeGreyGif(benchmark::State& state) {
  const std::vector<uint8_t> picture = Picture(state.range(0) != 0);
  size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> gif = rawtogif::EncodeGreyGif(kWidth_px, kHeight_px, picture);
    bytes = gif.size();
    benchmark::DoNotOptimize(gif.data());
  }
  state.counters["gif_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth_px * kHeight_px);
}
BENCHMARK(BM_EncodeGreyGif)->Arg(0)->Arg(1)->ArgNames({"noise"})->Unit(benchmark::kMillisecond);

}  // namespace
