// libFuzzer target: the orbit models on any two element lines a file can hold.
//
// Input: one byte of options, then line 1, a line feed, line 2 and, optionally, a line feed and a
// second set's two lines. With option bit 1 the bytes after the first are instead field values
// (23 bytes per set) written into well-formed lines, which reaches the models' branches far
// more often than mutated text does. Each set is prepared (PrepareSatellite) and propagated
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
#include <string>
#include <string_view>
#include <vector>

#include "models/satellite.hpp"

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

std::vector<models::Propagation> Run(models::Satellite& sat, bool reversed) {
  std::vector<models::Propagation> out;
  constexpr int n = sizeof kTimes / sizeof kTimes[0];
  for (int k = 0; k < n; ++k) {
    const double t = kTimes[reversed ? n - 1 - k : k];
    const models::Propagation p = models::PropagateSatellite(sat, sat.elements.epoch_jd + t / 1440);
    if (sat.fault != models::ModelFault::kNone) {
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

void CheckSame(const std::vector<models::Propagation>& a,
               const std::vector<models::Propagation>& b) {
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

// Field values from raw bytes: little-endian unsigned integers of the given width.
struct ByteReader {
  const uint8_t* p;
  size_t left;
  uint32_t Take(int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
      const uint32_t b = left > 0 ? (--left, *p++) : 0;
      v |= b << (8 * i);
    }
    return v;
  }
};

// One set in the standard columns from field values: epoch, B* (mantissa and exponent), the four
// angles, the eccentricity (often small, now and then 0) and a mean motion that covers low
// orbits, the resonance windows and slow deep-space orbits finely, and now and then an extreme
// value.
void FieldLines(ByteReader& in, std::string& line1, std::string& line2) {
  const unsigned year = in.Take(1) % 100;
  const double day = 1 + in.Take(2) % 366 + in.Take(2) / 65536.0;
  const int bstar_mantissa = static_cast<int>(in.Take(2) % 199999) - 99999;
  const int bstar_exponent = static_cast<int>(in.Take(1) % 10);
  const double inclination = in.Take(2) * (180.0 / 65535);
  const double node = in.Take(2) * (360.0 / 65536);
  uint32_t eccentricity = in.Take(3) % 10000000;
  const double perigee = in.Take(2) * (360.0 / 65536);
  const double anomaly = in.Take(2) * (360.0 / 65536);
  const uint32_t n_bits = in.Take(3);
  const uint32_t n_kind = in.Take(1);
  constexpr uint32_t kEccentricityScale[4] = {1, 100, 10000, 10000000};  // and 0
  eccentricity /= kEccentricityScale[(n_kind >> 3) & 3];
  double n_rev_day = 0.05 + (n_bits & 0xFFFFF) * (17.0 / 0xFFFFF);
  if (n_kind % 8 == 1) n_rev_day = 0.9 + (n_bits & 0xFFFFF) * (0.6 / 0xFFFFF);  // 24-hour
  if (n_kind % 8 == 2) n_rev_day = 1.8 + (n_bits & 0xFFFFF) * (0.4 / 0xFFFFF);  // 12-hour
  if (n_kind % 8 == 3) n_rev_day = 6.3 + (n_bits & 0xFFFFF) * (0.2 / 0xFFFFF);  // 225 minutes
  if (n_kind % 64 == 4) n_rev_day = (n_bits & 0xFFFFF) * 1e-6;
  if (n_kind % 64 == 5) n_rev_day = 17 + (n_bits & 0xFFFFF) * (82.0 / 0xFFFFF);
  char buf[128];
  std::snprintf(buf, sizeof buf,
                "1 99999U 80001A   %02u%012.8f  .00000000  00000-0 %c%05d-%1d 0  9990", year, day,
                bstar_mantissa < 0 ? '-' : ' ',
                bstar_mantissa < 0 ? -bstar_mantissa : bstar_mantissa, bstar_exponent);
  line1 = buf;
  std::snprintf(buf, sizeof buf, "2 99999 %8.4f %8.4f %07u %8.4f %8.4f %11.8f    10", inclination,
                node, static_cast<unsigned>(eccentricity), perigee, anomaly, n_rev_day);
  line2 = buf;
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
  std::string_view a1, a2, b1, b2;
  bool second = false;
  std::string fields[4];  // the lines made in the field mode
  if ((data[0] & 2) != 0) {
    ByteReader in{data + 1, size - 1};
    FieldLines(in, fields[0], fields[1]);
    second = in.left > 0;
    if (second) FieldLines(in, fields[2], fields[3]);
    a1 = fields[0], a2 = fields[1], b1 = fields[2], b2 = fields[3];
  } else {
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    a1 = NextLine(text), a2 = NextLine(text);
    second = !text.empty();
    b1 = NextLine(text), b2 = NextLine(text);
  }

  const shared::MessageHook hook;  // Power's message, should a field reach it, is dropped
  models::Satellite sat;
  const models::ModelFault fault = models::PrepareSatellite(a1, a2, sat, hook);
  Check(fault == sat.fault, "the preparation's result is kept");
  const std::vector<models::Propagation> first = Run(sat, reversed);

  // Prepared again in the same Satellite, as for a second observer site.
  models::PrepareSatellite(a1, a2, sat, hook);
  CheckSame(first, Run(sat, reversed));

  if (second) {
    models::PrepareSatellite(b1, b2, sat, hook);
    models::Satellite fresh;
    models::PrepareSatellite(b1, b2, fresh, hook);
    CheckSame(Run(fresh, reversed), Run(sat, reversed));
  }
  return 0;
}
