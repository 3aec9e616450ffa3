// Element-set data files for the model tests and benchmarks: the real sets of shared/tests/data
// and the model cases of models/tests/data, read as the tracker's catalogue reads them (sets of
// three lines, CR LF or LF, names cut to 22 characters and lines to 69).
#pragma once

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "models/satellite.hpp"
#include "shared/numerics.hpp"

namespace models::test {

inline std::string RealSetsDir() { return std::string(ORBKIT_SOURCE_DIR) + "/shared/tests/data/"; }
inline std::string ModelDataDir() { return std::string(ORBKIT_SOURCE_DIR) + "/models/tests/data/"; }

// Entries 1..SetCount (index 0 is unused), named as in the tracker's catalogue.
struct DataFile {
  std::vector<std::string> SatName{""}, Line1{""}, Line2{""};
  int SetCount = 0;
};

// The sets of `dir` + `name`; an unreadable file gives no sets.
inline DataFile LoadDataFile(const std::string& name, const std::string& dir = RealSetsDir()) {
  DataFile f;
  std::ifstream in(dir + name, std::ios::binary);
  auto read = [&in](size_t kept, std::string& out) {
    if (!std::getline(in, out)) return false;
    if (!out.empty() && out.back() == '\r') out.pop_back();
    if (out.size() > kept) out.resize(kept);
    return true;
  };
  std::string name_line, line1, line2;
  while (read(22, name_line) && read(69, line1) && read(69, line2)) {
    f.SatName.push_back(name_line);
    f.Line1.push_back(line1);
    f.Line2.push_back(line2);
    ++f.SetCount;
  }
  return f;
}

// Entry i prepared as the tracker prepares a catalogue entry.
inline ModelFault PrepareSatellite(const DataFile& f, int i, Satellite& sat,
                                   const shared::MessageHook& hook) {
  return models::PrepareSatellite(f.Line1.at(i), f.Line2.at(i), sat, hook);
}

}  // namespace models::test
