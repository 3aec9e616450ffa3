/*
 * Turns the text of a site file into observer sites with angles in radians and altitude in
 * kilometres. Each line is first brought to CP437, then passed over if blank, otherwise cut into a
 * fixed-width name and three blank-separated numbers. Faults travel upwards as values, a text from
 * the line parser and a code with line number from the file reader. Only the outermost function
 * turns them into exceptions, so a caller can choose either style.
 */
#include "orbwatch/observer_site.hpp"

#include <charconv>
#include <cmath>

#include "platform/cp437.hpp"
#include "platform/io_error.hpp"

namespace orbwatch {

namespace {

constexpr size_t kLineKept = 1024;  // characters of a line read; a remark beyond is dropped
constexpr double kMetresPerKm = 1000;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsBlankLine(std::string_view line) {
  for (char c : line) {
    if (!IsBlank(c)) return false;
  }
  return true;
}

// A line written with a UTF-8 editor (valid UTF-8 holding a character of several bytes) in its
// CP437 form, so that the name columns count characters; any other line as it stands.
std::string Cp437Line(std::string line) {
  // Pure ASCII needs no conversion, and one undecodable byte leaves the whole line untouched, as
  // it is then taken to be CP437 already. An accented letter of two bytes would otherwise push the
  // numbers one column to the right.
  bool multibyte = false;
  for (size_t i = 0; i < line.size();) {
    char32_t ch = 0;
    const size_t length = platform::DecodeUtf8(line, i, ch);
    if (length == 0) return line;
    multibyte = multibyte || length > 1;
    i += length;
  }
  return multibyte ? platform::Utf8ToCp437(line) : line;
}

// The next blank-separated word of `rest`, which loses it.
std::string_view NextWord(std::string_view& rest) {
  size_t start = 0;
  while (start < rest.size() && IsBlank(rest[start])) ++start;
  size_t end = start;
  while (end < rest.size() && !IsBlank(rest[end])) ++end;
  const std::string_view word = rest.substr(start, end - start);
  // The blank after the word stays in `rest` and is skipped by the next call; at the end of the
  // line the word comes back empty.
  rest.remove_prefix(end);
  return word;
}

// A decimal number as the free-format reader takes it ("51.4779", "-0.0015", "+45", "1e3"),
// finite; nothing else of the word may follow.
bool ReadNumber(std::string_view word, double& value) {
  // std::from_chars accepts no leading plus, so it is dropped here, but "+-5" keeps its plus and
  // is refused.
  if (word.size() > 1 && word[0] == '+' && word[1] != '-') word.remove_prefix(1);
  if (word.empty()) return false;
  const auto [end, error] =
      std::from_chars(word.data(), word.data() + word.size(), value, std::chars_format::general);
  // from_chars also reads "inf" and "nan", hence the finiteness test; "51.4N" fails because the
  // end is not reached.
  return error == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

}  // namespace

std::string ParseSiteLine(std::string_view line, ObserverSite& site) {
  if (line.size() < kSiteNameColumns) {
    return "the name must be padded with blanks to 25 columns, the numbers after them";
  }
  std::string_view rest = line.substr(kSiteNameColumns);
  constexpr const char* kNames[3] = {"latitude", "longitude", "altitude"};
  double values[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    const std::string_view word = NextWord(rest);
    if (word.empty()) {
      return std::string("no ") + kNames[i] + " after column 25 (the name must fill columns 1-25)";
    }
    if (!ReadNumber(word, values[i])) {
      return std::string("the ") + kNames[i] + " \"" + std::string(word) + "\" is not a number";
    }
  }
  const double latitude_deg = values[0], longitude_deg = values[1], altitude_m = values[2];
  // Not-a-number would pass both comparisons, but ReadNumber has already refused it.
  if (latitude_deg < -90 || latitude_deg > 90) return "the latitude is outside -90 to 90";
  // `site` is written only from here on, so a faulty line leaves it unchanged.
  site.name = std::string(line.substr(0, kSiteNameColumns));
  site.latitude_rad = shared::Radians(latitude_deg);
  // A west longitude given as -75 becomes 285 degrees before the conversion.
  site.east_longitude_rad = shared::Radians(shared::Modulus(longitude_deg, 360));
  site.altitude_km = altitude_m / kMetresPerKm;
  site.sidereal_angle_rad = 0;
  return {};
}

std::optional<SiteFileFault> TryReadSiteFile(const platform::FileSystem& fs,
                                             std::string_view dos_path,
                                             std::vector<ObserverSite>& sites) {
  sites.clear();
  platform::TextReader reader;
  if (const int code = reader.TryOpen(fs, dos_path); code != 0) {
    return SiteFileFault{code, 0, platform::IoErrorText(code)};
  }
  int line_number = 0;
  while (!reader.Eof()) {
    const std::string line = Cp437Line(reader.ReadLine(kLineKept));
    // Blank lines are counted too, so that a reported number matches the file.
    ++line_number;
    if (IsBlankLine(line)) continue;
    ObserverSite site;
    std::string fault = ParseSiteLine(line, site);
    if (!fault.empty()) {
      // Sites read before the faulty line remain in `sites`; the caller must look at the fault
      // first.
      return SiteFileFault{platform::io::kInvalidNumericFormat, line_number, std::move(fault)};
    }
    sites.push_back(std::move(site));
  }
  reader.Close();
  if (sites.empty()) {
    return SiteFileFault{platform::io::kInvalidNumericFormat, 1, "no site in the file"};
  }
  return std::nullopt;
}

std::vector<ObserverSite> ReadSiteFile(const platform::FileSystem& fs, std::string_view dos_path) {
  std::vector<ObserverSite> sites;
  const std::optional<SiteFileFault> fault = TryReadSiteFile(fs, dos_path, sites);
  if (!fault) return sites;
  const std::string path = fs.HostPath(dos_path);  // the file as the host names it
  if (fault->line_number == 0) throw platform::IoError(fault->code, path);
  throw platform::ProgramExit(fault->code, "I/O error " + std::to_string(fault->code) + " (" +
                                               platform::IoErrorText(fault->code) + "): " + path +
                                               " line " + std::to_string(fault->line_number) +
                                               ": " + fault->what);
}

}  // namespace orbwatch
