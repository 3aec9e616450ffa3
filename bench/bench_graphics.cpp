// Graphics: a full 1024 x 768 picture drawn row by row (the viewer's drawing), with and without
// showing it in the SDL window, lines in exclusive-or mode, and a frame written as PNG.
// The window runs on $DISPLAY when set (an X server or Xvfb), else on SDL's offscreen driver.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/framebuffer.hpp"
#include "platform/platform.hpp"
#include "platform/png_writer.hpp"
#include "platform/sdl_window.hpp"

namespace {

std::vector<uint8_t> PictureRow(int y) {
  std::vector<uint8_t> row(1024);
  for (int x = 0; x < 1024; ++x) row[x] = static_cast<uint8_t>((x + y) / 4);
  return row;
}

void DrawPicture(platform::Graphics& g, const std::vector<std::vector<uint8_t>>& rows) {
  for (int y = 0; y < 768; ++y) g.WriteRow(0, y, rows[y].data(), 1024);
}

std::vector<std::vector<uint8_t>> Rows() {
  std::vector<std::vector<uint8_t>> rows;
  for (int y = 0; y < 768; ++y) rows.push_back(PictureRow(y));
  return rows;
}

void BM_PictureRowsHeadless(benchmark::State& state) {
  platform::Framebuffer fb;
  fb.Open(4);
  const auto rows = Rows();
  for (auto _ : state) {
    DrawPicture(fb, rows);
    benchmark::DoNotOptimize(fb.pixels());
  }
}
BENCHMARK(BM_PictureRowsHeadless)->Unit(benchmark::kMillisecond);

// A platform whose graphics is the SDL window (SDL's offscreen driver without a display), open in
// 1024 x 768; nullptr (and the benchmark skipped) when it cannot be opened.
std::unique_ptr<platform::Platform> OpenSdlWindow(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!(display && *display)) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  platform::HeadlessOptions options;
  options.video = "sdl";
  auto p = platform::Platform::Headless(options);
  platform::Graphics& g = p->graphics();
  if (g.Open(4) != platform::kGraphicsOk) {
    state.SkipWithError(g.ErrorMessage(platform::kGraphicsNotDetected).c_str());
    return nullptr;
  }
  return p;
}

// Rows as the program draws them (the window refreshes itself every 30 ms or so), then the
// refresh a key wait forces.
void BM_PictureRowsAndPresentSdl(benchmark::State& state) {
  auto p = OpenSdlWindow(state);
  if (!p) return;
  platform::Graphics& g = p->graphics();
  const auto rows = Rows();
  for (auto _ : state) {
    DrawPicture(g, rows);
    g.Present(true);
  }
  g.Close();
}
BENCHMARK(BM_PictureRowsAndPresentSdl)->Unit(benchmark::kMillisecond);

void BM_PresentOnlySdl(benchmark::State& state) {
  auto p = OpenSdlWindow(state);
  if (!p) return;
  platform::Graphics& g = p->graphics();
  DrawPicture(g, Rows());
  for (auto _ : state) g.Present(true);
  g.Close();
}
BENCHMARK(BM_PresentOnlySdl)->Unit(benchmark::kMillisecond);

void BM_XorLines(benchmark::State& state) {
  platform::Framebuffer fb;
  fb.Open(4);
  fb.SetWriteMode(platform::WriteMode::kXor);
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) fb.Line(i, 0, 1023 - i, 767);  // about 1000 pixels each
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_XorLines);

void BM_FramePng(benchmark::State& state) {
  platform::Framebuffer fb;
  fb.Open(4);
  DrawPicture(fb, Rows());
  const platform::Frame frame = fb.Snapshot();
  const std::string path =
      (std::filesystem::temp_directory_path() / "orbkit_bench_frame.png").string();
  for (auto _ : state) platform::WritePng(path, frame);
  std::filesystem::remove(path);
}
BENCHMARK(BM_FramePng)->Unit(benchmark::kMillisecond);

}  // namespace
