/*
 * Holds the key and field rules the OMM readers share. KeyOf brings a key to trimmed upper case,
 * the form in which IsTleKey compares it and AddField stores it.
 */
#include "tools/omm2tle/omm_record.hpp"

#include <cctype>
#include <string>
#include <string_view>

namespace omm2tle {

// The comparison is exact, so pass a key that has been through KeyOf: "epoch" is not found.
bool IsTleKey(std::string_view key) {
  constexpr std::string_view kKeys[] = {
      "OBJECT_NAME",     "OBJECT_ID",           "EPOCH",
      "MEAN_MOTION",     "ECCENTRICITY",        "INCLINATION",
      "RA_OF_ASC_NODE",  "ARG_OF_PERICENTER",   "MEAN_ANOMALY",
      "EPHEMERIS_TYPE",  "CLASSIFICATION_TYPE", "NORAD_CAT_ID",
      "ELEMENT_SET_NO",  "REV_AT_EPOCH",        "BSTAR",
      "MEAN_MOTION_DOT", "MEAN_MOTION_DDOT",    "MEAN_ELEMENT_THEORY",
      "TIME_SYSTEM",     "CENTER_NAME",         "REF_FRAME",
  };
  for (const std::string_view k : kKeys) {
    if (k == key) return true;
  }
  return false;
}

// The result is a view into `text` and must not outlive it.
std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // For "  25 " the first non-blank is at 2 and the last at 3, so the length is 3 + 1 - 2 = 2.
  return text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

std::string KeyOf(std::string_view key) {
  std::string upper(Trimmed(key));
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The first value stays when a key comes twice, and an earlier fault is not overwritten. A blank
// value is not stored, so the key counts as absent and a later value for it is no duplicate.
void AddField(OmmRecord& record, std::string_view key, std::string_view value) {
  std::string upper = KeyOf(key);
  const bool known = record.fields.count(upper) != 0;
  if (known && record.fault.empty()) record.fault = upper + " is given twice";
  const std::string_view trimmed = Trimmed(value);
  if (!known && !trimmed.empty()) record.fields.emplace(std::move(upper), trimmed);
}

}  // namespace omm2tle
