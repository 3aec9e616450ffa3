// Registration of an APT picture against its satellite's orbit: ties a file line and APT pixel to
// a geodetic latitude and longitude (a ray from the satellite, tilted by the scan angle across the
// track, cut with the earth spheroid) and back (the time at which the ground track passes abeam
// of the point, on a spherical earth and a circular orbit through the node found once per
// preparation, then the scan angle). The orbit is the SGP model driven by the element set of the
// image's satellite nearest to the image's day.
//
// The inverse direction assumes a near-circular, high-inclination low orbit, the orbits of the APT
// weather satellites (retrograde sun-synchronous ones and the prograde ones at 80-83 degrees).
// Far from 90 degrees (below about 65 or above 115) points near the equator crossing can land on
// the wrong side of the track.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "apttess3/screen_mapping.hpp"
#include "models/model_elements.hpp"
#include "platform/files.hpp"
#include "shared/calendar.hpp"
#include "shared/numerics.hpp"

namespace apttess3 {

struct EarthModel {
  double a_km = 0;         // equatorial radius
  double b_km = 0;         // polar radius
  double e2 = 0;           // (a / b)^2 - 1: the surface is x^2 + y^2 + (1 + e2) z^2 = a^2
  double omega_rad_s = 0;  // rotation rate
};

struct SubSatellitePoint {
  double lat_rad = 0;  // geocentric
  double lon_rad = 0;  // east, not reduced
  double t_min = 0;    // minutes of the image day
};

struct SatelliteState {
  shared::Triple position_km, velocity_km_s;
  double radius_km = 0;
  SubSatellitePoint sub;
  double node_lon_rad = 0, node_t_min = 0;  // the equator crossing of the inverse mapping
  SubSatellitePoint middle;                 // at the middle screen row
  shared::JulianDate epoch_jd = 0;
  double inclination_rad = 0;     // of the orbit plane at the middle row (the set's until then)
  double angular_rate_rad_s = 0;  // +-sqrt(GM / r^3), positive while the satellite moves north
  double nodal_rate_rad_s = 0;
};

struct GroundBounds {
  int16_t max_latitude_deg = 0, min_latitude_deg = 0;  // whole degrees
  int16_t max_longitude_deg = 0, min_longitude_deg = 0;
};

struct Registration {
  bool ready = false;   // an element set is in force
  std::string why_not;  // when not ready: what the user is told
  models::ModelElements elements;
  EarthModel earth;
  SatelliteState sat;
  shared::JulianDate day_jd = 0;  // 0h UT of the image day
  double base_time_min = 0;       // pass time, minutes of the image day
  double correction_min = 0;
  double t0_min = 0;          // base time + correction: scan 0, sample 0
  shared::FitPoint fit[3];    // (time - fit origin, radius km) at the middle, top, bottom rows
  double fit_origin_min = 0;  // times are fitted relative to this, for a well-conditioned fit
  double c0_km = 0, c1_km_min = 0,
         c2_km_min2 = 0;     // radius_km = c0 + c1 x + c2 x^2, x = T - origin
  double inverse_t_min = 0;  // the inverse iteration's time, kept between calls
  shared::MessageHook hook;
};

// Chooses and reads the set (the file in the current directory), then prepares the earth model,
// the satellite state, the node and the radius fit for `mapping`. When the file or a usable set is
// missing, `ready` is false and `why_not` says why; nothing else depends on the set then.
void SetUpOrbit(Registration& reg, const platform::FileSystem& files, std::string_view file_name,
                std::string_view sat_number, shared::JulianDate day_jd, double time_of_day_min,
                const ScreenMapping& mapping);
// The same from the two lines of a set.
void SetUpOrbitFromSet(Registration& reg, std::string_view line1, std::string_view line2,
                       shared::JulianDate day_jd, double time_of_day_min,
                       const ScreenMapping& mapping);
void SetTimeCorrection(Registration& reg, double correction_min, const ScreenMapping& mapping);
void SetPassTime(Registration& reg, double time_of_day_min, const ScreenMapping& mapping);

// The satellite at `t_min` minutes of the image day (SGP); fills position, velocity, radius and
// the sub-satellite point.
void Propagate(Registration& reg, double t_min);

struct GeodeticPoint {
  double lat_rad = 0;  // geodetic, north positive
  double lon_rad = 0;  // east positive, in [-pi, pi]
};
GeodeticPoint ImageToEarth(Registration& reg, double L, double p);

struct ImagePoint {
  double p = 0;     // APT pixel
  double L = 0;     // file line
  bool ok = false;  // false when the iteration found no time (the point is then not drawn)
};
// The inverse iteration stops when the time changes by less than 0.0001 minute, and after 50
// steps at most; a point it cannot place is reported as not ok and the iteration starts afresh
// from the middle row's time.
ImagePoint EarthToImage(Registration& reg, double lat_rad, double lon_rad);

GroundBounds ComputeBounds(Registration& reg, const ScreenMapping& mapping);

// x brought into [-pi, pi] by whole turns; left as it is when not finite.
double WrapPi(double x);

}  // namespace apttess3
