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
using shared::kMinutesPerDay;

void ReadModelElements(std::string_view line1, std::string_view line2,
                       const shared::MessageHook& hook, ModelElements& elements) {
  ModelElements& m = elements;
  m.SatNumberText = std::string(shared::Field(line1, 3, 5));
  m.EpochValue = FieldReal(line1, 19, 14);
  m.EpochJd = shared::JulianDateOfEpoch(m.EpochValue);
  const double ndot_rev_day2 = FieldReal(line1, 34, 10);
  const double nddot_mantissa = FieldReal(line1, 45, 6) * 1e-5;
  const int nddot_exponent = FieldInt(line1, 51, 2);
  const double bstar_mantissa = FieldReal(line1, 54, 6) * 1e-5;
  const int bstar_exponent = FieldInt(line1, 60, 2);
  // The field holds 0..999 or, in a damaged set, a small negative number: keep the text 3 digits.
  m.ElementNumberText = shared::ThreeDigits(std::clamp<int>(FieldInt(line1, 66, 3), 0, 999));

  const double inclination_deg = FieldReal(line2, 9, 8);
  const double node_deg = FieldReal(line2, 18, 8);
  m.Eccentricity = FieldReal(line2, 27, 7) * 1e-7;
  const double perigee_deg = FieldReal(line2, 35, 8);
  const double anomaly_deg = FieldReal(line2, 44, 8);
  const double n_rev_day = FieldReal(line2, 53, 11);

  const double nddot_rev_day3 = nddot_mantissa * shared::Power(10, nddot_exponent, hook);
  m.Bstar = bstar_mantissa * shared::Power(10, bstar_exponent, hook) / AE;

  m.Inclination = shared::Radians(inclination_deg);
  m.AscendingNode = shared::Radians(node_deg);
  m.ArgumentOfPerigee = shared::Radians(perigee_deg);
  m.MeanAnomaly = shared::Radians(anomaly_deg);

  m.MeanMotion = n_rev_day * shared::kTwoPi / kMinutesPerDay;
  m.MeanMotionDot = ndot_rev_day2 * shared::kTwoPi / (kMinutesPerDay * kMinutesPerDay);
  m.MeanMotionDdot =
      nddot_rev_day3 * shared::kTwoPi / (kMinutesPerDay * kMinutesPerDay * kMinutesPerDay);

  const bool can_choose = m.MeanMotion > 0 && m.Eccentricity >= 0 && m.Eccentricity < 1;
  m.DeepSpace = can_choose && IsDeepSpace(m.MeanMotion, m.Eccentricity, m.Inclination, hook);
}

bool IsDeepSpace(double XNO, double EO, double XINCL, const shared::MessageHook& hook) {
  const double A1 = shared::Power(XKE / XNO, 2.0 / 3.0, hook);
  const double COSIO = std::cos(XINCL);
  const double TEMP = CK2_X1_5 * (3 * COSIO * COSIO - 1) / shared::Power(1 - EO * EO, 1.5, hook);
  const double DEL1 = TEMP / (A1 * A1);
  const double AO = A1 * (1 - DEL1 * (1.0 / 3.0 + DEL1 * (1 + 134.0 / 81.0 * DEL1)));
  const double DELO = TEMP / (AO * AO);
  const double XNODP = XNO / (1 + DELO);
  return shared::kTwoPi / XNODP >= kDeepSpacePeriodMin;
}

}  // namespace models
