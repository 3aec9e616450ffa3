// The pass direction of a picture from its satellite's orbit: the element set nearest to the
// picture's day (chosen as the viewer chooses it, from a file of two- or three-line sets or a
// per-satellite archive), propagated with the viewer's SGP model to the middle line of the
// picture; ascending when the sub-satellite latitude grows there, descending when it falls.
#pragma once

#include <string>

#include "apttess3/image_file.hpp"
#include "tools/aptimport/header.hpp"

namespace aptimport {

struct PassFromSet {
  Pass pass = Pass::kUnknown;
  double epoch = 0;               // the set's epoch, YYDDD.DDDDDDDD
  double distance_days = 0;       // epoch minus the time of the picture's middle line
  bool turns_in_picture = false;  // the track's northernmost or southernmost point lies in it
};

// `header` carries the time of line 0 and the satellite; `line_count` lines follow it. Throws
// platform::ProgramExit (code 1) when the file cannot be read, holds no set of the satellite or
// its set cannot be used.
PassFromSet PassFromElements(const std::string& elements_path, const apttess3::ImageHeader& header,
                             int line_count);

}  // namespace aptimport
