// XML (pugixml) into OMM records.
#include "tools/omm2tle/omm_xml.hpp"

#include <algorithm>
#include <cstddef>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "tools/omm2tle/omm_record.hpp"

namespace omm2tle {
namespace {

// The part of the name after its last colon, so "n:omm" gives "omm"; a name without a colon comes
// back whole. The view points into the document and must not outlive it.
std::string_view LocalName(const pugi::xml_node& node) {
  const std::string_view name = node.name();
  const std::size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Text and CDATA children do not count: an element that holds nothing else is a leaf, and its text
// is a value.
bool HasChildElement(const pugi::xml_node& node) {
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_element) return true;
  }
  return false;
}

// The next element after `node` in document order below `top`; with `descend` false the
// children of `node` are passed over. Iterative, so that deep documents cannot exhaust the stack.
pugi::xml_node NextElement(pugi::xml_node node, const pugi::xml_node& top, bool descend) {
  if (descend) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() == pugi::node_element) return child;
    }
  }
  // Climbs until an ancestor has a later sibling element. Reaching `top` ends the walk before its
  // own siblings are tried, so one <omm> does not take in the fields of the next.
  while (node && node != top) {
    for (pugi::xml_node sibling = node.next_sibling(); sibling; sibling = sibling.next_sibling()) {
      if (sibling.type() == pugi::node_element) return sibling;
    }
    node = node.parent();
  }
  return {};
}

// The text of an element: its character data (plain and CDATA), trimmed by AddField.
std::string TextOf(const pugi::xml_node& node) {
  // Text broken up by a CDATA section comes as several nodes, so the pieces are joined in document
  // order.
  std::string text;
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      text += child.value();
    }
  }
  return text;
}

void CollectFields(const pugi::xml_node& omm, OmmRecord& record) {
  for (pugi::xml_node node = NextElement(omm, omm, true); node;) {
    const std::string_view name = LocalName(node);
    const bool skipped = name == "COMMENT" || name == "USER_DEFINED";
    // Elements that merely group others (body, segment, data) give no field, but the walk goes on
    // into them.
    if (!skipped && !HasChildElement(node)) AddField(record, name, TextOf(node));
    node = NextElement(node, omm, !skipped);
  }
}

// Line numbers of byte offsets, for offsets that grow.
class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : text_(text) {}
  int LineOf(std::ptrdiff_t offset) {
    const auto target = static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0));
    const std::size_t end = std::min(target, text_.size());
    for (; pos_ < end; ++pos_) line_ += text_[pos_] == '\n' ? 1 : 0;
    return line_;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace

std::vector<OmmRecord> ReadXml(std::string_view text) {
  pugi::xml_document document;
  // load_buffer parses a copy, so `text` keeps its line breaks for LineCounter.
  const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
  LineCounter lines(text);
  if (!result) {
    throw FileFault("not XML: " + std::string(result.description()) + " at line " +
                    std::to_string(lines.LineOf(result.offset)));
  }
  std::vector<OmmRecord> records;
  for (pugi::xml_node node = NextElement(document, document, true); node;) {
    const bool omm = LocalName(node) == "omm";
    if (omm) {
      OmmRecord& record = records.emplace_back();
      record.place = "omm " + std::to_string(records.size()) + " at line " +
                     std::to_string(lines.LineOf(node.offset_debug()));
      CollectFields(node, record);
    }
    // An <omm> is not entered again here: CollectFields has already read everything below it.
    node = NextElement(node, document, !omm);
  }
  if (records.empty()) throw FileFault("not OMM in XML: no <omm> element");
  return records;
}

}  // namespace omm2tle
