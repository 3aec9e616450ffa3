#include "emeplan/report_row.hpp"

#include <cmath>

#include "emeplan/basic_format.hpp"

namespace emeplan {

float TimeHhmm(float hour) {
  const float whole = std::floor(hour);
  const float minutes = 60 * (hour - whole);
  if (std::round(minutes) >= 60) return 100 * (whole + 1);
  return 100 * whole + minutes;
}

std::string FormatRow(float hour, const StepPosition& p, const NoiseResult& n, bool galactic_on,
                      ReportDevice device) {
  const bool screen = device == ReportDevice::kScreen;
  std::string row = Using("#### ", TimeHhmm(hour));

  if (p.MoonEl >= 0) {
    row += Using("####.#", p.MoonAz) + Using("####.#", p.MoonEl) + Using("#####", p.MoonDec);
  } else {
    row += "  -      -   " + Using("####", p.MoonDec);
  }

  if (!galactic_on) {
    row += Using(" ##.# ", n.DistDb) + Using(" ##.# ", n.NoiseLossDb) +
           Using("##.#   ", n.NoiseFigureLossDb);
  } else {
    row += Using("  ##.# ", n.LossDb);
    if (n.GalacticEl >= 0) {
      row += Using("  ### ", n.GalacticAz) + Using(" ##   ", n.GalacticEl);
    } else {
      row += "   -  ";
      row += "  -   ";
    }
  }

  if (screen && p.Window.empty()) {
    row += "-        ";
  } else {
    row += UsingText(p.Window, 9);
  }

  if (p.SunEl > 0) {
    row += Using("  ###.#", p.SunAz) + Using("  ###.#", p.SunEl) +
           Using(screen ? "  ###.# " : "   ###  ", p.Offset);
  } else {
    row += "    -   ";
    row += "    -    ";
    row += " -   ";
  }

  float tant = n.AntennaTemp;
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

std::vector<std::string> HeadingLines(const PlannerSettings& s, const PlannerState& state,
                                      const std::string& day_name, const std::string& month_name) {
  return {
      kLegendLine1 + s.RiseName,
      kLegendLine2 + day_name,
      "",
      month_name + "/" + FreeNumber(state.StartDay) + "/" + FreeNumber(state.StartYear) +
          "         LAT" + FreeNumber(s.HomeLatitude) + " LON" + FreeNumber(s.HomeLongitude) +
          "       ANT -3DB " + FreeNumber(s.ElBeamwidth) + "EL," + FreeNumber(s.AzBeamwidth) + "AZ",
      std::string(31, ' ') + s.CityName,
  };
}

}  // namespace emeplan
