// OMM in XML, the CCSDS NDM form: one <omm> element a record, alone as the document or many in
// an <ndm> (header, body, segment, metadata, data, meanElements, tleParameters within). Element
// names count without their namespace prefix; attributes (units="...", xmlns) are not read;
// COMMENT and USER_DEFINED elements are skipped.
#pragma once

#include <string_view>
#include <vector>

#include "tools/omm2tle/omm_record.hpp"

namespace omm2tle {

// Records are placed as "omm N at line L", the N-th <omm> element of the document, which starts
// on line L. Each element without child elements inside an <omm> gives a key (its name) and a
// value (its text). Throws FileFault for text that is not XML or holds no <omm> element.
std::vector<OmmRecord> ReadXml(std::string_view text);

}  // namespace omm2tle
