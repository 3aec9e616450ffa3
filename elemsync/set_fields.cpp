#include "elemsync/set_fields.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/console.hpp"
#include "shared/element_set.hpp"

namespace elemsync {

int16_t AgeDays(shared::JulianDate today, std::string_view line1) {
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  const double days = std::nearbyint(today - shared::EpochJulian(line1));
  constexpr double kLow = std::numeric_limits<int16_t>::min();
  constexpr double kHigh = std::numeric_limits<int16_t>::max();
  // Written as a negated test so that NaN, which fails every comparison, is caught before the
  // cast; it counts as age 0.
  if (!(days >= kLow)) return std::isnan(days) ? 0 : std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(std::min(days, kHigh));
}

uint8_t AgeColour(int16_t age_days) {
  namespace colour = platform::colour;
  if (age_days < 0) return colour::kLightBlue;
  if (age_days <= 15) return colour::kLightGreen;
  if (age_days <= 30) return colour::kYellow;
  if (age_days <= 45) return colour::kLightRed;
  return colour::kBrown;
}

Decision Decide(std::string_view local_line1, std::string_view master_line1) {
  const shared::JulianDate E = shared::EpochJulian(local_line1);
  const shared::JulianDate E_new = shared::EpochJulian(master_line1);
  const std::string_view N = shared::ElementSetNumber(local_line1);
  const std::string_view N_new = shared::ElementSetNumber(master_line1);
  // Set numbers are compared as text, where a blank sorts below a digit: " 99" is less than "100".
  if (E_new >= E && N_new > N) return {Action::kWriteUpdated, true};
  if (E_new == E && N_new == N) return {Action::kNoChange, false};
  // A later epoch with a lower set number, such as 5 after 999, lands here with yes as the
  // default; an earlier epoch gets no.
  return {Action::kAskReplace, E_new > E};
}

}  // namespace elemsync
