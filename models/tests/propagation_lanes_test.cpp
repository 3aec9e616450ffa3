// Several times of one satellite at once (PropagateSatelliteAt on the machine's vector lanes) give
// bit for bit what PropagateSatellite gives time by time: on every real set, at times around
// and far from the epoch, at odd instants, for sets that decay or are damaged, and where the
// model fails part way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "models/satellite.hpp"
#include "models/tests/data_files.hpp"

namespace models {
namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool Same(const Propagation& a, const Propagation& b) {
  if (a.fault != b.fault || !SameBits(a.time_jd, b.time_jd) ||
      !SameBits(a.tsince_min, b.tsince_min)) {
    return false;
  }
  if (!a.ok()) return true;
  const shared::Vector* va[] = {&a.state.position_km, &a.state.velocity_km_s};
  const shared::Vector* vb[] = {&b.state.position_km, &b.state.velocity_km_s};
  for (int k = 0; k < 2; ++k) {
    if (!SameBits(va[k]->x, vb[k]->x) || !SameBits(va[k]->y, vb[k]->y) ||
        !SameBits(va[k]->z, vb[k]->z) || !SameBits(va[k]->w, vb[k]->w)) {
      return false;
    }
  }
  return true;
}

struct Lines {
  std::string name, line1, line2;
};

std::vector<Lines> RealSets() {
  std::vector<Lines> sets;
  for (const char* file : {"amateur.tle", "weather.tle", "geo.tle", "misc.tle"}) {
    const test::DataFile c = test::LoadDataFile(file);
    for (int i = 1; i <= c.SetCount; ++i) sets.push_back({c.SatName[i], c.Line1[i], c.Line2[i]});
  }
  return sets;
}

// Checks every lane count the machine has on the times; returns the lane counts checked.
int CheckAllLanes(const Lines& set, const std::vector<shared::JulianDate>& times) {
  Satellite one;
  PrepareSatellite(set.line1, set.line2, one, {});
  std::vector<Propagation> expected;
  for (shared::JulianDate t : times) {
    expected.push_back(PropagateSatellite(one, t));
    if (!expected.back().ok()) break;
  }
  int checked = 0;
  for (Lanes lanes : {Lanes::kOne, Lanes::kFour, Lanes::kEight, Lanes::kBest}) {
    if (!MachineHasLanes(lanes)) continue;
    ++checked;
    Satellite sat;
    PrepareSatellite(set.line1, set.line2, sat, {});
    std::vector<Propagation> got(times.size());
    const size_t n = PropagateSatelliteAt(sat, times.data(), times.size(), got.data(), lanes);
    EXPECT_EQ(n, expected.size()) << set.name;
    for (size_t k = 0; k < std::min(n, expected.size()); ++k) {
      if (!Same(got[k], expected[k])) {
        ADD_FAILURE() << set.name << " lanes " << static_cast<int>(lanes) << " time " << k;
        break;
      }
    }
  }
  return checked;
}

bool IsDeepSpace(const Lines& set) {
  Satellite sat;
  PrepareSatellite(set.line1, set.line2, sat, {});
  return sat.elements.deep_space != 0;
}

TEST(PropagationLanes, EveryRealSetOverSixDaysAtOneMinuteAndOddInstants) {
  std::mt19937_64 random(20261126);
  int near_earth = 0;
  for (const Lines& set : RealSets()) {
    Satellite sat;
    PrepareSatellite(set.line1, set.line2, sat, {});
    const shared::JulianDate epoch = sat.elements.epoch_jd;
    std::vector<shared::JulianDate> times;
    if (IsDeepSpace(set)) {
      // In turn, as PropagateSatellite carries the deep-space state from call to call.
      for (int k = -100; k <= 100; ++k) times.push_back(epoch + k / 144.0);
    } else {
      ++near_earth;
      for (int k = -3 * 1440; k <= 3 * 1440; ++k) times.push_back(epoch + k / 1440.0);
      // Instants in no order, to a year away (the decayed ones fail there).
      for (int k = 0; k < 997; ++k) {
        times.push_back(epoch + std::uniform_real_distribution<double>(-365, 365)(random));
      }
    }
    EXPECT_GE(CheckAllLanes(set, times), 2);
  }
  EXPECT_EQ(near_earth, 82);
}

TEST(PropagationLanes, DamagedSetsAndTheEdgesOfTheModel) {
  // Real sets with a few columns overwritten (checksums are not tested), stepped a day either
  // side in steps of 13 minutes and out to a thousand years: faults part way, refused sets,
  // angles beyond the sine kernels' range.
  std::mt19937 random(31337);
  const std::vector<Lines> real = RealSets();
  const std::string kinds = "0123456789.-+ E9";
  for (int n = 0; n < 1000; ++n) {
    Lines set = real[random() % real.size()];
    for (int k = 0; k < 3; ++k) {
      std::string& line = random() % 2 ? set.line1 : set.line2;
      line[8 + random() % 60] = kinds[random() % kinds.size()];
    }
    Satellite sat;
    PrepareSatellite(set.line1, set.line2, sat, {});
    std::vector<shared::JulianDate> times;
    for (int k = -111; k <= 111; ++k) times.push_back(sat.elements.epoch_jd + k * 13 / 1440.0);
    // Far times (the resonance integrator would take long to get there).
    for (double years : {10.0, 100.0, 1000.0, 3000.0, -3000.0}) {
      if (sat.elements.deep_space == 0) times.push_back(sat.elements.epoch_jd + years * 365.25);
    }
    times.push_back(std::nan(""));
    CheckAllLanes(set, times);
  }
}

}  // namespace
}  // namespace models
