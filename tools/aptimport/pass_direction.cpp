/*
 * Works out which way a satellite was heading when a picture was taken. The header's time and
 * satellite number pick an element set, which sets up a registration; through it, line numbers
 * become minutes and minutes become sub-satellite latitudes. The latitude trend at the middle line
 * gives the direction, and comparing both ends with the middle shows a turn.
 */
#include "tools/aptimport/pass_direction.hpp"

#include "apttess3/constants.hpp"
#include "apttess3/element_archive.hpp"
#include "apttess3/pass_time.hpp"
#include "apttess3/registration.hpp"
#include "apttess3/scan_geometry.hpp"
#include "platform/files.hpp"
#include "shared/element_set.hpp"
#include "shared/time_constants.hpp"
#include "tools/aptimport/failure.hpp"

namespace aptimport {
namespace {

// Half the interval over which the latitude rate is taken: a few lines either side.
constexpr double kHalfStep_min = 0.05;

// The time of file line L at the middle of the scan, as the viewer's registration has it.
double LineTime_min(const apttess3::Registration& reg, double L) {
  using namespace apttess3;
  return ScanAngleAndTime(LineToScan(L), PixelToSample(kMiddlePixel), reg.t0_min).T_min;
}

// Propagate overwrites the satellite state in `reg`, so the latitude is read out before the next
// call.
double SubLatitude_rad(apttess3::Registration& reg, double t_min) {
  apttess3::Propagate(reg, t_min);
  return reg.sat.sub.lat_rad;
}

}  // namespace

PassFromSet PassFromElements(const std::string& elements_path, const apttess3::ImageHeader& header,
                             int line_count) {
  bool corrected = false;
  const apttess3::PassTime pass_time = apttess3::PassTimeFromHeader(header, corrected);
  const shared::JulianDate day_jd = apttess3::ImageDayJd(pass_time);

  const platform::FileSystem files;
  const apttess3::ChosenSet set =
      apttess3::ChooseElementSet(files, elements_path, header.satellite, day_jd);
  if (set.file_missing || !files.Exists(elements_path)) {
    RefuseInput("cannot read the element sets " + elements_path);
  }
  if (!set.found) {
    RefuseInput(elements_path + " holds no element set of satellite " + header.satellite);
  }

  apttess3::Registration reg;
  const int last_line = line_count > 0 ? line_count - 1 : 0;
  const apttess3::ScreenMapping mapping =
      apttess3::SetUpScreenMapping(0, 0, false, apttess3::kImageColumns - 1, last_line);
  apttess3::SetUpOrbitFromSet(reg, set.line1, set.line2, day_jd, apttess3::TimeOfDay_min(pass_time),
                              mapping);
  if (!reg.ready) {
    RefuseInput("the element set of " + header.satellite + " in " + elements_path +
                " cannot be used (" + reg.why_not + ")");
  }

  const double middle = LineTime_min(reg, last_line / 2.0);
  // Only the sign of this difference is used, so it is not divided by the time step.
  const double rate =
      SubLatitude_rad(reg, middle + kHalfStep_min) - SubLatitude_rad(reg, middle - kHalfStep_min);
  const double first = SubLatitude_rad(reg, LineTime_min(reg, 0));
  const double centre = SubLatitude_rad(reg, middle);
  const double last = SubLatitude_rad(reg, LineTime_min(reg, last_line));

  PassFromSet out;
  out.pass = rate >= 0 ? Pass::kAscending : Pass::kDescending;
  out.epoch = shared::EpochValue(set.line1);
  // Positive when the set is later than the picture; `middle` is in minutes, hence the division.
  out.distance_days = reg.elements.epoch_jd - (day_jd + middle / shared::kMinutesPerDay);
  // The product is negative when the two halves move opposite ways: latitudes 0.5, 0.6, 0.55 give
  // 0.1 x -0.05, so true.
  out.turns_in_picture = (centre - first) * (last - centre) < 0;
  return out;
}

}  // namespace aptimport
