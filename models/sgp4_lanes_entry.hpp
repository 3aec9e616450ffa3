// The entries to SGP4 (and SDP4's last part) on vector lanes (sgp4_lanes.hpp), one per instruction
// set, each compiled for its set: call one only on a machine that has the set (satellite.cpp asks).
// Lanes set in `odd_lanes` are left to Sgp4. Internal to the models.
#pragma once

#include "models/model_driver.hpp"
#include "models/sgp4.hpp"

namespace models {

void Sgp4FourLanesAvx2(const DriverState& d, const Sgp4Terms& t, const double* tsince_min,
                       ModelVectors* out, bool* odd_lanes);
void Sgp4EightLanesAvx512(const DriverState& d, const Sgp4Terms& t, const double* tsince_min,
                          ModelVectors* out, bool* odd_lanes);

// PeriodicsAndOrientation at four or eight elements at once (SDP4's last part); lanes set in
// `odd_lanes` are left to PeriodicsAndOrientation.
void PeriodicsFourLanesAvx2(const DriverState& d, const SecularElements* s, ModelVectors* out,
                            bool* odd_lanes);
void PeriodicsEightLanesAvx512(const DriverState& d, const SecularElements* s, ModelVectors* out,
                               bool* odd_lanes);

}  // namespace models
