// One row of the DX page: the moon at the home station and at the DX station (the F8 location),
// the Doppler shifts of the home station's own echo and of the DX station's signal heard at home,
// the echo delay and the spatial polarisation offset, from the accurate moon of topocentric.hpp.
// Ranges and rates are topocentric; the rates come from positions one second either side.
//
//   own-echo Doppler  -2 r'_home f / c          DX Doppler  -(r'_home + r'_dx) f / c
//   echo delay         2 r_home / c             offset      q_home - q_dx in (-90, 90]
#pragma once

#include <string>
#include <vector>

#include "emeplan/settings.hpp"
#include "emeplan/topocentric.hpp"

namespace emeplan {

struct DxRow {
  TopocentricMoon home, dx;
  double home_range_rate_km_s = 0, dx_range_rate_km_s = 0;
  double echo_doppler_hz = 0;
  double dx_doppler_hz = 0;
  double echo_delay_s = 0;
  double polarisation_offset_deg = 0;
  bool MoonUpAtEither() const { return home.el_deg > 0 || dx.el_deg > 0; }
  bool MoonUpAtBoth() const { return home.el_deg > 0 && dx.el_deg > 0; }
};

// The home and DX stations of the settings.
Station HomeStation(const PlannerSettings& settings);
Station DxStation(const PlannerSettings& settings);

// The row at `hour_ut` of the day whose 0h UT is `julian_date`, at the set frequency.
DxRow ComputeDxRow(double julian_date, double hour_ut, const PlannerSettings& settings);

// An angle difference reduced to (-90, 90]: polarisation planes a half turn apart are the same.
double ReduceToHalfTurn(double degrees);

// The row's text, 70 characters (more only when a value overflows its field):
// TIME 1-5, home AZ 6-13 and EL 14-20, DX AZ 21-28 and EL 29-35, own-echo Doppler 36-44,
// DX Doppler 45-53, delay 54-60, offset 61-66, "  Y " 67-70 when the moon is up at both.
std::string FormatDxRow(double hour_ut, const DxRow& row);

// The heading above the column headings, 5 lines: date and frequency, the two stations with
// position and locator, an empty line, the units.
std::vector<std::string> DxHeadingLines(const PlannerSettings& settings, const PlannerState& state,
                                        const std::string& day_name, const std::string& month_name);
std::string DxColumnHeadings();

}  // namespace emeplan
