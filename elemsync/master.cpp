/*
 * Loads the master file into memory and answers lookups by satellite number. CountHeaderLines
 * reads its way into the file, so ReadMasterSets needs a reader that stands at the top again. The
 * lookups search `by_number`, which is sorted only at the end of ReadMasterSets.
 */
#include "elemsync/master.hpp"

#include <algorithm>

#include "elemsync/set_fields.hpp"
#include "shared/element_set.hpp"

namespace elemsync {

std::optional<int> CountHeaderLines(platform::TextReader& reader, int lines_per_set) {
  int count = 0;
  while (!reader.Eof()) {
    const std::string start = reader.ReadLine(2);
    ++count;
    if (shared::IsLine1(start)) return count - (lines_per_set == 3 ? 2 : 1);
  }
  return std::nullopt;
}

void ReadMasterSets(platform::TextReader& reader, int header_lines, MasterFile& master) {
  master.header_lines = header_lines;
  master.sets.clear();
  master.damaged.clear();
  const int skipped = std::max(header_lines, 0);
  for (int i = 0; i < skipped && !reader.Eof(); ++i) reader.SkipLine();
  std::vector<std::string> lines;
  while (!reader.Eof()) lines.push_back(reader.ReadLine(shared::kElementFileLineKeep));
  const shared::ElementFile file = shared::ReadElementFile(lines);

  for (const shared::FileSet& found : file.sets) {
    MasterSet set;
    set.line1 = found.line1.substr(0, kLineKeep);
    set.line2 = found.line2.substr(0, kLineKeep);
    set.number =
        std::string(shared::SatelliteNumber(found.line1_number != 0 ? set.line1 : set.line2));
    master.sets.push_back(std::move(set));
  }
  for (shared::FileProblem problem : file.problems) {
    if (problem.kind == shared::FileProblem::Kind::kStrayLine) continue;  // a name, a remark
    problem.line_number += skipped;
    master.damaged.push_back(std::move(problem));
  }

  master.by_number.resize(master.sets.size());
  for (uint32_t i = 0; i < master.by_number.size(); ++i) master.by_number[i] = i;
  // A stable sort keeps equal numbers in file order, so the binary search meets the earliest set
  // first.
  std::stable_sort(master.by_number.begin(), master.by_number.end(), [&](uint32_t a, uint32_t b) {
    return master.sets[a].number < master.sets[b].number;
  });
}

const MasterSet* MasterFile::FirstNotBelow(std::string_view number) const {
  const auto it =
      std::lower_bound(by_number.begin(), by_number.end(), number,
                       [&](uint32_t i, std::string_view n) { return sets[i].number < n; });
  return it == by_number.end() ? nullptr : &sets[*it];
}

const MasterSet* MasterFile::Find(std::string_view number) const {
  const MasterSet* set = FirstNotBelow(number);
  return set != nullptr && set->number == number ? set : nullptr;
}

}  // namespace elemsync
