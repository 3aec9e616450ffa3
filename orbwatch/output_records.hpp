// The tracker's output records: one line per step in fixed columns, CP437, CR LF.
//
//   ECI   time stamp, position x y z (km, 11:3), velocity x y z (km/s, 11:6), eclipse column
//   LLA   time stamp, latitude and hemisphere, longitude and hemisphere (deg min sec), altitude
//         (km, 11:3), eclipse column
//   look  time stamp, site (3 characters in 5 columns), azimuth (deg, 10:4), elevation (deg,
//         9:4), range (km, 11:3), range rate (km/s, 11:6)
//   RA/Dec  time stamp, site, right ascension (h m s), declination (deg min sec)
//
// w:d is a fixed-point number with d decimals right-aligned in w columns. The time stamp is
// "YYYY Mon DD  HH:MM:SS" (21 columns), the time rounded to the nearest second. Look-angle and
// RA/Dec files hold passes: runs of rows of visible steps, each run ended by one empty line.
#pragma once

#include <string>
#include <string_view>

#include "orbwatch/observer_geometry.hpp"
#include "shared/calendar.hpp"
#include "shared/numerics.hpp"

namespace orbwatch {

enum class AngleStyle { kDegrees, kHours };

// An angle (degrees, or hours in hour style) in whole seconds: the whole degrees (hours) with
// their sign right-aligned in `width` columns, then in degree style the degree sign (CP437 248),
// two digits of minutes, "'", two digits of seconds and '"'; in hour style "h", minutes, "m",
// seconds, "s". Half a second is added before the truncations and the value is reduced modulo
// 360 in both styles (23.99999 hours is written 24h00m00s). A negative value under one whole
// unit shows its minus sign as "-0" unless it is written as all zeros.
void AppendAngle(std::string& out, double value, int width, AngleStyle style);

// "YYYY Mon DD  HH:MM:SS" of t, the time rounded to the nearest second: kTimeStampColumns.
constexpr size_t kTimeStampColumns = 21;
void AppendTimeStamp(std::string& out, shared::JulianDate t);

// The records without their line end. Each takes the time stamp text of its step (a run makes
// it once per step for all satellites) or the step's time.
void AppendEciRecord(std::string& out, std::string_view stamp, const shared::Vector& position_km,
                     const shared::Vector& velocity_km_s, bool eclipsed);
void AppendLlaRecord(std::string& out, std::string_view stamp, const GeodeticSet& point,
                     bool eclipsed);
void AppendLookRecord(std::string& out, std::string_view stamp, const LookSet& look,
                      std::string_view site_name);
void AppendRaDecRecord(std::string& out, std::string_view stamp, const RaDecSet& radec,
                       std::string_view site_name);

void AppendEciRecord(std::string& out, shared::JulianDate t, const shared::Vector& position_km,
                     const shared::Vector& velocity_km_s, bool eclipsed);
void AppendLlaRecord(std::string& out, shared::JulianDate t, const GeodeticSet& point,
                     bool eclipsed);
void AppendLookRecord(std::string& out, shared::JulianDate t, const LookSet& look,
                      std::string_view site_name);
void AppendRaDecRecord(std::string& out, shared::JulianDate t, const RaDecSet& radec,
                       std::string_view site_name);

// The writers' state in one block of a look-angle or RA/Dec file: whether the last step handed to
// the look-angle (RA/Dec) writer was written, that is, whether a pass is open.
struct RecordWriter {
  bool LookPassOpen = false;
  bool RaDecPassOpen = false;
  std::string line;  // a line being built, kept to spare an allocation a line
};

// The writers append whole lines, CR LF ended, to `text`, the text of an output file that its
// writer hands to the file in large blocks.
void WriteEciRecord(std::string& text, std::string_view stamp, const shared::Vector& position_km,
                    const shared::Vector& velocity_km_s, bool eclipsed);
void WriteLlaRecord(std::string& text, std::string_view stamp, const GeodeticSet& point,
                    bool eclipsed);
// The record of a point whose latitude and altitude are known within `bounds` of the exact ones
// (NearGeodeticPosition), written when every point within them gives the same text; otherwise
// nothing is written and the result is false. The longitude is taken as exact.
bool WriteLlaRecordWithin(std::string& text, std::string_view stamp, const GeodeticSet& point,
                          const GeodeticBounds& bounds, bool eclipsed);
// A row when the step is visible; otherwise an empty line when a pass was open.
void WriteLookRecord(std::string& text, RecordWriter& w, std::string_view stamp,
                     const LookSet& look, std::string_view site_name, bool visible);
void WriteRaDecRecord(std::string& text, RecordWriter& w, std::string_view stamp,
                      const RaDecSet& radec, std::string_view site_name, bool visible);

// After a satellite's last step (for one site): ends a pass still open with one empty line and
// closes it, so that every pass in a file is followed by exactly one empty line and the next
// file or site block starts without a separator.
void EndPass(std::string& text, bool& pass_open);

}  // namespace orbwatch
