#include "orbwatch/output_records.hpp"

#include <cmath>
#include <cstring>

#include "orbwatch/number_format.hpp"

namespace orbwatch {

namespace {

constexpr char kDegreeSign = '\xF8';        // CP437
constexpr double kHalfSecond = 1.0 / 7200;  // of a degree (or an hour)
constexpr int kSiteColumns = 5;
constexpr size_t kSiteCharacters = 3;
constexpr std::string_view kLineEnd = "\r\n";

// The whole degrees (hours), minutes and seconds of an angle in whole seconds.
struct Sexagesimal {
  int sigma, d, m, s;
};

Sexagesimal SplitAngle(double value) {
  const int sigma = shared::Sign(value);
  const double x = shared::Modulus(std::fabs(value) + kHalfSecond, 360);
  const double whole = std::trunc(x);
  const double minutes = (x - whole) * 60;
  const int m = static_cast<int>(minutes);
  return {sigma, static_cast<int>(whole), m, static_cast<int>((minutes - m) * 60)};
}

// AppendAngle at p for a width of kMaxFastWidth or fewer columns; returns the end.
char* PutAngle(char* p, double value, int width, AngleStyle style) {
  if (!std::isfinite(value)) {
    const int count = (width > 1 ? width : 1) + 7;
    std::memset(p, '?', static_cast<size_t>(count));
    return p + count;
  }
  const Sexagesimal a = SplitAngle(value);
  if (a.sigma < 0 && a.d == 0 && (a.m != 0 || a.s != 0)) {
    for (int k = 2; k < width; ++k) *p++ = ' ';
    *p++ = '-';
    *p++ = '0';
  } else {
    p = PutInteger(p, static_cast<int64_t>(a.sigma) * a.d, width);
  }
  const bool degrees = style == AngleStyle::kDegrees;
  *p++ = degrees ? kDegreeSign : 'h';
  p = PutTwoDigits(p, a.m);
  *p++ = degrees ? '\'' : 'm';
  p = PutTwoDigits(p, a.s);
  *p++ = degrees ? '"' : 's';
  return p;
}

// A record built in a buffer with the fast number writers; `ok` turns false when a value needs
// the exact way (or the text would not fit), and the record is then built again by StringLine.
class FastLine {
 public:
  void Text(std::string_view text) {
    if (!ok_ || text.size() > Room()) {
      ok_ = false;
      return;
    }
    std::memcpy(p_, text.data(), text.size());
    p_ += text.size();
  }
  void Fixed(double x, int width, int decimals) {
    if (!Fits(width)) return;
    if (char* end = PutFixed(p_, x, width, decimals)) {
      p_ = end;
    } else {
      ok_ = false;
    }
  }
  void Angle(double value, int width, AngleStyle style) {
    if (Fits(width)) p_ = PutAngle(p_, value, width, style);
  }
  bool ok() const { return ok_; }
  std::string_view text() const { return {text_, static_cast<size_t>(p_ - text_)}; }

 private:
  size_t Room() const { return static_cast<size_t>(text_ + sizeof text_ - p_); }
  bool Fits(int width) {
    if (width > kMaxFastWidth || Room() < kFastRoom) ok_ = false;
    return ok_;
  }
  char text_[256];
  char* p_ = text_;
  bool ok_ = true;
};

class StringLine {
 public:
  explicit StringLine(std::string& out) : out_(out) {}
  void Text(std::string_view text) { out_.append(text); }
  void Fixed(double x, int width, int decimals) { AppendFixed(out_, x, width, decimals); }
  void Angle(double value, int width, AngleStyle style) { AppendAngle(out_, value, width, style); }

