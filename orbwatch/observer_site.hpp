// Observation-site files (*.OBS): plain text, one site per line.
//
//   columns 1-25   the site's name, padded with blanks to 25 characters
//   columns 26-    latitude (degrees, north positive), longitude (degrees, east positive, any
//                  value: it is reduced to 0..360) and altitude (metres), separated by blanks
//   rest of line   ignored (a remark may follow the altitude)
//
// Names are CP437; a line written in UTF-8 is read in its CP437 form. Lines holding nothing but
// blanks are skipped. Every other line must hold a whole site: a
// name that stops short of column 25, a missing or unreadable number, or a latitude outside
// -90..90 stops the run with I/O error 106 naming the file and the line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orbwatch/observer_geometry.hpp"
#include "platform/files.hpp"

namespace orbwatch {

constexpr size_t kSiteNameColumns = 25;

// What is wrong with a site file: the I/O error code (the file's open error, or 106 for a bad
// line), the line (0 for the open error) and the reason.
struct SiteFileFault {
  int code = 0;
  int line_number = 0;
  std::string what;
};

// Reads every site of the file (DOS path) into `sites`; returns the first fault instead, if any.
// A file with no site in it is a fault too, reported for its line 1.
std::optional<SiteFileFault> TryReadSiteFile(const platform::FileSystem& fs,
                                             std::string_view dos_path,
                                             std::vector<ObserverSite>& sites);

// Reads every site of the file (DOS path). A fault throws platform::ProgramExit with its I/O
// error code and a report naming the file and the line.
std::vector<ObserverSite> ReadSiteFile(const platform::FileSystem& fs, std::string_view dos_path);

// One line of a site file; on success returns an empty text and fills `site`, else returns
// what is wrong with the line ("no latitude", ...).
std::string ParseSiteLine(std::string_view line, ObserverSite& site);

}  // namespace orbwatch
