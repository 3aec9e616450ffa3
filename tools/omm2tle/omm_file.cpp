/*
 * Picks a reader by the first significant character and returns its records. ReadOmm calls FormOf
 * on the untouched text, then drops the byte-order mark itself for JSON and CSV.
 */
#include "tools/omm2tle/omm_file.hpp"

#include <string_view>
#include <vector>

#include "tools/omm2tle/omm_csv.hpp"
#include "tools/omm2tle/omm_json.hpp"
#include "tools/omm2tle/omm_xml.hpp"

namespace omm2tle {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutMark(std::string_view text) {
  // A text shorter than three bytes is safe here: substr gives what there is, which then differs
  // from the mark.
  return text.substr(0, 3) == kByteOrderMark ? text.substr(3) : text;
}

}  // namespace

OmmForm FormOf(std::string_view text) {
  const std::string_view content = Trimmed(WithoutMark(text));
  if (content.empty()) throw FileFault("is empty");
  if (content.front() == '<') return OmmForm::kXml;
  if (content.front() == '[' || content.front() == '{') return OmmForm::kJson;
  return OmmForm::kCsv;
}

std::vector<OmmRecord> ReadOmm(std::string_view text) {
  std::vector<OmmRecord> records;
  switch (FormOf(text)) {
    case OmmForm::kXml:
      records = ReadXml(text);  // pugixml reads the mark itself
      break;
    case OmmForm::kJson: records = ReadJson(WithoutMark(text)); break;
    case OmmForm::kCsv: records = ReadCsv(WithoutMark(text)); break;
  }
  // Catches inputs that parse but hold nothing, such as "[]" or a CSV header without rows.
  if (records.empty()) throw FileFault("holds no OMM records");
  return records;
}

}  // namespace omm2tle
