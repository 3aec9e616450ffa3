// libFuzzer target: one OMM reader (chosen when built: OMM_FORM_csv, _json or _xml) on any
// bytes, then the TLE writer on every record it yields. Besides "no crash, no undefined
// behaviour, no exception but the three the converter handles", each set written must be a
// valid set of printable ASCII with a name line free of line breaks, whose fields the kit's
// reader gets back within half a unit of the OMM values (read here with strtod).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "shared/element_set.hpp"
#include "tools/omm2tle/omm_record.hpp"
#include "tools/omm2tle/tle_writer.hpp"

#if defined(OMM_FORM_csv)
#include "tools/omm2tle/omm_csv.hpp"
#define READ_OMM omm2tle::ReadCsv
#elif defined(OMM_FORM_json)
#include "tools/omm2tle/omm_json.hpp"
#define READ_OMM omm2tle::ReadJson
#elif defined(OMM_FORM_xml)
#include "tools/omm2tle/omm_xml.hpp"
#define READ_OMM omm2tle::ReadXml
#endif

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    __builtin_trap();  // libFuzzer saves the input as a crash
  }
}

bool PrintableAscii(std::string_view text) {
  for (const char c : text) {
    if (c < 32 || c > 126) return false;
  }
  return true;
}

// The written field (read by the kit) against the OMM value (read by strtod).
void CheckValue(const omm2tle::OmmRecord& record, const char* key, double written,
                double half_unit) {
  const std::string* text = record.Find(key);
  Check(text != nullptr, "a written set had all its required keys");
  const double value = std::strtod(text->c_str(), nullptr);
  // strtod's double and the written decimal may each be a rounding away from the text
  Check(std::fabs(written - value) <= half_unit * (1 + 1e-6) + std::fabs(value) * 1e-15,
        "the kit reads back the OMM value to within half a unit");
}

void CheckSet(const omm2tle::OmmRecord& record, const shared::ElementSet& set) {
  Check(set.line1.size() == 69 && set.line2.size() == 69, "lines of 69 columns");
  Check(PrintableAscii(set.line1) && PrintableAscii(set.line2), "lines of printable ASCII");
  Check(set.name.size() >= omm2tle::kNameWidth, "the name line is padded");
  Check(set.name.find_first_of("\r\n") == std::string::npos, "no line break in the name line");
  Check(shared::LineChecksumOk(set.line1) && shared::LineChecksumOk(set.line2), "check digits");
  if (set.line1[62] == '0') Check(shared::ElementSetValid(set.line1, set.line2), "a valid set");
  CheckValue(record, "MEAN_MOTION", shared::FieldReal(set.line2, shared::columns::kMeanMotion),
             0.5e-8);
  CheckValue(record, "ECCENTRICITY",
             shared::FieldReal(set.line2, shared::columns::kEccentricity) * 1e-7, 0.5e-7);
  CheckValue(record, "INCLINATION", shared::FieldReal(set.line2, shared::columns::kInclination),
             0.5e-4);
  CheckValue(record, "MEAN_MOTION_DOT",
             shared::FieldReal(set.line1, shared::columns::kMeanMotionDot), 0.5e-8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<omm2tle::OmmRecord> records;
  try {
    records = READ_OMM(text);
  } catch (const omm2tle::FileFault&) {
    return 0;
  }
  for (const omm2tle::OmmRecord& record : records) {
    Check(!record.place.empty(), "every record has a place");
    try {
      CheckSet(record, omm2tle::ElementSetOf(record));
    } catch (const omm2tle::RecordFault&) {
    } catch (const omm2tle::RecordRefused&) {
    }
    omm2tle::ObjectLabel(record);
  }
  return 0;
}
