// libFuzzer target: the orbit models on any two element lines a file can hold.
//
// Input: one byte of options, then line 1, a line feed, line 2 and, optionally, a line feed and a
// second set's two lines. Each set is prepared (PrepareSatellite) and propagated
// (PropagateSatellite) at a fixed list of times from the epoch out to a million minutes either
// side, in an order that restarts the resonance integrator, steps it back and runs it backwards.
// Besides "no crash, no undefined behaviour, no hang", the target checks that
//   - every propagation that succeeds gives finite numbers, and the magnitudes agree with them;
//   - a set refused when prepared reports that refusal at every time;
//   - preparing a set again in the same Satellite (the tracker does so for every site) gives
//     bit for bit what a fresh Satellite gives, also after another set was propagated in it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "orbwatch/satellite.hpp"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    __builtin_trap();  // libFuzzer saves the input as a crash
  }
}

// Minutes from the epoch, in the order they are asked for.
constexpr double kTimes[] = {0, 10, 45, 1440, 1000, -500, -1440, 1e6, -1e6, 4320, 720.5};

bool AllFinite(const shared::Vector& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

std::vector<orbwatch::Propagation> Run(orbwatch::Satellite& sat, bool reversed) {
  std::vector<orbwatch::Propagation> out;
  constexpr int n = sizeof kTimes / sizeof kTimes[0];
  for (int k = 0; k < n; ++k) {
    const double t = kTimes[reversed ? n - 1 - k : k];
    const orbwatch::Propagation p = orbwatch::PropagateSatellite(sat, sat.elements.EpochJd + t / 1440);
    if (sat.fault != orbwatch::ModelFault::kNone) {
      Check(p.fault == sat.fault, "a refused set reports its refusal");
    }
    if (p.ok()) {
      const shared::Vector& r = p.state.position_km;
      const shared::Vector& v = p.state.velocity_km_s;
      Check(AllFinite(r) && AllFinite(v), "a successful propagation is finite");
      Check(r.w == std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z), "position magnitude");
      Check(v.w == std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), "velocity magnitude");
    }
    out.push_back(p);
  }
  return out;
}

bool Same(const shared::Vector& a, const shared::Vector& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

void CheckSame(const std::vector<orbwatch::Propagation>& a,
               const std::vector<orbwatch::Propagation>& b) {
  Check(a.size() == b.size(), "as many results");
  for (size_t i = 0; i < a.size(); ++i) {
    Check(a[i].fault == b[i].fault, "the same fault when prepared again");
    if (a[i].ok()) {
      Check(Same(a[i].state.position_km, b[i].state.position_km) &&
                Same(a[i].state.velocity_km_s, b[i].state.velocity_km_s),
            "the same state when prepared again");
    }
  }
}

std::string_view NextLine(std::string_view& text) {
  const size_t feed = text.find('\n');
  std::string_view line = text.substr(0, feed);
  text = feed == std::string_view::npos ? std::string_view() : text.substr(feed + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool reversed = (data[0] & 1) != 0;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string_view a1 = NextLine(text), a2 = NextLine(text);
  const bool second = !text.empty();
  const std::string_view b1 = NextLine(text), b2 = NextLine(text);

  const shared::MessageHook hook;  // Power's message, should a field reach it, is dropped
  orbwatch::Satellite sat;
  const orbwatch::ModelFault fault = orbwatch::PrepareSatellite(a1, a2, sat, hook);
  Check(fault == sat.fault, "the preparation's result is kept");
  const std::vector<orbwatch::Propagation> first = Run(sat, reversed);

  // Prepared again in the same Satellite, as for a second observer site.
  orbwatch::PrepareSatellite(a1, a2, sat, hook);
  CheckSame(first, Run(sat, reversed));

  if (second) {
    orbwatch::PrepareSatellite(b1, b2, sat, hook);
    orbwatch::Satellite fresh;
    orbwatch::PrepareSatellite(b1, b2, fresh, hook);
    CheckSame(Run(fresh, reversed), Run(sat, reversed));
  }
  return 0;
}
