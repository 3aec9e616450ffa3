// OMM in CSV, as the public catalogues serve it: a header row of OMM keys in any order, then one
// record a row; fields quoted as RFC 4180 has it ("a, b", "say ""x""", line breaks inside
// quotes), rows ended by CR LF or LF. Blank rows are skipped.
#pragma once

#include <string_view>
#include <vector>

#include "tools/omm2tle/omm_record.hpp"

namespace omm2tle {

// Records are placed as "line N", the line on which their row starts. A row of the wrong number
// of fields, or one whose quote is never closed, is a faulty record. Throws FileFault when the
// first row holds no OMM key or a key twice.
std::vector<OmmRecord> ReadCsv(std::string_view text);

}  // namespace omm2tle