 private:
  std::string& out_;
};

// Appends the record that `layout` writes (on a Line of either kind), and a line end.
template <typename Layout>
void AppendLine(std::string& out, bool line_end, const Layout& layout) {
  FastLine fast;
  layout(fast);
  if (line_end) fast.Text(kLineEnd);
  if (fast.ok()) {
    out.append(fast.text());
    return;
  }
  StringLine slow(out);
  layout(slow);
  if (line_end) out.append(kLineEnd);
}

template <typename Line>
void EclipseColumn(Line& l, bool eclipsed) {
  l.Text(eclipsed ? " ECL" : "    ");
}

template <typename Line>
void Site(Line& l, std::string_view site_name) {
  const std::string_view shown = site_name.substr(0, kSiteCharacters);
  l.Text(std::string_view("     ").substr(0, kSiteColumns - shown.size()));
  l.Text(shown);
}

template <typename Line>
void EciLayout(Line& l, std::string_view stamp, const shared::Vector& position_km,
               const shared::Vector& velocity_km_s, bool eclipsed) {
  l.Text(stamp);
  l.Fixed(position_km.x, 11, 3);
  l.Fixed(position_km.y, 11, 3);
  l.Fixed(position_km.z, 11, 3);
  l.Fixed(velocity_km_s.x, 11, 6);
  l.Fixed(velocity_km_s.y, 11, 6);
  l.Fixed(velocity_km_s.z, 11, 6);
  EclipseColumn(l, eclipsed);
}

template <typename Line>
void LlaLayout(Line& l, std::string_view stamp, const GeodeticSet& point, bool eclipsed) {
  l.Text(stamp);
  l.Angle(shared::Degrees(std::fabs(point.latitude_rad)), 5, AngleStyle::kDegrees);
  l.Text(point.latitude_rad >= 0 ? " N" : " S");
  double longitude = point.east_longitude_rad;  // 0 to 2 pi, shown in -180..180
  if (longitude > shared::kPi) longitude -= shared::kTwoPi;
  l.Angle(shared::Degrees(std::fabs(longitude)), 6, AngleStyle::kDegrees);
  l.Text(longitude >= 0 ? " E" : " W");
  l.Fixed(point.altitude_km, 11, 3);
  EclipseColumn(l, eclipsed);
}

template <typename Line>
void LookLayout(Line& l, std::string_view stamp, const LookSet& look, std::string_view site_name) {
  l.Text(stamp);
  Site(l, site_name);
  l.Fixed(shared::Degrees(look.azimuth_rad), 10, 4);
  l.Fixed(shared::Degrees(look.elevation_rad), 9, 4);
  l.Fixed(look.range_km, 11, 3);
  l.Fixed(look.range_rate_km_s, 11, 6);
}

template <typename Line>
void RaDecLayout(Line& l, std::string_view stamp, const RaDecSet& radec,
                 std::string_view site_name) {
  l.Text(stamp);
  Site(l, site_name);
  l.Angle(shared::Degrees(radec.right_ascension_rad) / 15, 4, AngleStyle::kHours);
  l.Angle(shared::Degrees(radec.declination_rad), 5, AngleStyle::kDegrees);
}

// The pass rule: a row for a visible step, an empty line for the first invisible one after it.
// `row` appends the row with its line end.
template <typename Row>
void WritePassRow(std::string& text, bool& pass_open, bool visible, const Row& row) {
  if (!visible) {
    if (pass_open) text.append(kLineEnd);
    pass_open = false;
    return;
  }
  pass_open = true;
  row();
}

std::string StampOf(shared::JulianDate t) {
  std::string stamp;
  AppendTimeStamp(stamp, t);
  return stamp;
}

}  // namespace

void AppendAngle(std::string& out, double value, int width, AngleStyle style) {
  if (width > kMaxFastWidth) {
    if (!std::isfinite(value)) {
      out.append(static_cast<size_t>(width) + 7, '?');
      return;
    }
    out.append(static_cast<size_t>(width - kMaxFastWidth), ' ');
    width = kMaxFastWidth;
  }
  char text[kFastRoom + 8];
  const char* end = PutAngle(text, value, width, style);
  out.append(text, static_cast<size_t>(end - text));
}

void AppendTimeStamp(std::string& out, shared::JulianDate t) {
  out += shared::DateText(t);
  out += "  ";
  out += shared::TimeText(t, true, 0);
}

void AppendEciRecord(std::string& out, std::string_view stamp, const shared::Vector& position_km,
                     const shared::Vector& velocity_km_s, bool eclipsed) {
  AppendLine(out, false,
             [&](auto& l) { EciLayout(l, stamp, position_km, velocity_km_s, eclipsed); });
}

void AppendLlaRecord(std::string& out, std::string_view stamp, const GeodeticSet& point,
                     bool eclipsed) {
  AppendLine(out, false, [&](auto& l) { LlaLayout(l, stamp, point, eclipsed); });
}

void AppendLookRecord(std::string& out, std::string_view stamp, const LookSet& look,
                      std::string_view site_name) {
  AppendLine(out, false, [&](auto& l) { LookLayout(l, stamp, look, site_name); });
}

void AppendRaDecRecord(std::string& out, std::string_view stamp, const RaDecSet& radec,
                       std::string_view site_name) {
  AppendLine(out, false, [&](auto& l) { RaDecLayout(l, stamp, radec, site_name); });
}

void AppendEciRecord(std::string& out, shared::JulianDate t, const shared::Vector& position_km,
                     const shared::Vector& velocity_km_s, bool eclipsed) {
  AppendEciRecord(out, StampOf(t), position_km, velocity_km_s, eclipsed);
}

void AppendLlaRecord(std::string& out, shared::JulianDate t, const GeodeticSet& point,
                     bool eclipsed) {
  AppendLlaRecord(out, StampOf(t), point, eclipsed);
}

void AppendLookRecord(std::string& out, shared::JulianDate t, const LookSet& look,
                      std::string_view site_name) {
  AppendLookRecord(out, StampOf(t), look, site_name);
}

void AppendRaDecRecord(std::string& out, shared::JulianDate t, const RaDecSet& radec,
                       std::string_view site_name) {
  AppendRaDecRecord(out, StampOf(t), radec, site_name);
}

void WriteEciRecord(std::string& text, std::string_view stamp, const shared::Vector& position_km,
                    const shared::Vector& velocity_km_s, bool eclipsed) {
  AppendLine(text, true,
             [&](auto& l) { EciLayout(l, stamp, position_km, velocity_km_s, eclipsed); });
}

void WriteLlaRecord(std::string& text, std::string_view stamp, const GeodeticSet& point,
                    bool eclipsed) {
  AppendLine(text, true, [&](auto& l) { LlaLayout(l, stamp, point, eclipsed); });
}

bool WriteLlaRecordWithin(std::string& text, std::string_view stamp, const GeodeticSet& point,
                          const GeodeticBounds& bounds, bool eclipsed) {
  // The latitude's text changes where its sign does and, half a second added, at whole seconds
  // (minutes and degrees turn there too); the rounding of the writer's own steps is far below
  // a millionth of a second.
  if (!(std::fabs(point.latitude_rad) > bounds.latitude_rad)) return false;
  const double seconds = (shared::Degrees(std::fabs(point.latitude_rad)) + kHalfSecond) * 3600;
  const double seconds_margin = shared::Degrees(bounds.latitude_rad) * 3600 + 1e-6;
  const double into_second = seconds - std::floor(seconds);
  if (!(into_second > seconds_margin && into_second < 1 - seconds_margin)) return false;
  // The altitude's, at its sign and half a metre away from whole metres.
  if (!(std::fabs(point.altitude_km) > bounds.altitude_km)) return false;
  const double metres = point.altitude_km * 1000;
  const double metres_margin = bounds.altitude_km * 1000 + 1e-6;
  if (!(std::fabs(metres - std::floor(metres) - 0.5) > metres_margin)) return false;
  WriteLlaRecord(text, stamp, point, eclipsed);
  return true;
}

void WriteLookRecord(std::string& text, RecordWriter& w, std::string_view stamp,
                     const LookSet& look, std::string_view site_name, bool visible) {
  WritePassRow(text, w.LookPassOpen, visible, [&] {
    AppendLine(text, true, [&](auto& l) { LookLayout(l, stamp, look, site_name); });
  });
}

void WriteRaDecRecord(std::string& text, RecordWriter& w, std::string_view stamp,
                      const RaDecSet& radec, std::string_view site_name, bool visible) {
  WritePassRow(text, w.RaDecPassOpen, visible, [&] {
    AppendLine(text, true, [&](auto& l) { RaDecLayout(l, stamp, radec, site_name); });
  });
}

void EndPass(std::string& text, bool& pass_open) {
  if (pass_open) text.append(kLineEnd);
  pass_open = false;
}

}  // namespace orbwatch
