/*
 * Searches an archive of two-line element sets for the one whose epoch best suits a given day. The
 * whole file is read first, because sets are recognised by pairs of lines; one pass then keeps the
 * closest acceptable set of the wanted satellite. A missing file and a search without a match are
 * reported separately.
 */
#include "apttess3/element_archive.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "shared/element_file.hpp"
#include "shared/element_set.hpp"

namespace apttess3 {

namespace {

constexpr size_t kKeptLength = 80;
// Starting limit of the search: a set this many days away or farther is not chosen.
constexpr double kNoBest_days = 32767;

bool Wanted(SetChoice choice, double d) {
  switch (choice) {
    case SetChoice::kBefore: return d < 0;
    case SetChoice::kAtOrAfter: return d >= 0;
    case SetChoice::kNearest: break;
  }
  return true;
}

}  // namespace

ChosenSet ChooseElementSet(const platform::FileSystem& files, std::string_view file_name,
                           std::string_view sat_number, shared::JulianDate day_jd,
                           SetChoice choice) {
  ChosenSet chosen;
  platform::TextReader in;
  if (in.TryOpen(files, file_name) != 0) {
    chosen.file_missing = true;
    return chosen;
  }
  std::vector<std::string> lines;
  while (!in.Eof()) lines.push_back(in.ReadLine(shared::kElementFileLineKeep));
  const shared::ElementFile file = shared::ReadElementFile(lines);
  double best = kNoBest_days;
  int count = 0;
  for (const shared::FileSet& set : file.sets) {
    if (!set.complete()) continue;
    // Counted before the satellite test, so `number` includes whole sets of other satellites.
    ++count;
    const std::string line1 = set.line1.substr(0, kKeptLength);
    if (shared::SatelliteNumber(line1) != sat_number) continue;
    const double d = shared::EpochJulian(line1) - day_jd;
    // The strict comparison keeps the earlier set in the file when distances of, say, -0.5 and
    // +0.5 days tie.
    if (Wanted(choice, d) && std::fabs(d) < best) {
      best = std::fabs(d);
      chosen.found = true;
      chosen.line1 = line1;
      chosen.line2 = set.line2.substr(0, kKeptLength);
      chosen.number = count;
      chosen.distance_days = d;
    }
  }
  return chosen;
}

}  // namespace apttess3
