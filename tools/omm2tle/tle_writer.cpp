// OMM record -> name line, line 1 and line 2.
#include "tools/omm2tle/tle_writer.hpp"

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cp437.hpp"
#include "shared/element_set.hpp"
#include "tools/omm2tle/tle_fields.hpp"

namespace omm2tle {
namespace {

// Only a missing key is a fault here; an empty value is returned as it is and left to the field
// function that reads it.
const std::string& Required(const OmmRecord& record, std::string_view key) {
  const std::string* value = record.Find(key);
  if (!value) throw RecordFault("no " + std::string(key));
  return *value;
}

// A missing key and an empty value look the same to callers, which then use their default. The
// view refers to the string that Find returned, without a copy.
std::string_view Optional(const OmmRecord& record, std::string_view key) {
  const std::string* value = record.Find(key);
  return value ? std::string_view(*value) : std::string_view();
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (std::toupper(static_cast<unsigned char>(a[k])) !=
        std::toupper(static_cast<unsigned char>(b[k]))) {
      return false;
    }
  }
  return true;
}

// Metadata that, when given, must say these are SGP4 mean elements of an earth orbit in UTC.
void CheckTheory(const OmmRecord& record) {
  const struct {
    std::string_view key;
    std::string_view allowed[3];
  } kChecks[] = {
      {"MEAN_ELEMENT_THEORY", {"SGP4", "SGP", "SDP4"}},
      {"TIME_SYSTEM", {"UTC"}},
      {"CENTER_NAME", {"EARTH"}},
      {"REF_FRAME", {"TEME"}},
  };
  for (const auto& check : kChecks) {
    const std::string* value = record.Find(check.key);
    if (!value) continue;
    bool allowed = false;
    // Rows with fewer than three allowed names leave empty views at the end of the array. Skipping
    // those keeps a key that is present but empty from matching them, so such a record is refused.
    for (const std::string_view a : check.allowed) {
      allowed = allowed || (!a.empty() && EqualsIgnoringCase(*value, a));
    }
    if (!allowed) {
      throw RecordFault(std::string(check.key) + " \"" + *value +
                        "\": not the SGP4 mean elements (earth, TEME, UTC) that a TLE holds");
    }
  }
}

char ClassificationOf(const OmmRecord& record) {
  const std::string_view text = Optional(record, "CLASSIFICATION_TYPE");
  if (text.empty()) return 'U';
  if (text.size() != 1 || !std::isalpha(static_cast<unsigned char>(text[0]))) {
    throw RecordFault("CLASSIFICATION_TYPE \"" + std::string(text) + "\" is not one letter");
  }
  return static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
}

// The upper bound is what keeps the number within its columns, so it belongs with the widths used
// in ElementSetOf.
int64_t OptionalWholeNumber(const OmmRecord& record, std::string_view key, int64_t high) {
  const std::string_view text = Optional(record, key);
  return text.empty() ? 0 : WholeNumberOf(key, text, 0, high);
}

// The value must have no more than `width` characters, since the unsigned subtraction would wrap
// otherwise. Callers ensure this with a bound of 9999 for 4 columns and a remainder below 100000
// for 5.
std::string RightAligned(int64_t value, std::size_t width) {
  const std::string digits = std::to_string(value);
  return std::string(width - digits.size(), ' ') + digits;
}

// The line must be complete, all 68 columns, because the digit is computed from the text passed in
// and becomes column 69.
std::string WithCheckDigit(std::string line) { return line + shared::LineCheckDigit(line); }

}  // namespace

