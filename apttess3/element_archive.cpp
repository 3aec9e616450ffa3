#include "apttess3/element_archive.hpp"

#include <cmath>

#include "shared/element_set.hpp"

namespace apttess3 {

namespace {

constexpr size_t kKeptLength = 80;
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
  double best = kNoBest_days;
  int count = 0;
  std::string previous;
  while (!in.Eof()) {
    std::string line = in.ReadLine(kKeptLength);
    const bool pair = !previous.empty() && previous[0] == '1' && !line.empty() && line[0] == '2';
    if (!pair) {
      previous = std::move(line);
      continue;
    }
    ++count;
    if (shared::SatelliteNumber(previous) == sat_number) {
      const double d = shared::EpochJulian(previous) - day_jd;
      if (Wanted(choice, d) && std::fabs(d) < best) {
        best = std::fabs(d);
        chosen.found = true;
        chosen.line1 = previous;
        chosen.line2 = line;
        chosen.number = count;
        chosen.distance_days = d;
      }
    }
    previous.clear();
  }
  return chosen;
}

}  // namespace apttess3
