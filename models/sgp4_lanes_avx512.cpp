// SGP4 eight times at once, compiled for AVX-512 (without fused multiply-add).
#include "models/sgp4_lanes.hpp"
#include "models/sgp4_lanes_entry.hpp"

namespace models {

void Sgp4EightLanesAvx512(const DriverState& d, const Sgp4Terms& t, const double* tsince_min,
                          ModelVectors* out, bool* odd_lanes) {
  lanes::Sgp4<8>(d, t, tsince_min, out, odd_lanes);
}

void PeriodicsEightLanesAvx512(const DriverState& d, const SecularElements* s, ModelVectors* out,
                               bool* odd_lanes) {
  lanes::Periodics<8>(d, s, out, odd_lanes);
}

}  // namespace models
