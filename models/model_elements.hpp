// The mean elements of one prepared satellite in the orbit models' units (radians, minutes, earth
// radii), as read from a two-line element set. Shared by the tracker and the image viewer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shared/calendar.hpp"
#include "shared/numerics.hpp"

namespace models {

struct ModelElements {
  std::string SatNumberText;      // columns 3-7 of line 1, unchanged (blanks kept)
  std::string ElementNumberText;  // element set number, three digits with leading zeros
  double EpochValue = 0;          // YYDDD.DDDDDDDD
  shared::JulianDate EpochJd = 0;
  double MeanMotionDot = 0;      // XNDT2O, rad/min^2 (first derivative / 2 as published)
  double MeanMotionDdot = 0;     // XNDD6O, rad/min^3 (second derivative / 6 as published)
  double Bstar = 0;              // BSTAR, 1/earth radii
  double Inclination = 0;        // XINCL, rad
  double AscendingNode = 0;      // XNODEO, rad
  double Eccentricity = 0;       // EO
  double ArgumentOfPerigee = 0;  // OMEGAO, rad
  double MeanAnomaly = 0;        // XMO, rad
  double MeanMotion = 0;         // XNO, rad/min
  int16_t DeepSpace = 0;         // 1: period of 225 minutes or more, SDP4; 0: SGP4
  int16_t ModelReset = 0;        // IFLAG: 1 makes the next model call initialise
};

// Reads line 1 and line 2 of a set into `elements` (fixed columns, blanks as zeros, unreadable
// fields as 0) and makes the deep-space choice. `ModelReset` is left as it was.
// Powers of ten go through shared::Power, whose message goes to `hook`.
void ReadModelElements(std::string_view line1, std::string_view line2,
                       const shared::MessageHook& hook, ModelElements& elements);

// The deep-space choice on the period of the recovered (Brouwer) mean motion XNODP:
// true when 2 pi / XNODP is 225 minutes or more. Needs XNO > 0 and 0 <= EO < 1.
bool IsDeepSpace(double XNO, double EO, double XINCL, const shared::MessageHook& hook);

}  // namespace models
