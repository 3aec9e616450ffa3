/*
 * Builds the pass summary's line from a pass found by the search. WholeSeconds first rounds the
 * times, and AppendPassRecord then writes stamps and durations from those rounded values, so the
 * line agrees with itself, while angles and range come from the unrounded instants.
 */
#include "orbwatch/pass_records.hpp"

#include <algorithm>
#include <cmath>

#include "orbwatch/number_format.hpp"
#include "orbwatch/output_records.hpp"
#include "shared/time_constants.hpp"

namespace orbwatch {

namespace {

constexpr int kSiteColumns = 5;
constexpr size_t kSiteCharacters = 3;
constexpr int kDurationColumns = 10;
// The minutes and seconds with their colons take six of the ten columns, leaving four for the
// hours.
constexpr int kHoursColumns = kDurationColumns - 6;  // ":MM:SS"

void AppendSite(std::string& out, std::string_view site_name) {
  const std::string_view shown = site_name.substr(0, kSiteCharacters);
  out.append(kSiteColumns - shown.size(), ' ');
  out.append(shown);
}

// `seconds` counts from the window's start, not from midnight.
void AppendStamp(std::string& out, const PassWindow& window, int64_t seconds) {
  AppendTimeStamp(out, window.JulianAt(static_cast<double>(seconds)));
}

void AppendDegrees(std::string& out, double angle_rad) {
  AppendFixed(out, shared::Degrees(angle_rad), 6, 1);
}

// Both ends are tested first, since either single test would also match such a pass.
char Flag(const Pass& pass) {
  if (pass.from_start && pass.to_stop) return '*';
  if (pass.from_start) return '<';
  if (pass.to_stop) return '>';
  return ' ';
}

}  // namespace

PassSeconds WholeSeconds(const Pass& pass, double visible_s) {
  PassSeconds s;
  s.rise = std::llround(pass.rise.time_s);
  s.culmination = std::llround(pass.culmination.time_s);
  s.set = std::llround(pass.set.time_s);
  // Rise 10.6 and set 20.4 round to 11 and 20, so the duration is 9 although the pass lasts 9.8 s.
  s.duration = s.set - s.rise;
  // In that case a visible time of 9.8 s rounds to 10 and is cut to 9. The set must not come
  // before the rise, as clamp needs ordered limits.
  s.visible = std::clamp<int64_t>(std::llround(visible_s), 0, s.duration);
  return s;
}

// Expects zero or more seconds: 3725 gives "  01:02:05".
void AppendDuration(std::string& out, int64_t seconds) {
  const int64_t hours = seconds / 3600;
  const size_t before = out.size();
  AppendInteger(out, hours, kHoursColumns);
  // At least two digits of hours: " 5" becomes "05".
  if (hours < 10 && out.size() - before >= 2) out[out.size() - 2] = '0';
  out.push_back(':');
  AppendTwoDigits(out, static_cast<int>(seconds / 60 % 60));
  out.push_back(':');
  AppendTwoDigits(out, static_cast<int>(seconds % 60));
}

void AppendPassRecord(std::string& out, const PassWindow& window, const Pass& pass,
                      double visible_s, std::string_view site_name) {
  // WritePassBlock drops passes by the same rounding, so the visible time it tests is the one
  // shown here.
  const PassSeconds s = WholeSeconds(pass, visible_s);
  AppendStamp(out, window, s.rise);
  AppendSite(out, site_name);
  AppendDegrees(out, pass.rise.look.azimuth_rad);
  out += "  ";
  AppendStamp(out, window, s.culmination);
  AppendDegrees(out, pass.culmination.look.azimuth_rad);
  AppendDegrees(out, pass.culmination.look.elevation_rad);
  AppendFixed(out, pass.culmination.look.range_km, 10, 1);
  out += "  ";
  AppendStamp(out, window, s.set);
  AppendDegrees(out, pass.set.look.azimuth_rad);
  AppendDuration(out, s.duration);
  AppendDuration(out, s.visible);
  out.push_back(Flag(pass));
}

}  // namespace orbwatch
