/*
 * Reads a start time and a satellite out of a file name. The name loses its directories and a
 * letters-only extension and is cut into parts; a first pass looks for the date and time and marks
 * the parts it used, then a second reads the rest as frequencies and matches them with the
 * satellite table. The order matters, since a time can look like a frequency. Text that does not
 * fit yields no hint rather than an error.
 */
#include "tools/aptimport/file_name_hints.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace aptimport {
namespace {

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (const char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// DateAndTime passes two or four characters that AllDigits has already accepted, so atoi can
// neither fail nor overflow.
int Number(std::string_view s) { return std::atoi(std::string(s).c_str()); }

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The file name without directories and without an extension of letters (".png", ".wav"); an
// ending such as ".1MHz" is part of the name.
std::string_view Stem(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  // In "x_137.1MHz" the text after the last point is "1MHz"; its digit keeps the name whole, where
  // a cut would leave only 137 of the frequency.
  if (dot != std::string_view::npos && dot + 1 < name.size()) {
    bool letters = true;
    for (const char c : name.substr(dot + 1)) {
      if (!std::isalpha(static_cast<unsigned char>(c))) letters = false;
    }
    if (letters) name = name.substr(0, dot);
  }
  return name;
}

std::vector<std::string_view> Parts(std::string_view stem) {
  std::vector<std::string_view> parts;
  size_t begin = 0;
  // Runs one step past the end so that the last part is closed too; separators in a row give no
  // empty parts.
  for (size_t i = 0; i <= stem.size(); ++i) {
    if (i == stem.size() || stem[i] == '_' || stem[i] == '-' || stem[i] == ' ') {
      if (i > begin) parts.push_back(stem.substr(begin, i - begin));
      begin = i + 1;
    }
  }
  return parts;
}

std::optional<StartTime> DateAndTime(std::string_view date, std::string_view time) {
  if (!time.empty() && (time.back() == 'Z' || time.back() == 'z')) time.remove_suffix(1);
  if (date.size() != 8 || time.size() != 6 || !AllDigits(date) || !AllDigits(time)) {
    return std::nullopt;
  }
  StartTime t;
  t.year = Number(date.substr(0, 4));
  t.month = Number(date.substr(4, 2));
  t.day = Number(date.substr(6, 2));
  t.hour = Number(time.substr(0, 2));
  t.minute = Number(time.substr(2, 2));
  const int second = Number(time.substr(4, 2));
  // Eight digits can still be no date, such as 20221340, so the ranges are tested here. A leap
  // second (60) is refused as well.
  if (!IsRealDate(t.year, t.month, t.day) || t.hour > 23 || t.minute > 59 || second > 59) {
    return std::nullopt;
  }
  t.half_seconds = 2 * second;
  return t;
}

const AptSatellite* SatelliteOf(double hz) {
  for (const AptSatellite& s : kAptSatellites) {
    // The downlinks lie further apart than twice the tolerance, so at most one row can match and
    // the table order does not matter.
    if (std::fabs(hz - s.frequency_hz) <= kFrequencyTolerance_hz) return &s;
  }
  return nullptr;
}

}  // namespace

std::optional<double> FrequencyOfPart(std::string_view part) {
  const std::string p = Lower(part);
  size_t digits = 0;
  while (digits < p.size() && (std::isdigit(static_cast<unsigned char>(p[digits])) ||
                               p[digits] == '.' || p[digits] == ',')) {
    ++digits;
  }
  std::string number = p.substr(0, digits);
  const std::string unit = p.substr(digits);
  for (char& c : number) {
    if (c == ',') c = '.';
  }
  // Refuses a number such as "137.100.000", where strtod would stop at the second point and return
  // 137.1.
  if (number.empty() || number.front() == '.' || number.back() == '.' ||
      number.find('.') != number.rfind('.')) {
    return std::nullopt;
  }
  const double value = std::strtod(number.c_str(), nullptr);
  auto in_band = [](double hz) { return hz >= 130e6 && hz <= 140e6; };
  // With a unit the value counts whatever its size; the band test is for bare numbers only.
  if (unit == "hz") return value;
  if (unit == "khz") return value * 1e3;
  if (unit == "mhz") return value * 1e6;
  if (!unit.empty()) return std::nullopt;
  // 137100000, 137100 and 137.1 all come out as 137.1 MHz. The scales are a thousandfold apart and
  // the band is narrow, so at most one fits.
  for (const double scale : {1.0, 1e3, 1e6}) {
    if (in_band(value * scale)) return value * scale;
  }
  return std::nullopt;
}

NameHints HintsFromFileName(std::string_view path) {
  NameHints hints;
  const std::vector<std::string_view> parts = Parts(Stem(path));
  std::vector<bool> used(parts.size(), false);
  for (size_t i = 0; i < parts.size() && !hints.start; ++i) {
    const std::string_view part = parts[i];
    const size_t t = part.find_first_of("Tt");
    if (part.size() >= 15 && t == 8) {
      hints.start = DateAndTime(part.substr(0, 8), part.substr(9));
      if (hints.start) {
        hints.start_part = std::string(part);
        used[i] = true;
      }
    } else if (i + 1 < parts.size()) {
      hints.start = DateAndTime(part, parts[i + 1]);
      if (hints.start) {
        hints.start_part = std::string(part) + "_" + std::string(parts[i + 1]);
        // Keeps the time out of the frequency pass: 133012 read as kHz would be 133.012 MHz, which
        // lies in the band.
        used[i] = used[i + 1] = true;
      }
    }
  }
  const AptSatellite* found = nullptr;
  bool conflict = false;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (used[i]) continue;
    const std::optional<double> hz = FrequencyOfPart(parts[i]);
    if (!hz) continue;
    const AptSatellite* s = SatelliteOf(*hz);
    // The same satellite named twice is no conflict; frequency_part keeps the first mention.
    if (s && (!found || found == s)) {
      if (!found) hints.frequency_part = std::string(parts[i]);
      found = s;
    } else {
      conflict = true;
      hints.other_frequencies.push_back(std::string(parts[i]));
    }
  }
  if (found && !conflict) {
    hints.satellite = *found;
  } else if (found) {
    // On a conflict no satellite is given, and the part that had matched one moves to the front of
    // the list, which then shows both sides of the disagreement.
    hints.other_frequencies.insert(hints.other_frequencies.begin(), hints.frequency_part);
    hints.frequency_part.clear();
  }
  return hints;
}

}  // namespace aptimport
