/*
 * Reads dump text into lines of points and takes one set of lines away from another. The parser
 * cuts views row by row from the front of the text and gathers points in a single open line, which
 * a segment mark, a blank row, a NaN point or the end of the text closes. The first faulty record
 * throws, so a caller gets the whole dump or nothing.
 */
#include "tools/mapdata/gmt_dump.hpp"

#include <charconv>
#include <cmath>
#include <map>
#include <string>

#include "tools/mapdata/map_record.hpp"

namespace mapdata {
namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// Gives an empty field once the row is used up, which ParseNumber refuses; that is how a record
// with a single column fails.
std::string_view NextField(std::string_view& rest) {
  size_t start = 0;
  while (start < rest.size() && IsSeparator(rest[start])) ++start;
  size_t end = start;
  while (end < rest.size() && !IsSeparator(rest[end])) ++end;
  const std::string_view field = rest.substr(start, end - start);
  rest.remove_prefix(end);
  return field;
}

// from_chars takes no leading plus sign, so it is stripped first. The number must fill the field:
// "12x" fails, while "nan" and "inf" pass and are left to the caller.
bool ParseNumber(std::string_view field, double& value) {
  if (!field.empty() && field[0] == '+') field.remove_prefix(1);
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  return ec == std::errc() && end == field.data() + field.size() && !field.empty();
}

}  // namespace

std::vector<GeoLine> ParseGmtDump(std::string_view text, std::string_view name) {
  std::vector<GeoLine> lines;
  GeoLine current;
  auto end_line = [&] {
    if (!current.empty()) lines.push_back(std::move(current));
    current.clear();
  };
  size_t line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const size_t eol = text.find('\n');
    std::string_view row = text.substr(0, eol);
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    size_t first = 0;
    while (first < row.size() && IsSeparator(row[first])) ++first;
    row.remove_prefix(first);
    if (row.empty() || row[0] == '>') {
      end_line();
      continue;
    }
    // A remark does not close the open line, so it may stand in the middle of a segment.
    if (row[0] == '#') continue;

    auto fail = [&](const std::string& what) {
      throw MapDataError(std::string(name) + " line " + std::to_string(line_number) + ": " + what +
                         " (\"" + std::string(row) + "\")");
    };
    std::string_view rest = row;
    GeoPoint p;
    if (!ParseNumber(NextField(rest), p.lon_deg) || !ParseNumber(NextField(rest), p.lat_deg)) {
      fail("expected a longitude and a latitude in degrees");
    }
    // This test must come before the finite check, which would turn a NaN separator into an error.
    if (std::isnan(p.lon_deg) || std::isnan(p.lat_deg)) {
      end_line();
      continue;
    }
    if (!std::isfinite(p.lon_deg)) fail("the longitude is not finite");
    if (!(std::fabs(p.lat_deg) <= 90.0)) fail("the latitude lies beyond the poles");
    current.push_back(p);
  }
  end_line();
  return lines;
}

std::vector<GeoLine> RemoveLines(const std::vector<GeoLine>& lines,
                                 const std::vector<GeoLine>& remove) {
  // Counts make this a subtraction of multisets: a line found twice in `lines` and once in
  // `remove` loses its first copy and keeps the second. The map's ordering needs points without
  // NaN, and ParseGmtDump lets none through.
  std::map<GeoLine, size_t> pending;
  for (const GeoLine& l : remove) ++pending[l];
  std::vector<GeoLine> kept;
  for (const GeoLine& l : lines) {
    const auto it = pending.find(l);
    if (it != pending.end() && it->second > 0) {
      --it->second;
    } else {
      kept.push_back(l);
    }
  }
  return kept;
}

}  // namespace mapdata
