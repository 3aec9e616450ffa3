// The master file of newer element sets, read once and indexed by satellite number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.hpp"
#include "shared/element_file.hpp"

namespace elemsync {

struct MasterSet {
  std::string line1, line2;  // 69 characters each at most; the master's name lines are not kept
  std::string number;        // columns 3-7 of line 1 (of line 2 when line 1 is missing)
};

struct MasterFile {
  int header_lines = 0;  // lines before the first set (negative: none)
  // In file order. A damaged set (a line 1 without its line 2 or the reverse) is here too, its
  // missing line empty: it fails the validity test, so its satellite keeps its local set.
  std::vector<MasterSet> sets;
  std::vector<shared::FileProblem> damaged;  // those sets, with their line numbers in the file
  std::vector<uint32_t>
      by_number;  // indexes into `sets`, by number as text, file order among equals

  // The first set in file order with this satellite number, or nullptr.
  const MasterSet* Find(std::string_view number) const;
  // The first set whose number is, as text, not below `number` (where a forward scan of a sorted
  // master stops), or nullptr.
  const MasterSet* FirstNotBelow(std::string_view number) const;
};

// The number of lines before the first set: the lines up to and including the first one that
// starts with "1 ", less the lines of a set that come before line 1 (the name line of a 3-line
// file) and line 1 itself. Nothing when no line starts with "1 ".
std::optional<int> CountHeaderLines(platform::TextReader& reader, int lines_per_set);

// Reads the sets that follow `header_lines` lines and indexes them. Sets are found by their lines
// (shared/element_file.hpp), whatever the configured lines per set: name lines, blank lines and
// other lines that are no part of a set are passed over, and a set that lost a line costs that
// set alone.
void ReadMasterSets(platform::TextReader& reader, int header_lines, MasterFile& master);

}  // namespace elemsync
