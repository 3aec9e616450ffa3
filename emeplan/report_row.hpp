// The texts of the report: one 79-character row per listed step, and the page heading.
#pragma once

#include <string>
#include <vector>

#include "emeplan/ephemeris.hpp"
#include "emeplan/settings.hpp"
#include "emeplan/sky_noise.hpp"

namespace emeplan {

enum class ReportDevice { kScreen, kPrinter };

constexpr const char* kLegendLine1 =
    "  D=BONN        E=MADRID         G=LONDON      J=TOKYO         ";
constexpr const char* kLegendLine2 =
    "  P=WARSAW      S=STOLKHOLM      U=MOSCOW      V=MELBOURNE     ";

// Largest TANT the screen column shows.
constexpr float kScreenTantCap = 999999;

// The step's time as HHMM: 9.999999 h is 1000, 0.5 h is 30.
float TimeHhmm(float hour);

// One row of the table, without its line end: 79 characters, longer only when a value overflows
// its field (the printer's TANT above 999999; the screen caps TANT first).
std::string FormatRow(float hour, const StepPosition& position, const NoiseResult& noise,
                      bool galactic_on, ReportDevice device);

// The column headings for the device and the columns shown.
std::string ColumnHeadings(bool galactic_on, ReportDevice device);

// The five heading lines above the column headings: the two legend lines with the moonrise name
// and the day name, an empty line, the date with location and beamwidths, the city name.
std::vector<std::string> HeadingLines(const PlannerSettings& settings, const PlannerState& state,
                                      const std::string& day_name, const std::string& month_name);

}  // namespace emeplan
