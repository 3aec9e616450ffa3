// JSON (nlohmann's event parser) into OMM records.
#include "tools/omm2tle/omm_json.hpp"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "tools/omm2tle/omm_record.hpp"

namespace omm2tle {
namespace {

using Json = nlohmann::json;

// Depth 0 is outside everything; the records are the objects at depth 1 of a top-level array or
// the top-level object itself.
class RecordCollector : public nlohmann::json_sax<Json> {
 public:
  std::vector<OmmRecord> records;
  std::string error;  // the parse error, when parsing stopped at one

  bool null() override { return Value(std::string_view(), false); }
  bool boolean(bool value) override { return Value(value ? "true" : "false", true); }
  bool number_integer(number_integer_t value) override {
    return Value(std::to_string(value), false);
  }
  bool number_unsigned(number_unsigned_t value) override {
    return Value(std::to_string(value), false);
  }
  bool number_float(number_float_t, const string_t& text) override { return Value(text, false); }
  bool string(string_t& value) override { return Value(value, false); }
  bool binary(binary_t&) override { return Value(std::string_view(), true); }

  bool start_object(std::size_t) override {
    if (depth_ == 0) {
      top_is_array_ = false;
      NewRecord();
    } else if (InArrayOfRecords()) {
      NewRecord();
    } else {
      Nested();
    }
    ++depth_;
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    if (depth_ == 0) {
      top_is_array_ = true;
    } else if (InArrayOfRecords()) {
      NotAnObject();
    } else {
      Nested();
    }
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool key(string_t& name) override {
    key_ = name;
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    // "[json.exception.parse_error.101] parse error at line 3, ..." without the bracket.
    std::string message = e.what();
    const std::size_t bracket = message.find("] ");
    if (bracket != std::string::npos) message.erase(0, bracket + 2);
    error = "not JSON: " + message;
    return false;
  }

  void Finish() const {
    if (!top_is_array_ && records.empty()) {
      throw FileFault("not OMM in JSON: neither an array of objects nor an object");
    }
  }

 private:
  bool InArrayOfRecords() const { return top_is_array_ && depth_ == 1; }
  bool InRecord() const { return top_is_array_ ? depth_ == 2 : depth_ == 1; }

  void NewRecord() {
    OmmRecord& record = records.emplace_back();
    record.place = "object " + std::to_string(records.size());
  }
  void NotAnObject() {
    NewRecord();
    records.back().fault = "not an object of OMM keys";
  }
  // An object or array as the value of a key: harmless unless the key is one the writer reads.
  void Nested() {
    if (InRecord()) Value(std::string_view(), true);
  }

  bool Value(std::string_view text, bool unusable) {
    if (depth_ == 0) return true;  // a lone scalar: Finish says what is wrong
    if (InArrayOfRecords()) {
      NotAnObject();
      return true;
    }
    if (!InRecord()) return true;  // inside a nested value
    OmmRecord& record = records.back();
    const std::string key = KeyOf(key_);
    if (unusable && IsTleKey(key)) {
      if (record.fault.empty()) record.fault = key + " is neither a number nor text";
      return true;
    }
    AddField(record, key, unusable ? std::string_view() : text);
    return true;
  }

  int depth_ = 0;
  bool top_is_array_ = false;
  std::string key_;
};

}  // namespace

std::vector<OmmRecord> ReadJson(std::string_view text) {
  RecordCollector collector;
  if (!Json::sax_parse(text.begin(), text.end(), &collector)) throw FileFault(collector.error);
  collector.Finish();
  return std::move(collector.records);
}

}  // namespace omm2tle
