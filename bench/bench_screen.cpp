// The progress spinner runs at every step of the tracker's output loop (hundreds of thousands
// of steps a run), so one step must cost no more than a cell write.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/platform.hpp"
#include "shared/screen.hpp"

namespace {

// Does what the terminal display does on every change: notes it and looks at the clock to decide
// whether a redraw is due (the redraw itself happens a few times a second at most).
class ThrottleCheck : public platform::ConsoleObserver {
 public:
  void ScreenChanged() override {
    dirty_ = true;
    const auto now = std::chrono::steady_clock::now();
    if (now - last_ > std::chrono::milliseconds(40)) last_ = now;
  }
  void Bell() override {}

 private:
  bool dirty_ = false;
  std::chrono::steady_clock::time_point last_{};
};

void BM_SpinnerHeadless(benchmark::State& state) {
  auto p = platform::Platform::Headless();
  shared::Screen s(*p);
  shared::HintLine(s, "ISS (ZARYA) ");
  for (auto _ : state) shared::Spinner(s);
  benchmark::DoNotOptimize(p->console.At(13, 25));
}
BENCHMARK(BM_SpinnerHeadless);

void BM_SpinnerWithDisplayThrottle(benchmark::State& state) {
  auto p = platform::Platform::Headless();
  ThrottleCheck observer;
  p->console.SetObserver(&observer);
  shared::Screen s(*p);
  shared::HintLine(s, "ISS (ZARYA) ");
  for (auto _ : state) shared::Spinner(s);
  p->console.SetObserver(nullptr);
}
BENCHMARK(BM_SpinnerWithDisplayThrottle);

}  // namespace
