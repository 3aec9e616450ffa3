// Helpers of the model tests: element-set lines built from field values, and prepared sets of the
// data files.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "models/satellite.hpp"
#include "models/tests/data_files.hpp"

namespace models::test {

// Set `index` (1-based) of a data file, prepared; the test fails if it is refused.
inline Satellite PrepareDataSet(const std::string& file, int index) {
  const DataFile c = LoadDataFile(file);
  Satellite sat;
  EXPECT_EQ(PrepareSatellite(c, index, sat, {}), ModelFault::kNone) << file << " set " << index;
  return sat;
}

// The fields of a set in their published units (degrees, revolutions per day).
struct SetFields {
  const char* number = "99999";
  const char* epoch = "80275.98708465";  // YYDDD.DDDDDDDD
  const char* ndot = " .00000000";       // columns 34-43
  const char* nddot = " 00000-0";        // columns 45-52
  const char* bstar = " 00000-0";        // columns 54-61
  int element_number = 1;
  double inclination_deg = 0, node_deg = 0;
  long eccentricity_e7 = 0;
  double perigee_deg = 0, anomaly_deg = 0, n_rev_day = 0;
};

inline std::string Line1(const SetFields& f) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "1 %5sU 80001A   %14s %10s %8s %8s 0 %4d0", f.number, f.epoch,
                f.ndot, f.nddot, f.bstar, f.element_number);
  return buf;
}

inline std::string Line2(const SetFields& f) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "2 %5s %8.4f %8.4f %07ld %8.4f %8.4f %11.8f    10", f.number,
                f.inclination_deg, f.node_deg, f.eccentricity_e7, f.perigee_deg, f.anomaly_deg,
                f.n_rev_day);
  return buf;
}

}  // namespace models::test
