// The viewer's hot paths: the inverse mapping (every map and grid point), the forward mapping
// (labels, bounds), the M command over a picture and the drawing of a picture. Map files come
// from demo/apttess3, or from the directory in APTTESS3_BENCH_MAPS (for example full-resolution
// files made by tools/mapdata/build-maps -r full).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "apttess3/overlays.hpp"
#include "apttess3/picture.hpp"
#include "apttess3/registration.hpp"
#include "apttess3/tests/demo_pass.hpp"
#include "platform/framebuffer.hpp"

namespace apttess3 {
namespace {

using testing::kDemoDay;
using testing::kDemoLine1;
using testing::kDemoLine2;
using testing::kDemoStart_min;

std::string MapDir() {
  const char* dir = std::getenv("APTTESS3_BENCH_MAPS");
  return dir ? dir : std::string(ORBKIT_SOURCE_DIR) + "/demo/apttess3";
}

// The demo picture registered on a 640 x 480 headless screen, lines 480-959.
struct Viewing {
  Viewing() {
    platform = platform::Platform::Headless({});
    platform->SetGraphics(std::make_unique<platform::Framebuffer>());
    v = std::make_unique<ViewerState>(*platform);
    v->view.mode = 2;
    v->view.y_offset_lines = 480;
    v->image_path = std::string(ORBKIT_SOURCE_DIR) + "/demo/apttess3/DEMO.RSA";
    OpenGraphics(*v);
    v->mapping = SetUpScreenMapping(0, 480, false, 639, 479);
    SetUpOrbitFromSet(v->reg, kDemoLine1, kDemoLine2, kDemoDay, kDemoStart_min, v->mapping);
    v->bounds = ComputeBounds(v->reg, v->mapping);
  }
  std::unique_ptr<platform::Platform> platform;
  std::unique_ptr<ViewerState> v;
};

void BM_EarthToImage(benchmark::State& state) {
  Viewing w;
  double lat = 30, lon = -90;
  for (auto _ : state) {
    benchmark::DoNotOptimize(EarthToImage(w.v->reg, shared::Radians(lat), shared::Radians(lon)));
    lat = lat < 45 ? lat + 0.01 : 30;
    lon = lon < -70 ? lon + 0.013 : -90;
  }
}
BENCHMARK(BM_EarthToImage);

void BM_ImageToEarth(benchmark::State& state) {
  Viewing w;
  double L = 480, p = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ImageToEarth(w.v->reg, L, p));
    p = p < 908 ? p + 1.7 : 0;
    L = L < 959 ? L + 0.3 : 480;
  }
}
BENCHMARK(BM_ImageToEarth);

// The M command: all six map files read and drawn over the registered picture.
void BM_DrawMapFiles(benchmark::State& state) {
  Viewing w;
  const std::string dir = MapDir() + "/";
  size_t records = 0;
  for (std::string_view name : kMapFiles) {
    bool found = false;
    records += ReadMapFile(w.platform->files, dir + std::string(name), found).size();
  }
  for (auto _ : state) {
    bool abort = false;
    for (std::string_view name : kMapFiles) DrawMapFile(*w.v, dir + std::string(name), 255, abort);
  }
  state.counters["records"] = static_cast<double>(records);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * records));
}
BENCHMARK(BM_DrawMapFiles)->Unit(benchmark::kMillisecond);

// The coastline file alone.
void BM_DrawCoast(benchmark::State& state) {
  Viewing w;
  const std::string path = MapDir() + "/COAST.WDB";
  for (auto _ : state) {
    bool abort = false;
    DrawMapFile(*w.v, path, 255, abort);
  }
}
BENCHMARK(BM_DrawCoast)->Unit(benchmark::kMillisecond);

void BM_DrawGrid(benchmark::State& state) {
  Viewing w;
  for (auto _ : state) DrawGrid(*w.v);
}
BENCHMARK(BM_DrawGrid)->Unit(benchmark::kMillisecond);

void BM_DrawImage(benchmark::State& state) {
  Viewing w;
  for (auto _ : state) DrawImage(*w.v);
}
BENCHMARK(BM_DrawImage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace apttess3
