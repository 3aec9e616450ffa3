/*
 * Turns the numbers of one time step into a line of fixed-column text and, for look angles and
 * RA/Dec, groups the lines into passes. The Append functions add to the end of a string without a
 * line end; the Write functions clear the line kept in RecordWriter, have an Append function fill
 * it and hand it to the file. Rows that depend on visibility go through WritePassRow, whose
 * open-pass flag carries over from step to step, so the steps must come in time order. EndPass has
 * to follow the last step of a block.
 */
#include "orbwatch/output_records.hpp"

#include <cmath>

#include "orbwatch/number_format.hpp"

namespace orbwatch {

namespace {

constexpr char kDegreeSign = '\xF8';        // CP437
constexpr double kHalfSecond = 1.0 / 7200;  // of a degree (or an hour)
constexpr int kSiteColumns = 5;
constexpr size_t kSiteCharacters = 3;

// The blanks are as wide as the mark, so lit and eclipsed lines have the same length.
void AppendEclipseColumn(std::string& out, bool eclipsed) { out += eclipsed ? " ECL" : "    "; }

// The name is cut before the padding is worked out, so the subtraction cannot go below zero:
// "Graz" gives "  Gra", an empty name five blanks.
void AppendSite(std::string& out, std::string_view site_name) {
  const std::string_view shown = site_name.substr(0, kSiteCharacters);
  out.append(kSiteColumns - shown.size(), ' ');
  out.append(shown);
}

// Only the first hidden step after a pass writes anything: visible, hidden, hidden, visible gives
// row, empty line, nothing, row. `row` is not read for a hidden step.
void WritePassRow(platform::TextWriter& file, bool& pass_open, bool visible,
                  const std::string& row) {
  if (!visible) {
    if (pass_open) file.WriteLine();
    pass_open = false;
    return;
  }
  pass_open = true;
  file.WriteLine(row);
}

}  // namespace

void AppendAngle(std::string& out, double value, int width, AngleStyle style) {
  if (!std::isfinite(value)) {
    // The two unit marks, the sign for minutes and four digits make seven characters after the
    // whole part; filling them all keeps the later columns in place (width 5 gives 12 question
    // marks).
    out.append(static_cast<size_t>(width > 1 ? width : 1) + 7, '?');
    return;
  }
  const int sigma = shared::Sign(value);
  // The half second is added before the reduction, so 359.9999 passes 360 and wraps to 0 instead
  // of showing 360. Working on the magnitude rounds negative values as it does positive ones.
  const double x = shared::Modulus(std::fabs(value) + kHalfSecond, 360);
  const double whole = std::trunc(x);
  const double minutes = (x - whole) * 60;
  const int d = static_cast<int>(whole);
  const int m = static_cast<int>(minutes);
  const int s = static_cast<int>((minutes - m) * 60);
  // An integer zero cannot carry a sign: -0.5 at width 5 becomes three blanks, "-0" and 30
  // minutes. -0.0001 comes to all zeros and takes the plain branch.
  if (sigma < 0 && d == 0 && (m != 0 || s != 0)) {
    const std::string_view minus_zero = "-0";
    out.append(width > 2 ? static_cast<size_t>(width) - 2 : 0, ' ');
    out.append(minus_zero);
  } else {
    AppendInteger(out, static_cast<int64_t>(sigma) * d, width);
  }
  const bool degrees = style == AngleStyle::kDegrees;
  out.push_back(degrees ? kDegreeSign : 'h');
  AppendTwoDigits(out, m);
  out.push_back(degrees ? '\'' : 'm');
  AppendTwoDigits(out, s);
  out.push_back(degrees ? '"' : 's');
}

void AppendTimeStamp(std::string& out, shared::JulianDate t) {
  out += shared::DateText(t);
  out += "  ";
  out += shared::TimeText(t, true, 0);
}

void AppendEciRecord(std::string& out, shared::JulianDate t, const shared::Vector& position_km,
                     const shared::Vector& velocity_km_s, bool eclipsed) {
  AppendTimeStamp(out, t);
  AppendFixed(out, position_km.x, 11, 3);
  AppendFixed(out, position_km.y, 11, 3);
  AppendFixed(out, position_km.z, 11, 3);
  AppendFixed(out, velocity_km_s.x, 11, 6);
  AppendFixed(out, velocity_km_s.y, 11, 6);
  AppendFixed(out, velocity_km_s.z, 11, 6);
  AppendEclipseColumn(out, eclipsed);
}

void AppendLlaRecord(std::string& out, shared::JulianDate t, const GeodeticSet& point,
                     bool eclipsed) {
  AppendTimeStamp(out, t);
  // Only the magnitude is written, as the letter after it carries the sign; the equator counts as
  // north.
  AppendAngle(out, shared::Degrees(std::fabs(point.latitude_rad)), 5, AngleStyle::kDegrees);
  out += point.latitude_rad >= 0 ? " N" : " S";
  double longitude = point.east_longitude_rad;  // 0 to 2 pi, shown in -180..180
  // 200 degrees east becomes -160 and is written as 160 W; exactly 180 stays E.
  if (longitude > shared::kPi) longitude -= shared::kTwoPi;
  AppendAngle(out, shared::Degrees(std::fabs(longitude)), 6, AngleStyle::kDegrees);
  out += longitude >= 0 ? " E" : " W";
  AppendFixed(out, point.altitude_km, 11, 3);
  AppendEclipseColumn(out, eclipsed);
}

void AppendLookRecord(std::string& out, shared::JulianDate t, const LookSet& look,
                      std::string_view site_name) {
  AppendTimeStamp(out, t);
  AppendSite(out, site_name);
  AppendFixed(out, shared::Degrees(look.azimuth_rad), 10, 4);
  AppendFixed(out, shared::Degrees(look.elevation_rad), 9, 4);
  AppendFixed(out, look.range_km, 11, 3);
  AppendFixed(out, look.range_rate_km_s, 11, 6);
}

void AppendRaDecRecord(std::string& out, shared::JulianDate t, const RaDecSet& radec,
                       std::string_view site_name) {
  AppendTimeStamp(out, t);
  AppendSite(out, site_name);
  // 15 degrees make one hour: 187.5 degrees is 12.5, written 12h30m00s.
  AppendAngle(out, shared::Degrees(radec.right_ascension_rad) / 15, 4, AngleStyle::kHours);
  AppendAngle(out, shared::Degrees(radec.declination_rad), 5, AngleStyle::kDegrees);
}

void WriteEciRecord(platform::TextWriter& file, RecordWriter& w, shared::JulianDate t,
                    const shared::Vector& position_km, const shared::Vector& velocity_km_s,
                    bool eclipsed) {
  w.line.clear();
  AppendEciRecord(w.line, t, position_km, velocity_km_s, eclipsed);
  file.WriteLine(w.line);
}

void WriteLlaRecord(platform::TextWriter& file, RecordWriter& w, shared::JulianDate t,
                    const GeodeticSet& point, bool eclipsed) {
  w.line.clear();
  AppendLlaRecord(w.line, t, point, eclipsed);
  file.WriteLine(w.line);
}

void WriteLookRecord(platform::TextWriter& file, RecordWriter& w, shared::JulianDate t,
                     const LookSet& look, std::string_view site_name, bool visible) {
  w.line.clear();
  // A hidden step is not formatted; the line stays empty and WritePassRow needs only the flag.
  if (visible) AppendLookRecord(w.line, t, look, site_name);
  WritePassRow(file, w.LookPassOpen, visible, w.line);
}

void WriteRaDecRecord(platform::TextWriter& file, RecordWriter& w, shared::JulianDate t,
                      const RaDecSet& radec, std::string_view site_name, bool visible) {
  w.line.clear();
  if (visible) AppendRaDecRecord(w.line, t, radec, site_name);
  // RA/Dec has its own flag, so a RecordWriter used for both outputs does not mix up their passes.
  WritePassRow(file, w.RaDecPassOpen, visible, w.line);
}

// A pass still up at the last step has no hidden step after it to end it. Clearing the flag makes
// a second call write nothing.
void EndPass(platform::TextWriter& file, bool& pass_open) {
  if (pass_open) file.WriteLine();
  pass_open = false;
}

}  // namespace orbwatch
