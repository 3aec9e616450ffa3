// The master file of newer element sets, read once and indexed by satellite number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.hpp"

namespace elemsync {

struct MasterSet {
  std::string line1, line2;  // 69 characters each at most; the master's name lines are not kept
  std::string number;        // columns 3-7 of line 1
};

struct MasterFile {
  int header_lines = 0;         // lines before the first set (negative: none)
  std::vector<MasterSet> sets;  // in file order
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

// Reads the sets that follow `header_lines` lines and indexes them. A set whose line 1 and
// line 2 are both empty (blank lines at the end of the file) is no set and is left out.
void ReadMasterSets(platform::TextReader& reader, int header_lines, int lines_per_set,
                    MasterFile& master);

}  // namespace elemsync
