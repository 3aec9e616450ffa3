// Sky noise, path loss and antenna temperature of one step: the galactic noise of the built-in
// 48 x 18 sky table averaged over the antenna's 3 dB beam and scaled to the working frequency, the
// sidelobe and quiet-sun terms, the extra path loss over the moon's closest distance and the
// noise degradation over the quietest sky.
#pragma once

#include <array>

#include "emeplan/ephemeris.hpp"
#include "emeplan/settings.hpp"

namespace emeplan {

constexpr int kSkyRows = 48;     // 7.5 degrees of right ascension (half an hour) each
constexpr int kSkyColumns = 18;  // 5 degrees of declination each, from -45 to +45
constexpr float kSkyRowDegrees = 7.5f;
constexpr float kSkyColumnDegrees = 5.0f;

// Galactic noise temperatures, kelvins at the table's reference scale (freq_scale 1), indexed
// [row][column]. Row 48 and column 18 hold 0: a beam reaching above +45 degrees counts 0 there.
using SkyNoiseTable = std::array<std::array<float, kSkyColumns + 1>, kSkyRows + 1>;

// The built-in table.
SkyNoiseTable LoadSkyTable();

// The table value of a cell: rows wrap modulo 48, columns outside 0-18 (no data) count 0.
float SkyCell(const SkyNoiseTable& table, int row, int column);

// The table averaged over a beam of az x el degrees (AZ along right ascension, EL along
// declination) centred on (ra, dec), full cells at full weight and edge cells at the fraction of
// them the beam covers. A beam narrower than a cell may weigh edges by more than its own size.
float BeamAverage(const SkyNoiseTable& table, float ra_deg, float dec_deg, float az_beam_deg,
                  float el_beam_deg);

struct NoiseResult {
  float sky_temp_k = 0;            // beam-averaged table value
  float freq_scale = 0;            // 10^5.12 x f^-2.4
  float galactic_temp_k = 0;       // kelvins
  float sidelobe_temp_k = 0;       // kelvins
  float antenna_temp_k = 0;        // TANT, kelvins
  float path_miles = 0;            // earth-moon-earth path over the closest distance
  float dist_db = 0;               // DIST
  float noise_loss_db = 0;         // NL
  float noise_figure_loss_db = 0;  // NFL
  float loss_db = 0;               // LOSS
  float galactic_az_deg = 0;       // NAZ: direction of the galactic centre
  float galactic_el_deg = 0;       // NEL
};

// 10^((51.2 - 24 log f) / 10): 0.8708 at 144 MHz.
float FrequencyScale(float frequency_mhz);

// Noise picked up by the sidelobes from a sky of (unscaled) beam average `sky_temp`, kelvins:
// 0.13 t + 37.7, t the scaled sky with a share that falls from 1 below 300 to 0.4 above 900.
float SidelobeTemperature(float sky_temp, float freq_scale);

// Every noise and loss figure of a step.
NoiseResult RateStep(const StepPosition& position, const PlannerSettings& settings,
                     const SkyNoiseTable& table);

}  // namespace emeplan
