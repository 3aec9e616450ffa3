// SGP4 four times at once, compiled for AVX2 (without fused multiply-add).
#include "models/sgp4_lanes.hpp"
#include "models/sgp4_lanes_entry.hpp"

namespace models {

void Sgp4FourLanesAvx2(const DriverState& d, const Sgp4Terms& t, const double* tsince_min,
                       ModelVectors* out, bool* odd_lanes) {
  lanes::Sgp4<4>(d, t, tsince_min, out, odd_lanes);
}

void PeriodicsFourLanesAvx2(const DriverState& d, const SecularElements* s, ModelVectors* out,
                            bool* odd_lanes) {
  lanes::Periodics<4>(d, s, out, odd_lanes);
}

}  // namespace models
