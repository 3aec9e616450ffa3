// The earth gravity constant of the models is the one the report's formula gives in double
// precision.
#include <gtest/gtest.h>

#include <cmath>

#include "models/sgp4_constants.hpp"
#include "models/sgp_constants.hpp"

namespace models {
namespace {

TEST(ModelConstants, XkeIsTheSquareRootOfItsFormula) {
  using namespace wgs72;
  EXPECT_EQ(XKE, std::sqrt(3600.0 * GM / (XKMPER * XKMPER * XKMPER)));
  // The viewer's SGP computes it as sqrt(GM x 3600 / a^3).
  EXPECT_EQ(sgp::XKE,
            std::sqrt(sgp::kGM_km3_s2 * 3600 /
                      (sgp::kEarthRadius_km * sgp::kEarthRadius_km * sgp::kEarthRadius_km)));
}

}  // namespace
}  // namespace models
