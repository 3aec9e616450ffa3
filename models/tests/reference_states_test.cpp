// SGP4 and SDP4 against an independent transcription of their equations (tools/sgp4_reference.py,
// evaluated with 120-bit arithmetic), on sets chosen for their branches: low and high perigee
// (S4 at 156 and 98 km, ISIMP), near-circular and circular orbits, retrograde and polar ones,
// negative drag, Molniya orbits on every side of the eccentricity switches of the half-day
// resonance (0.65, 0.7, 0.715), geosynchronous orbits at 0, 0.002, 2.9 and 10 degrees (the
// 3-degree rule and the Lyddane form), a drifting one, and real sets of every kind. The times are
// taken in the table's order, so that the periodics memo (10 minutes after 0), the integrator's
// step back (1000 after 1440), restart (-500) and backward run (-1440) are all exercised.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "models/satellite.hpp"
#include "models/sdp4.hpp"
#include "models/sgp4.hpp"
#include "models/sgp4_constants.hpp"
#include "models/tests/test_sets.hpp"

namespace models {
namespace {

struct ReferenceRow {
  double tsince_min;
  double state[6];  // km, km/s
};

struct ReferenceSet {
  std::string number;
  bool deep_space = false;
  std::vector<ReferenceRow> rows;
};

std::vector<ReferenceSet> LoadReference(const std::string& path) {
  std::ifstream in(path);
  std::vector<ReferenceSet> sets;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("##", 0) == 0 || line.empty()) continue;
    if (line[0] == '#') {  // "# name: number (model)"
      std::istringstream head(line.substr(line.rfind(':') + 1));
      ReferenceSet set;
      std::string model;
      head >> set.number >> model;
      set.deep_space = model == "(SDP4)";
      sets.push_back(set);
      continue;
    }
    std::istringstream row(line);
    ReferenceRow r{};
    row >> r.tsince_min;
    for (double& v : r.state) row >> v;
    if (!row || sets.empty()) ADD_FAILURE() << "unreadable reference row: " << line;
    if (!sets.empty()) sets.back().rows.push_back(r);
  }
  return sets;
}

// The double evaluation is within 1e-8 km and 5e-12 km/s of the 120-bit one over the week (the
// rounding of angles of some hundred radians); a fault in any term shows as metres.
constexpr double kPositionKm = 1e-6, kVelocityKmS = 1e-9;

TEST(ReferenceStatesTest, AgreesWithAnIndependentTranscription) {
  const test::DataFile c = test::LoadDataFile("model_cases.tle", test::ModelDataDir());
  const std::vector<ReferenceSet> sets =
      LoadReference(test::ModelDataDir() + "model_cases_reference.txt");
  ASSERT_EQ(static_cast<int>(sets.size()), c.SetCount);
  ASSERT_EQ(c.SetCount, 48);
  int compared = 0;
  for (int i = 1; i <= c.SetCount; ++i) {
    const ReferenceSet& ref = sets[i - 1];
    const std::string& name = c.SatName[i];
    ASSERT_EQ(c.Line1[i].substr(2, 5), ref.number) << name;
    Satellite sat;
    ASSERT_EQ(PrepareSatellite(c, i, sat, {}), ModelFault::kNone) << name;
    ASSERT_EQ(sat.elements.deep_space != 0, ref.deep_space) << name;
    for (const ReferenceRow& r : ref.rows) {
      ModelVectors v;
      const ModelFault fault = sat.elements.deep_space != 0
                                   ? Sdp4(sat.driver, sat.deep, r.tsince_min, v)
                                   : Sgp4(sat.driver, sat.near_earth, r.tsince_min, v);
      ASSERT_EQ(fault, ModelFault::kNone) << name << " at " << r.tsince_min;
      const double km = wgs72::XKMPER, km_s = wgs72::XKMPER / 60;
      const double got[6] = {v.position_er.x * km,       v.position_er.y * km,
                             v.position_er.z * km,       v.velocity_er_min.x * km_s,
                             v.velocity_er_min.y * km_s, v.velocity_er_min.z * km_s};
      for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(got[k], r.state[k], k < 3 ? kPositionKm : kVelocityKmS)
            << name << " at " << r.tsince_min << " min, component " << k;
      }
      ++compared;
    }
  }
  EXPECT_EQ(compared, 48 * 9);
}

}  // namespace
}  // namespace models