shared::ElementSet ElementSetOf(const OmmRecord& record) {
  // A fault already stored in the record is thrown before any key is read, so its message takes
  // precedence over the checks here.
  if (!record.fault.empty()) throw RecordFault(record.fault);
  CheckTheory(record);
  // The catalogue number's refusal waits until the rest has been read: a record that is also
  // faulty is reported as faulty.
  const int64_t number =
      WholeNumberOf("NORAD_CAT_ID", Required(record, "NORAD_CAT_ID"), 0, 999'999'999'999);
  std::optional<RecordRefused> refused;
  std::string number_field;
  // Only RecordRefused is held back; a RecordFault leaves at once. The wide limit above lets a
  // number such as 1000000 get this far and be refused as having no TLE form, not reported as
  // faulty.
  try {
    number_field = CatalogueNumberField(number);
  } catch (const RecordRefused& e) {
    refused = e;
  }

  const char classification = ClassificationOf(record);
  const std::string designator = DesignatorField(Optional(record, "OBJECT_ID"));
  const std::string epoch = EpochField(Required(record, "EPOCH"));
  const std::string first_derivative =
      FirstDerivativeField("MEAN_MOTION_DOT", Required(record, "MEAN_MOTION_DOT"));
  const std::string second_derivative =
      ExponentField("MEAN_MOTION_DDOT", Required(record, "MEAN_MOTION_DDOT"));
  const std::string bstar = ExponentField("BSTAR", Required(record, "BSTAR"));
  const int64_t ephemeris_type = OptionalWholeNumber(record, "EPHEMERIS_TYPE", 9);
  const int64_t element_set_number = OptionalWholeNumber(record, "ELEMENT_SET_NO", 9999);
  // Only the last five digits are kept: revolution 123456 is written as 23456.
  const int64_t revolution_number =
      OptionalWholeNumber(record, "REV_AT_EPOCH", 999'999'999'999) % 100000;

  const std::string inclination = AngleField("INCLINATION", Required(record, "INCLINATION"), 180);
  const std::string node = AngleField("RA_OF_ASC_NODE", Required(record, "RA_OF_ASC_NODE"), 360);
  const std::string eccentricity =
      EccentricityField("ECCENTRICITY", Required(record, "ECCENTRICITY"));
  const std::string perigee =
      AngleField("ARG_OF_PERICENTER", Required(record, "ARG_OF_PERICENTER"), 360);
  const std::string anomaly = AngleField("MEAN_ANOMALY", Required(record, "MEAN_ANOMALY"), 360);
  const std::string mean_motion = MeanMotionField("MEAN_MOTION", Required(record, "MEAN_MOTION"));
  // This has to come before the lines are assembled, because `number_field` is still empty when
  // the number was refused.
  if (refused) throw *refused;

  shared::ElementSet set;
  set.name = NameLineOf(record);
  // The layout rests on each field text having its exact width, as the pieces are simply joined: 5
  // columns for the number, 8 for the designator, 14 for the epoch, 10 for the first derivative
  // and 8 for each exponent form. A change of width in a field function shifts all that follows.
  set.line1 =
      WithCheckDigit("1 " + number_field + classification + " " + designator + " " + epoch + " " +
                     first_derivative + " " + second_derivative + " " + bstar + " " +
                     std::to_string(ephemeris_type) + " " + RightAligned(element_set_number, 4));
  // No blank stands between the mean motion and the revolution number: the first ends in column 63
  // and the second fills columns 64 to 68.
  set.line2 = WithCheckDigit("2 " + number_field + " " + inclination + " " + node + " " +
                             eccentricity + " " + perigee + " " + anomaly + " " + mean_motion +
                             RightAligned(revolution_number, 5));
  return set;
}

std::string NameLineOf(const OmmRecord& record) {
  std::string_view name = Optional(record, "OBJECT_NAME");
  // The conversion comes first so that the padding below counts code page 437 bytes, one per
  // character, and not UTF-8 bytes.
  std::string line = platform::Utf8ToCp437(name.empty() ? Optional(record, "NORAD_CAT_ID") : name);
  for (char& c : line) {
    // Without the unsigned cast, accented letters and other codes above 127 could be negative
    // where char is signed, and would be blanked as control characters.
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) c = ' ';
  }
  if (line.size() < kNameWidth) line.resize(kNameWidth, ' ');
  return line;
}

// Falls back to whichever of name and number is present. The text stays in the record's own
// encoding and is not padded, unlike the name line.
std::string ObjectLabel(const OmmRecord& record) {
  const std::string_view name = Optional(record, "OBJECT_NAME");
  const std::string_view number = Optional(record, "NORAD_CAT_ID");
  if (!name.empty() && !number.empty()) return std::string(name) + ", " + std::string(number);
  return std::string(name.empty() ? number : name);
}

}  // namespace omm2tle
