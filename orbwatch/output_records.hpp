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
#include "platform/files.hpp"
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

void AppendTimeStamp(std::string& out, shared::JulianDate t);

void AppendEciRecord(std::string& out, shared::JulianDate t, const shared::Vector& position_km,
                     const shared::Vector& velocity_km_s, bool eclipsed);
void AppendLlaRecord(std::string& out, shared::JulianDate t, const GeodeticSet& point,
                     bool eclipsed);
void AppendLookRecord(std::string& out, shared::JulianDate t, const LookSet& look,
                      std::string_view site_name);
void AppendRaDecRecord(std::string& out, shared::JulianDate t, const RaDecSet& radec,
                       std::string_view site_name);

// The writers' state: whether the last step handed to the look-angle (RA/Dec) writer was written,
// that is, whether a pass is open.
struct RecordWriter {
  bool LookPassOpen = false;
  bool RaDecPassOpen = false;
  std::string line;  // the line being built, kept to spare an allocation a step
};

void WriteEciRecord(platform::TextWriter& file, RecordWriter& w, shared::JulianDate t,
                    const shared::Vector& position_km, const shared::Vector& velocity_km_s,
                    bool eclipsed);
void WriteLlaRecord(platform::TextWriter& file, RecordWriter& w, shared::JulianDate t,
                    const GeodeticSet& point, bool eclipsed);
// A row when the step is visible; otherwise an empty line when a pass was open.
void WriteLookRecord(platform::TextWriter& file, RecordWriter& w, shared::JulianDate t,
                     const LookSet& look, std::string_view site_name, bool visible);
void WriteRaDecRecord(platform::TextWriter& file, RecordWriter& w, shared::JulianDate t,
                      const RaDecSet& radec, std::string_view site_name, bool visible);

// After a satellite's last step (for one site): ends a pass still open with one empty line and
// closes it, so that every pass in a file is followed by exactly one empty line and the next
// file or site block starts without a separator.
void EndPass(platform::TextWriter& file, bool& pass_open);

}  // namespace orbwatch
