// One OMM record as the readers hand it on: its keys and value texts, and where it stood in its
// file. The readers (CSV, JSON, XML) do not interpret values; the TLE writer does.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace omm2tle {

struct OmmRecord {
  // Where the record stands in its file, for messages: "line 4" (CSV), "object 2" (JSON),
  // "omm 3 at line 45" (XML); records are counted from 1.
  std::string place;
  // Key (in upper case) -> value text without surrounding white space. Empty and null values
  // are left out, as if the key were absent.
  std::map<std::string, std::string, std::less<>> fields;
  // What the reader found wrong with this record (a row of the wrong length, a key given twice,
  // a value that is not text or a number); empty when nothing.
  std::string fault;

  // The value of `key`, or nullptr when absent.
  const std::string* Find(std::string_view key) const {
    const auto it = fields.find(key);
    return it == fields.end() ? nullptr : &it->second;
  }
};

// A file that cannot be read as OMM at all (malformed JSON or XML, no CSV header of OMM keys,
// nothing in it). The message says where, without the file's name.
class FileFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A record whose values do not make a TLE (a missing key, a number that does not read, a value
// out of range).
class RecordFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A sound record of an object that a TLE cannot hold (a catalogue number above 339999).
class RecordRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Adds key -> value to `record` the way every reader does: the key in upper case, the value
// trimmed of white space and left out when empty; a key given twice makes the record's fault.
void AddField(OmmRecord& record, std::string_view key, std::string_view value);

// A key as records hold it: trimmed, in upper case.
std::string KeyOf(std::string_view key);

// Whether `key` (upper case) is one of the OMM keys that the TLE writer reads or checks.
bool IsTleKey(std::string_view key);

// `text` without leading and trailing blanks, tabs, CRs and LFs.
std::string_view Trimmed(std::string_view text);

}  // namespace omm2tle
