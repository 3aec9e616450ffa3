// libFuzzer target: the element-set field readers, the checksum and validity tests, and the
// epoch conversions that follow them, on any bytes a file can hold.
//
// Input: five bytes of parameters (TimeText decimals, a start column and a length, each 16-bit
// little-endian), then line 1, a line feed, line 2. Besides "no crash, no undefined behaviour"
// the target checks the readers against a reference reading (regular expression + strtod in the
// C locale) and the invariants of the tests and texts.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>

#include "shared/calendar.hpp"
#include "shared/element_set.hpp"
#include "shared/numerics.hpp"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    __builtin_trap();  // libFuzzer saves the input as a crash
  }
}

// Works on a copy, since BlanksToZeros changes its argument in place and the field is only a view
// of the fuzzer's input.
std::string Unblanked(std::string_view field) {
  std::string text(field);
  shared::BlanksToZeros(text);
  return text;
}

// The reference reading of a real field: the grammar as a regular expression, the value by strtod.
// Long fields are left out (std::regex recurses per character).
void CheckReal(std::string_view line, int start, int length) {
  const double value = shared::FieldReal(line, start, length);
  Check(std::isfinite(value), "FieldReal is finite");
  const std::string_view field = shared::Field(line, start, length);
  if (field.size() > 64) return;
  std::string text = Unblanked(field);
  // An empty field must read as 0, and strtod needs at least one digit to consume, so it is given
  // one.
  if (text.empty()) text = "0";
  static const std::regex kDecimal(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");
  // strtod stops at a NUL, so a text containing one cannot be compared with it and has to read as
  // 0, like any other text outside the grammar.
  if (text.find('\0') != std::string::npos || !std::regex_match(text, kDecimal)) {
    Check(value == 0, "FieldReal of a non-number is 0");
    return;
  }
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // send the value to the wrong branch.
  errno = 0;
  char* end = nullptr;
  const double expected = std::strtod(text.c_str(), &end);
  Check(end == text.c_str() + text.size(), "reference consumed the number");
  // ERANGE stands for both overflow and underflow. An overflowing field such as 1e999 must give 0,
  // while an underflowing one may give 0 or a tiny remainder below 1e-300.
  if (errno == ERANGE) {
    Check(value == 0 || std::fabs(value) < 1e-300, "FieldReal out of range is 0");
  } else {
    Check(value == expected, "FieldReal equals the reference reading");
  }
}

// Same scheme as CheckReal, with strtoll as the reference. An empty field needs no special case:
// it fails the expression, which wants a digit, and so must read as 0.
void CheckInt(std::string_view line, int start, int length) {
  const int value = shared::FieldInt(line, start, length);
  const std::string_view field = shared::Field(line, start, length);
  if (field.size() > 64) return;
  const std::string text = Unblanked(field);
  static const std::regex kInteger(R"([+-]?[0-9]+)");
  if (text.find('\0') != std::string::npos || !std::regex_match(text, kInteger)) {
    Check(value == 0, "FieldInt of a non-integer is 0");
    return;
  }
  errno = 0;
  const long long expected = std::strtoll(text.c_str(), nullptr, 10);
  // The reader is held to the 16-bit range: 32767 has to come back as it is, 32768 as 0.
  if (errno == ERANGE || expected < -32768 || expected > 32767) {
    Check(value == 0, "FieldInt out of range is 0");
  } else {
    Check(value == expected, "FieldInt equals the reference reading");
  }
}

void CheckEpoch(std::string_view line1, unsigned decimals) {
  const double epoch = shared::EpochValue(line1);
  const shared::JulianDate jd = shared::JulianDateOfEpoch(epoch);
  // The result is dropped; the call is there so that a crash or undefined behaviour inside it
  // shows up.
  shared::EpochYear(epoch);
  double days_since_1950 = 0;
  const double theta = shared::ThetaGOfEpoch(epoch, days_since_1950);
  Check(theta >= 0 && theta <= shared::kTwoPi, "sidereal angle within one turn");
  Check(shared::DateText(jd).size() <= 11, "DateText at most 11 characters");
  const std::string time = shared::TimeText(jd, true, static_cast<uint8_t>(decimals));
  const unsigned places = decimals > 3 ? 3 : decimals;
  // Eight characters hold the time to the second, and decimals add a point and at most three
  // places: 2 gives 11 characters, 7 is capped at 3 and gives 12.
  Check(time.size() == 8 + (places ? places + 1 : 0), "TimeText length");
  // Indexing the text relies on the length check above, which traps on anything shorter than 8
  // characters.
  const int hour = (time[0] - '0') * 10 + (time[1] - '0');
  Check(hour >= 0 && hour <= 23 && time[3] <= '5' && time[6] <= '5', "TimeText is a time of day");
  const double theta_jd = shared::ThetaGOfJulian(jd);
  Check(theta_jd >= 0 && theta_jd <= shared::kTwoPi, "sidereal angle within one turn");
}

// The implications run one way only: a valid set must have good checksums and full lines, but a
// set with good checksums may still be invalid. The length check comes before the first characters
// are read.
void CheckSet(std::string_view line1, std::string_view line2) {
  const bool valid = shared::ElementSetValid(line1, line2);
  const bool sums = shared::LineChecksumOk(line1) && shared::LineChecksumOk(line2);
  if (valid) {
    Check(sums, "a valid set has good checksums");
    Check(line1.size() >= 69 && line2.size() >= 69, "a valid set has full lines");
    Check(line1[0] == '1' && line2[0] == '2', "line numbers of a valid set");
  }
  if (shared::LineChecksumOk(line1)) Check(line1.size() >= 69, "a checked line has 69 columns");
}

namespace columns = shared::columns;
// The line each field is read from and its columns. Every entry goes through both the real and the
// integer reader, whichever kind of number it normally holds.
constexpr struct {
  int line;
  shared::Columns columns;
} kFields[] = {
    {1, columns::kEpoch},
    {1, columns::kMeanMotionDot},
    {1, columns::kMeanMotionDdot},
    {1, columns::kMeanMotionDdotPower},
    {1, columns::kBstar},
    {1, columns::kBstarPower},
    {1, columns::kElementSetNumber},
    {2, columns::kInclination},
    {2, columns::kAscendingNode},
    {2, columns::kEccentricity},
    {2, columns::kArgumentOfPerigee},
    {2, columns::kMeanAnomaly},
    {2, columns::kMeanMotion},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  const unsigned decimals = data[0];
  // The cast to 16 bits makes values from 0x8000 up negative, so bytes FF FF give -1 and the
  // readers also meet starts and lengths below zero.
  const int start = static_cast<int16_t>(data[1] | data[2] << 8);
  const int length = static_cast<int16_t>(data[3] | data[4] << 8);
  const std::string_view text(reinterpret_cast<const char*>(data + 5), size - 5);
  const std::size_t feed = text.find('\n');
  const std::string_view line1 = text.substr(0, feed);
  const std::string_view line2 =
      feed == std::string_view::npos ? std::string_view() : text.substr(feed + 1);

  for (const auto& f : kFields) {
    const std::string_view line = f.line == 1 ? line1 : line2;
    CheckReal(line, f.columns.start, f.columns.length);
    CheckInt(line, f.columns.start, f.columns.length);
  }
  CheckReal(line1, start, length);
  CheckInt(line1, start, length);
  CheckReal(text, start, length);
  CheckInt(text, start, length);
  CheckSet(line1, line2);
  CheckEpoch(line1, decimals);

  shared::MessageHook hook;
  bool messaged = false;
  // Power reports only a base that is not positive. The base here is 10, so the flag must stay
  // false.
  hook.write_line = [&messaged](std::string_view) { messaged = true; };
  // Two columns hold at most a sign and a digit or two digits, so the exponent lies between -9 and
  // 99 and the power stays finite and above zero.
  const double exponent = shared::FieldInt(line1, shared::columns::kMeanMotionDdotPower);
  const double power = shared::Power(10, exponent, hook);
  Check(!messaged && std::isfinite(power) && power > 0, "a power of ten of a 2-column exponent");
  return 0;
}
