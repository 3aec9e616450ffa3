// An OMM file in any of its three forms, told apart by the first character of its content (after
// a UTF-8 byte-order mark and white space): '<' XML, '[' or '{' JSON, anything else CSV.
#pragma once

#include <string_view>
#include <vector>

#include "tools/omm2tle/omm_record.hpp"

namespace omm2tle {

enum class OmmForm { kCsv, kJson, kXml };

// Throws FileFault for an empty file.
OmmForm FormOf(std::string_view text);

// The records of the file; throws FileFault for a file that cannot be read as OMM or holds no
// record.
std::vector<OmmRecord> ReadOmm(std::string_view text);

}  // namespace omm2tle
