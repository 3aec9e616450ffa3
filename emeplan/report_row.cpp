/*
 * Builds the report's texts as strings and leaves the output to its callers. FormatRow appends
 * fixed-width fields from left to right, and a branch that shows dashes fills the same width as
 * the numbers it replaces. That keeps the columns under the ColumnHeadings text picked by the same
 * device and galactic flag.
 */
#include "emeplan/report_row.hpp"

#include <cmath>

#include "emeplan/basic_format.hpp"

namespace emeplan {

float TimeHhmm(float hour) {
  const float whole = std::floor(hour);
  const float minutes = 60 * (hour - whole);
  // At 9.995 h the minutes are 59.7, and 900 + 59.7 would print as 960; the result is 1000
  // instead.
  if (std::round(minutes) >= 60) return 100 * (whole + 1);
  return 100 * whole + minutes;
}

std::string FormatRow(float hour, const StepPosition& p, const NoiseResult& n, bool galactic_on,
                      ReportDevice device) {
  const bool screen = device == ReportDevice::kScreen;
  std::string row = Using("#### ", TimeHhmm(hour));

  if (p.moon_el_deg >= 0) {
    row += Using("####.#", p.moon_az_deg) + Using("####.#", p.moon_el_deg) +
           Using("#####", p.moon_dec_deg);
  } else {
    // 13 characters of dashes and 4 of declination match the 6 + 6 + 5 above.
    row += "  -      -   " + Using("####", p.moon_dec_deg);
  }

  // Both layouts take 19 characters: 6 + 6 + 7 here, 7 + 6 + 6 with the galactic columns.
  if (!galactic_on) {
    row += Using(" ##.# ", n.dist_db) + Using(" ##.# ", n.noise_loss_db) +
           Using("##.#   ", n.noise_figure_loss_db);
  } else {
    row += Using("  ##.# ", n.loss_db);
    if (n.galactic_el_deg >= 0) {
      row += Using("  ### ", n.galactic_az_deg) + Using(" ##   ", n.galactic_el_deg);
    } else {
      row += "   -  ";
      row += "  -   ";
    }
  }

  if (screen && p.window.empty()) {
    row += "-        ";
  } else {
    row += UsingText(p.window, 9);
  }

  // A sun at exactly 0 degrees gets dashes, unlike the moon, whose test includes 0. Either branch
  // adds 22 characters.
  if (p.sun_el_deg > 0) {
    row += Using("  ###.#", p.sun_az_deg) + Using("  ###.#", p.sun_el_deg) +
           Using(screen ? "  ###.# " : "   ###  ", p.offset_deg);
  } else {
    row += "    -   ";
    row += "    -    ";
    row += " -   ";
  }

  float tant = n.antenna_temp_k;
  if (screen && tant > kScreenTantCap) tant = kScreenTantCap;
  row += Using(" ######", tant);
  return row;
}

std::string ColumnHeadings(bool galactic_on, ReportDevice device) {
  if (device == ReportDevice::kScreen) {
    return galactic_on
               ? "TIME   M AZ  M EL   DEC  LOSS  NAZ  NEL  WINDOW     S AZ    S EL  OFFSET   TANT"
               : "TIME   M AZ  M EL  DEC  DIST   NL  NFL   WINDOW     S AZ    S EL  OFFSET   TANT";
  }
  return galactic_on
             ? "TIME   AZ     EL    DEC  LOSS  NAZ  NEL  WINDOW     S AZ    S EL  OFFSET   TANT"
             : "TIME   AZ     EL   DEC  DIST   NL  NFL   WINDOW     S AZ    S EL  OFFSET   TANT";
}

// The line count matters to callers: with the column headings these five fill screen rows 1-6,
// leaving rows 7-22 for the listing.
std::vector<std::string> HeadingLines(const PlannerSettings& s, const PlannerState& state,
                                      const std::string& day_name, const std::string& month_name) {
  return {
      kLegendLine1 + s.rise_name,
      kLegendLine2 + day_name,
      "",
      month_name + "/" + FreeNumber(state.start_day) + "/" + FreeNumber(state.start_year) +
          "         LAT" + FreeNumber(s.home_latitude_deg) + " LON" +
          FreeNumber(s.home_west_longitude_deg) + "       ANT -3DB " +
          FreeNumber(s.el_beamwidth_deg) + "EL," + FreeNumber(s.az_beamwidth_deg) + "AZ",
      std::string(31, ' ') + s.city_name,
  };
}

}  // namespace emeplan
