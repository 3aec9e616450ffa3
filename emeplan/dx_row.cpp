/*
 * Computes one row of moon data for two stations and formats it with its headings. ComputeDxRow
 * takes the moon at three instants, places each as seen from both stations, and derives rates,
 * Doppler shifts, delay and polarisation offset from those places. FormatDxRow and
 * DxColumnHeadings share one column layout and have to change together.
 */
#include "emeplan/dx_row.hpp"

#include <cmath>

#include "emeplan/basic_format.hpp"
#include "emeplan/calendar.hpp"
#include "emeplan/maidenhead.hpp"
#include "emeplan/report_row.hpp"

namespace emeplan {
namespace {

constexpr double kRateHalfStepS = 1;

std::string StationLine(const char* label, const std::string& name, float latitude_deg,
                        float west_longitude_deg) {
  // FreeNumber brings its own blanks or minus sign, so the labels LAT and LON carry no blank after
  // them.
  return std::string(label) + UsingText(name, 21) + " LAT" + FreeNumber(latitude_deg) + " LON" +
         FreeNumber(west_longitude_deg) + " " + LocatorOf(latitude_deg, west_longitude_deg);
}

}  // namespace

Station HomeStation(const PlannerSettings& s) {
  return {s.home_latitude_deg, s.home_west_longitude_deg};
}

Station DxStation(const PlannerSettings& s) {
  // The DX station is kept in the rise_ settings; longitudes count positive to the west, as for
  // the home station.
  return {s.rise_latitude_deg, s.rise_west_longitude_deg};
}

// Using ceil keeps +90 and turns -90 into +90; 100 becomes -80 and 180 becomes 0.
double ReduceToHalfTurn(double degrees) { return degrees - 180 * std::ceil((degrees - 90) / 180); }

DxRow ComputeDxRow(double julian_date, double hour_ut, const PlannerSettings& settings) {
  // The day's 0h less J2000 is exact in double; the hour is added after, so one second moves the
  // time by a step far above rounding.
  const double d = (julian_date - kJ2000_jd) + hour_ut / 24;
  const double half_step_days = kRateHalfStepS / kSecondsPerDay;
  // The three moons do not depend on the station, so they are computed once and serve both.
  const ApparentMoon before = ApparentMoonAt(d - half_step_days);
  const ApparentMoon now = ApparentMoonAt(d);
  const ApparentMoon after = ApparentMoonAt(d + half_step_days);
  const Station home = HomeStation(settings), dx = DxStation(settings);

  DxRow row;
  row.home = TopocentricPlace(now, home);
  row.dx = TopocentricPlace(now, dx);
  const auto rate = [&](const Station& s) {
    // The difference spans two seconds, centred on `now`. Ranges of 380000.0 and 380000.6 km give
    // 0.3 km/s, positive while the moon recedes.
    return (TopocentricPlace(after, s).range_km - TopocentricPlace(before, s).range_km) /
           (2 * kRateHalfStepS);
  };
  row.home_range_rate_km_s = rate(home);
  row.dx_range_rate_km_s = rate(dx);
  const double f_hz = static_cast<double>(settings.frequency_mhz) * 1e6;
  // The echo travels the home path twice. At 0.3 km/s and 144 MHz this is about -288 Hz; a
  // receding moon lowers the frequency.
  row.echo_doppler_hz = -2 * row.home_range_rate_km_s * f_hz / kLightKmPerS;
  // The DX signal travels each station's path once, so the two rates add without the factor 2.
  row.dx_doppler_hz = -(row.home_range_rate_km_s + row.dx_range_rate_km_s) * f_hz / kLightKmPerS;
  row.echo_delay_s = 2 * row.home.range_km / kLightKmPerS;
  row.polarisation_offset_deg = ReduceToHalfTurn(row.home.parallactic_deg - row.dx.parallactic_deg);
  return row;
}

std::string FormatDxRow(double hour_ut, const DxRow& r) {
  const auto f = [](double v) { return static_cast<float>(v); };
  std::string row = Using("#### ", TimeHhmm(f(hour_ut)));
  row += Using("#####.##", f(r.home.az_deg)) + Using("####.##", f(r.home.el_deg));
  row += Using("#####.##", f(r.dx.az_deg)) + Using("####.##", f(r.dx.el_deg));
  row += Using("#########", f(r.echo_doppler_hz)) + Using("#########", f(r.dx_doppler_hz));
  row += Using("###.###", f(r.echo_delay_s)) + Using("######", f(r.polarisation_offset_deg));
  // Both forms are four characters wide, so the row keeps its length.
  row += r.MoonUpAtBoth() ? "  Y " : "    ";
  return row;
}

std::string DxColumnHeadings() {
  return "TIME     H AZ   H EL   DX AZ  DX EL ECHO DOP   DX DOP  DELAY  POL BOTH";
}

std::vector<std::string> DxHeadingLines(const PlannerSettings& s, const PlannerState& state,
                                        const std::string& day_name,
                                        const std::string& month_name) {
  // The blanks of FreeNumber show in the date, as in "JAN/ 1 / 2003".
  return {
      month_name + "/" + FreeNumber(state.start_day) + "/" + FreeNumber(state.start_year) + "  " +
          UsingText(day_name, 9) + "   EME DX PAGE   FREQ" + FreeNumber(s.frequency_mhz) + "MHZ",
      StationLine("HOME ", s.city_name, s.home_latitude_deg, s.home_west_longitude_deg),
      StationLine("DX   ", RiseNameShown(s.rise_name), s.rise_latitude_deg,
                  s.rise_west_longitude_deg),
      "",
      "AZ, EL, POL OFFSET: DEGREES  DOPPLER: HZ  DELAY: SECONDS  BOTH: MOON UP AT BOTH",
  };
}

}  // namespace emeplan
