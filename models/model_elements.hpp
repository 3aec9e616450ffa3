// The mean elements of one prepared satellite in the orbit models' units (radians, minutes, earth
// radii), as read from a two-line element set. Shared by the tracker and the image viewer. The
// comments give the report's names, which the model routines use for these quantities.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shared/calendar.hpp"
#include "shared/numerics.hpp"

namespace models {

struct ModelElements {
  std::string sat_number_text;      // columns 3-7 of line 1, unchanged (blanks kept)
  std::string element_number_text;  // element set number, three digits with leading zeros
  double epoch_yyddd = 0;           // the epoch as written, YYDDD.DDDDDDDD
  shared::JulianDate epoch_jd = 0;
  double mean_motion_dot_rad_min2 = 0;   // XNDT2O (first derivative / 2 as published)
  double mean_motion_ddot_rad_min3 = 0;  // XNDD6O (second derivative / 6 as published)
  double bstar_per_er = 0;               // BSTAR, per earth radius
  double inclination_rad = 0;            // XINCL
  double ascending_node_rad = 0;         // XNODEO, right ascension of the ascending node
  double eccentricity = 0;               // EO
  double argument_of_perigee_rad = 0;    // OMEGAO
  double mean_anomaly_rad = 0;           // XMO
  double mean_motion_rad_min = 0;        // XNO
  int16_t deep_space = 0;                // 1: period of 225 minutes or more, SDP4; 0: SGP4
  int16_t model_reset = 0;               // IFLAG: 1 makes the next model call initialise
};

// Reads line 1 and line 2 of a set into `elements` (fixed columns, blanks as zeros, unreadable
// fields as 0) and makes the deep-space choice. `model_reset` is left as it was.
// Powers of ten go through shared::Power, whose message goes to `hook`.
void ReadModelElements(std::string_view line1, std::string_view line2,
                       const shared::MessageHook& hook, ModelElements& elements);

// The deep-space choice on the period of the recovered (Brouwer) mean motion XNODP:
// true when 2 pi / XNODP is 225 minutes or more. Needs XNO > 0 and 0 <= EO < 1.
bool IsDeepSpace(double XNO, double EO, double XINCL, const shared::MessageHook& hook);

}  // namespace models
