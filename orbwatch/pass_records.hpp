// The pass summary's line: one pass in fixed columns (1-based; w:d fixed point), CP437, CR LF.
//
//     1- 21  rise (AOS), the time stamp of the other records
//    22- 26  site, its first 3 characters right-aligned
//    27- 32  azimuth at AOS, degrees, 6:1
//    33- 34  blanks
//    35- 55  culmination (TCA), time stamp
//    56- 61  azimuth at TCA, 6:1
//    62- 67  elevation at TCA, degrees (refracted), 6:1
//    68- 77  range at TCA, km, 10:1
//    78- 79  blanks
//    80-100  set (LOS), time stamp
//   101-106  azimuth at LOS, 6:1
//   107-116  duration LOS - AOS, "  HH:MM:SS"
//   117-126  visible time, "  HH:MM:SS"
//   127      "<" the rise is the start time, ">" the set is the stop time, "*" both, else blank
//
// The times are those of the pass rounded to the nearest second, the duration the difference of
// the rounded rise and set; the angles and the range are those of the instants themselves. A
// duration of 100 hours or more takes the blanks before it (" 168:00:00"); from 10000 hours the
// line widens, as a number too long for its field does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orbwatch/pass_search.hpp"

namespace orbwatch {

// A pass's times as its line shows them: whole seconds after the window's start.
struct PassSeconds {
  int64_t rise = 0, culmination = 0, set = 0;
  int64_t duration = 0;  // set - rise
  int64_t visible = 0;   // the visible time rounded, at most the duration
};

PassSeconds WholeSeconds(const Pass& pass, double visible_s);

// Hours (at least two digits), minutes and seconds right-aligned in 10 columns.
void AppendDuration(std::string& out, int64_t seconds);

void AppendPassRecord(std::string& out, const PassWindow& window, const Pass& pass,
                      double visible_s, std::string_view site_name);

}  // namespace orbwatch
