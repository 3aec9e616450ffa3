// OMM in JSON: an array of objects, one record each, or one object; values as strings or
// numbers (the text of a number is kept as written, so nothing is lost to binary rounding),
// null for an absent value.
#pragma once

#include <string_view>
#include <vector>

#include "tools/omm2tle/omm_record.hpp"

namespace omm2tle {

// Records are placed as "object N", counted from 1 within the array. An element that is not an
// object, or an OMM key whose value is an object, an array or a boolean, is a faulty record.
// Throws FileFault for text that is not JSON or JSON of another shape.
std::vector<OmmRecord> ReadJson(std::string_view text);

}  // namespace omm2tle
