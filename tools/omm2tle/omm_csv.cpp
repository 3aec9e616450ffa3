// CSV rows (RFC 4180) into OMM records.
#include "tools/omm2tle/omm_csv.hpp"

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/omm2tle/omm_record.hpp"

namespace omm2tle {
namespace {

// One row as split, before the header gives its fields a meaning. `fault` keeps the first quoting
// error and is empty for a sound row.
struct Row {
  int line = 0;  // where the row starts, counted from 1
  std::vector<std::string> fields;
  std::string fault;
};

// Splits the text into rows. `line` counts line ends, those inside quoted fields too.
class RowReader {
 public:
  explicit RowReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }

  // Gives at least one field, even at the end of the text, and a trailing comma adds an empty last
  // one: "a,,b," gives "a", "", "b" and "".
  Row Next() {
    // Noted before reading, because line breaks inside quotes move `line_` on.
    Row row{.line = line_};
    std::string field;
    while (true) {
      if (AtEnd()) {
        row.fields.push_back(std::move(field));
        return row;
      }
      const char c = text_[pos_];
      // A quote opens a quoted field only as its first character; in 5"x it is ordinary text.
      if (c == '"' && field.empty() && !in_unquoted_) {
        ReadQuoted(row, field);
        continue;
      }
      if (c == ',') {
        ++pos_;
        row.fields.push_back(std::move(field));
        // A moved-from string has no specified content, so it must be emptied before reuse.
        field.clear();
        in_unquoted_ = false;
        continue;
      }
      if (c == '\r' || c == '\n') {
        SkipLineEnd();
        row.fields.push_back(std::move(field));
        in_unquoted_ = false;
        return row;
      }
      field += c;
      in_unquoted_ = true;
      ++pos_;
    }
  }

 private:
  // Expects `pos_` on a CR or LF. CR LF counts as one line end, and so does either alone.
  void SkipLineEnd() {
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
  }

  // From the opening quote to just past the closing one; a doubled quote stands for one.
  void ReadQuoted(Row& row, std::string& field) {
    ++pos_;
    while (true) {
      if (AtEnd()) {
        // An unclosed quote has swallowed the rest of the text, so Next returns it all as one last
        // faulty row.
        if (row.fault.empty()) row.fault = "a quoted field is not closed";
        return;
      }
      const char c = text_[pos_];
      if (c == '"') {
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
          field += '"';
          pos_ += 2;
          continue;
        }
        ++pos_;
        break;
      }
      if (c == '\r' || c == '\n') {
        const std::size_t start = pos_;
        SkipLineEnd();
        field += text_.substr(start, pos_ - start);
        continue;
      }
      field += c;
      ++pos_;
    }
    // Only a comma or the end of the row may follow the closing quote.
    if (!AtEnd() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n') {
      if (row.fault.empty()) row.fault = "text after the closing quote of a field";
      // Dropping the stray text keeps later fields in their columns: "ab"x,2 still gives ab and 2.
      while (!AtEnd() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n') {
        ++pos_;
      }
    }
    in_unquoted_ = true;  // a later quote in this field is text
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  bool in_unquoted_ = false;
};

// A row with a fault is not blank, so its error is not skipped. A row of commas alone has several
// fields and is not blank either.
bool IsBlank(const Row& row) {
  return row.fault.empty() && row.fields.size() == 1 && Trimmed(row.fields[0]).empty();
}

// Returns one key per column, empty ones included, since ReadCsv matches keys to fields by
// position. Unnamed columns may repeat; a named one may not.
std::vector<std::string> HeaderKeys(const Row& header) {
  if (!header.fault.empty())
    throw FileFault("line " + std::to_string(header.line) + ": " + header.fault);
  std::vector<std::string> keys;
  std::set<std::string> seen;
  bool any_omm_key = false;
  for (const std::string& field : header.fields) {
    const std::string key = KeyOf(field);
    if (!key.empty() && !seen.insert(key).second) {
      throw FileFault("line " + std::to_string(header.line) + ": the header names " + key +
                      " twice");
    }
    // FormOf sends whatever is neither XML nor JSON here, so this is what turns away a plain
    // sentence served in place of data.
    any_omm_key = any_omm_key || IsTleKey(key);
    keys.push_back(key);
  }
  if (!any_omm_key) {
    throw FileFault("line " + std::to_string(header.line) +
                    " is not a header of OMM keys (NORAD_CAT_ID, EPOCH, MEAN_MOTION, ...)");
  }
  return keys;
}

}  // namespace

std::vector<OmmRecord> ReadCsv(std::string_view text) {
  RowReader reader(text);
  Row header;
  do {
    header = reader.Next();
  } while (IsBlank(header) && !reader.AtEnd());
  const std::vector<std::string> keys = HeaderKeys(header);

  std::vector<OmmRecord> records;
  while (!reader.AtEnd()) {
    const Row row = reader.Next();
    if (IsBlank(row)) continue;
    // Added before the checks, so that a bad row still reaches the caller with its place and
    // fault.
    OmmRecord& record = records.emplace_back();
    record.place = "line " + std::to_string(row.line);
    record.fault = row.fault;
    if (row.fields.size() != keys.size()) {
      // A quoting error often causes the wrong count as well, so it is the one reported.
      if (record.fault.empty()) {
        record.fault = std::to_string(row.fields.size()) + " fields where the header has " +
                       std::to_string(keys.size());
      }
      continue;
    }
    for (std::size_t k = 0; k < keys.size(); ++k) {
      if (!keys[k].empty()) AddField(record, keys[k], row.fields[k]);
    }
  }
  return records;
}

}  // namespace omm2tle
