/*
 * Converts the text fields of two element lines to radians, minutes and earth radii, and then
 * decides whether the set needs the deep-space model. That choice rests on the recovered mean
 * motion, not the published one, so the recovery is worked through here before any driver state
 * exists. Values outside the models' domain are stored as read, without a fault being reported.
 */
#include "models/model_elements.hpp"

#include <algorithm>
#include <cmath>

#include "models/sgp4_constants.hpp"
#include "shared/element_set.hpp"
#include "shared/time_constants.hpp"

namespace models {

using shared::FieldInt;
using shared::FieldReal;
using namespace wgs72;
namespace columns = shared::columns;
using shared::kMinutesPerDay;

void ReadModelElements(std::string_view line1, std::string_view line2,
                       const shared::MessageHook& hook, ModelElements& elements) {
  ModelElements& m = elements;
  m.sat_number_text = std::string(shared::SatelliteNumber(line1));
  m.epoch_yyddd = shared::EpochValue(line1);
  m.epoch_jd = shared::JulianDateOfEpoch(m.epoch_yyddd);
  const double ndot_rev_day2 = FieldReal(line1, columns::kMeanMotionDot);
  const double nddot_mantissa = FieldReal(line1, columns::kMeanMotionDdot) * 1e-5;
  const int nddot_exponent = FieldInt(line1, columns::kMeanMotionDdotPower);
  // The field holds five digits with the decimal point implied before them: 12345 with a power of
  // -3 becomes 0.12345e-3, or 1.2345e-4.
  const double bstar_mantissa = FieldReal(line1, columns::kBstar) * 1e-5;
  const int bstar_exponent = FieldInt(line1, columns::kBstarPower);
  // The field holds 0..999 or, in a damaged set, a small negative number: keep the text 3 digits.
  m.element_number_text =
      shared::ThreeDigits(std::clamp<int>(shared::ElementSetNumberValue(line1), 0, 999));

  const double inclination_deg = FieldReal(line2, columns::kInclination);
  const double node_deg = FieldReal(line2, columns::kAscendingNode);
  m.eccentricity = FieldReal(line2, columns::kEccentricity) * 1e-7;
  const double perigee_deg = FieldReal(line2, columns::kArgumentOfPerigee);
  const double anomaly_deg = FieldReal(line2, columns::kMeanAnomaly);
  const double n_rev_day = FieldReal(line2, columns::kMeanMotion);

  const double nddot_rev_day3 = nddot_mantissa * shared::Power(10, nddot_exponent, hook);
  m.bstar_per_er = bstar_mantissa * shared::Power(10, bstar_exponent, hook) / AE;

  m.inclination_rad = shared::Radians(inclination_deg);
  m.ascending_node_rad = shared::Radians(node_deg);
  m.argument_of_perigee_rad = shared::Radians(perigee_deg);
  m.mean_anomaly_rad = shared::Radians(anomaly_deg);

  // For example, 15.5 revolutions per day become about 0.06763 rad/min.
  m.mean_motion_rad_min = n_rev_day * shared::kTwoPi / kMinutesPerDay;
  m.mean_motion_dot_rad_min2 = ndot_rev_day2 * shared::kTwoPi / (kMinutesPerDay * kMinutesPerDay);
  m.mean_motion_ddot_rad_min3 =
      nddot_rev_day3 * shared::kTwoPi / (kMinutesPerDay * kMinutesPerDay * kMinutesPerDay);

  // IsDeepSpace divides by the mean motion and by a power of 1 - EO^2, so it is called only when
  // both are positive. Otherwise, NaN included, deep_space is false.
  const bool can_choose = m.mean_motion_rad_min > 0 && m.eccentricity >= 0 && m.eccentricity < 1;
  m.deep_space =
      can_choose && IsDeepSpace(m.mean_motion_rad_min, m.eccentricity, m.inclination_rad, hook);
}

bool IsDeepSpace(double XNO, double EO, double XINCL, const shared::MessageHook& hook) {
  const double A1 = shared::Power(XKE / XNO, 2.0 / 3.0, hook);
  const double COSIO = std::cos(XINCL);
  // The part common to DEL1 and DELO, which differ only in the axis they divide by. The steps
  // match RecoverMeanMotion in the driver and must stay in line with it, or the model chosen may
  // not suit the XNODP it then works with.
  const double TEMP = CK2_X1_5 * (3 * COSIO * COSIO - 1) / shared::Power(1 - EO * EO, 1.5, hook);
  const double DEL1 = TEMP / (A1 * A1);
  const double AO = A1 * (1 - DEL1 * (1.0 / 3.0 + DEL1 * (1 + 134.0 / 81.0 * DEL1)));
  const double DELO = TEMP / (AO * AO);
  const double XNODP = XNO / (1 + DELO);
  // At a published 6.4 revolutions per day, exactly 225 minutes, an equatorial orbit has DELO
  // above zero, hence a longer period, and counts as deep space; a polar one has DELO below zero
  // and does not.
  return shared::kTwoPi / XNODP >= kDeepSpacePeriod_min;
}

}  // namespace models
