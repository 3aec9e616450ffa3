// Test support: line 1 of ISS (ZARYA) from the kit's sample sets with its key columns (satellite
// number 3-7, epoch 19-32, element set number 66-68) replaced, for tests of what the keys decide.
// The columns are written out here rather than taken from shared::columns, so that a wrong table
// there shows. Only the key columns matter, so no checksum is worked out.
#pragma once

#include <string>

namespace shared::testing {

inline std::string KeyedLine1(const std::string& epoch, const std::string& set_number,
                              const std::string& number = "25544") {
  std::string line = "1 25544U 98067A   26329.13827942  .00005490  00000+0  10559-3 0  9998";
  line.replace(2, 5, number);
  line.replace(18, 14, epoch);
  line.replace(65, 3, set_number);
  return line;
}

}  // namespace shared::testing
