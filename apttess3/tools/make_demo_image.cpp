// Synthesises the viewer's demo data: APT image files of a real pass, shaded from the map data
// (land, sea, lakes, winter snow and a field of synthetic cloud) through the viewer's own forward
// mapping, so that registration and overlays line up with the picture; the satellite's archive
// file of element sets, the configuration and the satellite list.
//
//   make_demo_image --maps DIR --out DIR [--tle FILE --sat NUMBER] [--start YYYY-MM-DDTHH:MM:SS]
//
// Without --tle the NOAA 19 set of 2022 February 4 (a public two-line set) is used, and the pass
// starts at 2022-02-04T13:27:00, six minutes before the satellite crosses 39.6 degrees north over
// Ohio going south.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "apttess3/constants.hpp"
#include "apttess3/image_file.hpp"
#include "apttess3/overlays.hpp"
#include "apttess3/registration.hpp"
#include "apttess3/scan_geometry.hpp"
#include "apttess3/tools/land_mask.hpp"
#include "platform/clock.hpp"
#include "platform/files.hpp"
#include "shared/calendar.hpp"
#include "shared/element_set.hpp"

namespace apttess3::demo {
namespace {

constexpr const char* kNoaa19Line1 =
    "1 33591U 09005A   22035.82042733  .00000062  00000+0  58474-4 0  9995";
constexpr const char* kNoaa19Line2 =
    "2 33591  99.1650  67.0640 0013683 196.9862 163.0853 14.12527343669726";
constexpr const char* kDefaultStart = "2022-02-04T13:27:00";
constexpr int kLines = 1440;
// Works out at 10/13, so thirteen pixels of the viewer's mapping cover ten columns of the image
// file.
constexpr double kColumnsPerPixel = 9600.0 / 4160.0 / 3.0;

// The satellite number matters only together with a file of sets; the built-in set is used without
// looking at it.
struct Options {
  std::string maps = ".", out = ".";
  std::string tle, sat = "33591";
  std::string start = kDefaultStart;
};

// Deterministic value noise in [0, 1) on a lattice, smoothly interpolated.
double Hash(int x, int y, int seed) {
  // Unsigned arithmetic wraps in a defined way, negative coordinates included, so a lattice point
  // gives the same value on every run. The low 24 bits divided by 2^24 stay below 1.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / 16777216.0;
}

// Blends the values of the four surrounding lattice points. The weight is flat at both ends of a
// cell, so no creases show along the lattice: a fraction of 0.25 weighs 0.0625 * 2.5 = 0.156.
// Rounding down keeps the fractions within 0 to 1 for western longitudes too.
double ValueNoise(double x, double y, int seed) {
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  const double fx = x - xi, fy = y - yi;
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed);
  const double c = Hash(xi, yi + 1, seed), d = Hash(xi + 1, yi + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Adds six layers, each half as strong and 2.1 times as fine as the one before, each with its own
// seed. The strengths add up to 63/64, and dividing by that brings the result back to the range 0
// to 1.
double Fractal(double x, double y, int seed) {
  double sum = 0, amplitude = 0.5, frequency = 1;
  for (int octave = 0; octave < 6; ++octave) {
    sum += amplitude * ValueNoise(x * frequency, y * frequency, seed + octave);
    amplitude *= 0.5;
    frequency *= 2.1;
  }
  return sum / (1 - std::pow(0.5, 6));
}

// Gives 0 up to edge0, 1 from edge1 on and a soft step between; the edges must differ, as their
// distance is the divisor.
double Smooth(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Cloud cover 0-1 over a point: a frontal band and scattered cloud, fixed to the earth.
double Cloud(double lat, double lon) {
  // The middle of the band runs along lat = 33 + 0.9 * (lon + 70), which is 24 degrees north at 80
  // west. At 3.5 degrees of latitude from it the strength has fallen to about 0.37.
  const double band = std::exp(-std::pow((lat - 0.9 * (lon + 70) - 33) / 3.5, 2));
  const double texture = Fractal(lon * 0.45, lat * 0.45, 11);
  // Far from the band the texture has to exceed 0.66 before any cloud shows. On its middle line
  // cover is texture + 0.14, so a texture of 0.11 already gives full cloud.
  const double cover = 0.8 * band + texture - 0.66;
  return Smooth(0.0, 0.25, cover);
}

struct Surface {
  bool land;
  double lat, lon;
};

// Builds the grey from the ground up: surface, then cloud blended over it, then the darkening by
// scan angle, which therefore acts on cloud as well.
uint8_t VisibleGrey(const Surface& s, double scan_angle_rad) {
  double grey;
  if (s.land) {
    // The noise shifts the latitude by up to 2 degrees either way, so the snow line between 43 and
    // 49 degrees is ragged instead of following a parallel.
    const double snow = Smooth(43, 49, s.lat + 4 * (Fractal(s.lon, s.lat, 5) - 0.5));
    grey = 105 + 35 * Fractal(s.lon * 2, s.lat * 2, 3) + 85 * snow;
  } else {
    grey = 38 + 10 * Fractal(s.lon * 3, s.lat * 3, 7);
  }
  const double cloud = Cloud(s.lat, s.lon);
  grey = grey * (1 - cloud) + (205 + 40 * Fractal(s.lon * 4, s.lat * 4, 9)) * cloud;
  grey *= 1 - 0.18 * std::pow(std::sin(scan_angle_rad), 2);  // darker towards the limb
  return static_cast<uint8_t>(std::clamp(grey, 0.0, 255.0));
}

// Takes cloud from the same function and the same texture seed as VisibleGrey, so the clouds of
// both pictures lie in the same places.
uint8_t InfraredGrey(const Surface& s) {
  // Cold is white: winter land, colder to the north; the sea warmer; cloud tops cold.
  double grey = s.land ? 95 + 2.2 * (s.lat - 25) + 20 * Fractal(s.lon * 2, s.lat * 2, 4)
                       : 60 + 1.2 * (s.lat - 25) + 8 * Fractal(s.lon * 3, s.lat * 3, 6);
  const double cloud = Cloud(s.lat, s.lon);
  grey = grey * (1 - cloud) + (190 + 50 * Fractal(s.lon * 4, s.lat * 4, 9)) * cloud;
  return static_cast<uint8_t>(std::clamp(grey, 0.0, 255.0));
}

// Columns after the picture: the telemetry wedges (eight grey steps, eight lines each).
uint8_t Telemetry(int line) { return static_cast<uint8_t>(31 * ((line / 8) % 8) + 16); }

// Options come as pairs of name and value. An unknown name or a last name without a value fails,
// and a repeated option keeps its last value.
bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (a == "--maps")
      o.maps = value;
    else if (a == "--out")
      o.out = value;
    else if (a == "--tle")
      o.tle = value;
    else if (a == "--sat")
      o.sat = value;
    else if (a == "--start")
      o.start = value;
    else
      return false;
  }
  return true;
}

// The set of `sat` from a file of two- or three-line sets.
bool FindSet(const std::string& path, const std::string& sat, std::string& l1, std::string& l2) {
  // A file that cannot be opened gives no lines, so the result is false and l1 and l2 keep what
  // they held.
  std::ifstream in(path);
  std::string line, previous;
  while (std::getline(in, line)) {
    // std::getline removes the line feed only; a carriage return left in would become part of the
    // set.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The two lines have to follow each other directly, which passes over the name lines of
    // three-line sets. The first match wins.
    if (previous.rfind("1 ", 0) == 0 && line.rfind("2 ", 0) == 0 &&
        shared::SatelliteNumber(previous) == sat) {
      l1 = previous;
      l2 = line;
      return true;
    }
    previous = line;
  }
  return false;
}

void WriteText(const std::string& path, const std::vector<std::string>& lines) {
  // Binary mode keeps a platform that translates line ends from adding a second carriage return.
  std::ofstream out(path, std::ios::binary);
  for (const std::string& l : lines) out << l << "\r\n";
}

// The mask covers the box of the map data, so that outlines cut at its edges close against the
// grid's edges; outside it everything is water.
LandMask MakeLandMask(const std::string& maps_dir) {
  const platform::FileSystem files;
  bool found = false;
  const std::vector<MapRecord> coast = ReadMapFile(files, maps_dir + "/COAST.WDB", found);
  if (!found) std::cerr << "make_demo_image: no COAST.WDB in " << maps_dir << "\n";
  const std::vector<MapRecord> islands = ReadMapFile(files, maps_dir + "/ISLAND.WDB", found);
  const std::vector<MapRecord> lakes = ReadMapFile(files, maps_dir + "/LAKE.WDB", found);
  // The limits start the wrong way round, so that the first usable record sets all four.
  double west = 180, east = -180, south = 90, north = -90;
  for (const auto* set : {&coast, &islands, &lakes}) {
    for (const MapRecord& r : *set) {
      // DrawOutlines passes over the same records, so the box fits just what is drawn.
      if (r.code < 1) continue;
      west = std::min(west, r.longitude_arcmin / 60.0),
      east = std::max(east, r.longitude_arcmin / 60.0);
      south = std::min(south, r.latitude_arcmin / 60.0),
      north = std::max(north, r.latitude_arcmin / 60.0);
    }
  }
  // Without a usable record the limits are still reversed. The box then shrinks to the point 0, 0,
  // a grid of one cell, which the sea point {0, 0} below turns into sea, so that everything is
  // water.
  if (west > east) west = east = south = north = 0;
  LandMask mask(west, east, south, north, 0.02);
  mask.AddShores(coast);
  mask.AddShores(islands);
  // Latitude comes first in each pair. Points outside the box are ignored, so the list can name
  // seas far from the map in use. A stretch of water closed off by shores needs a point of its
  // own, or it would not become sea.
  mask.FloodSea({{30, -130},
                 {35, -50},
                 {25, -90},
                 {15, -75},
                 {60, -87},
                 {73, -130},
                 {57, -55},
                 {73, -65},
                 {12, -95},
                 {27, -111},
                 {47, -62},
                 {0, 0},
                 {-60, 0},
                 {40, -20},
                 {40, -170},
                 {40, 170},
                 {-30, -100},
                 {-30, 80}});
  // The lake shores have to be in the grid before the land flood, which would otherwise run across
  // the lakes.
  mask.AddLakeShores(lakes);
  mask.FloodLand();
  return mask;
}

// Settles the element set and start time, sets up the orbit, computes both pictures, adds their
// headers and writes the files. Returns 2 for bad options or a bad start time, 1 for an element
// set that is not found or cannot be used, and 0 at the end.
int Main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::cerr << "usage: make_demo_image --maps DIR --out DIR [--tle FILE --sat NUMBER] "
                 "[--start YYYY-MM-DDTHH:MM:SS]\n";
    return 2;
  }
  std::string l1 = kNoaa19Line1, l2 = kNoaa19Line2;
  if (!o.tle.empty() && !FindSet(o.tle, o.sat, l1, l2)) {
    std::cerr << "make_demo_image: no set of " << o.sat << " in " << o.tle << "\n";
    return 1;
  }
  const auto start = platform::ParseClockSetting(o.start);
  if (!start) {
    std::cerr << "make_demo_image: bad start time " << o.start << "\n";
    return 2;
  }
  const std::string sat(shared::SatelliteNumber(l1));
  // The header keeps seconds in half-second units so that they fit a byte: 27.60 s gives 27 * 2 +
  // 1 = 55.
  const int half_seconds = start->second * 2 + (start->hundredths >= 50 ? 1 : 0);
  // Minutes since midnight, 807.0 for the default start at 13:27:00. The date goes separately into
  // day_jd.
  const double t0_min = 60.0 * start->hour + start->minute + half_seconds / 120.0;
  const shared::JulianDate day_jd =
      shared::JulianDateOfYear(start->year) + shared::DayOfYear(static_cast<int16_t>(start->year),
                                                                static_cast<int16_t>(start->month),
                                                                static_cast<int16_t>(start->day));

  Registration reg;
  const ScreenMapping mapping = SetUpScreenMapping(0, 0, false, 799, kLines - 1);
  SetUpOrbitFromSet(reg, l1, l2, day_jd, t0_min, mapping);
  if (!reg.ready) {
    std::cerr << "make_demo_image: the element set cannot be used\n";
    return 1;
  }
  // 1440 / 240 is 6 minutes, half the length of the picture at two lines a second, so the
  // direction is judged in the middle of the pass.
  Propagate(reg, t0_min + kLines / 240.0);
  const bool ascending = reg.sat.velocity_km_s[3] >= 0;

  const LandMask mask = MakeLandMask(o.maps);
  std::vector<uint8_t> visible(static_cast<size_t>(kLines) * kLineBytes);
  std::vector<uint8_t> infrared(visible.size());
  for (int L = 0; L < kLines; ++L) {
    uint8_t* vis = &visible[static_cast<size_t>(L) * kLineBytes];
    uint8_t* ir = &infrared[static_cast<size_t>(L) * kLineBytes];
    for (int c = 0; c < kLineBytes; ++c) {
      // The first three columns stay black, and column 3 is pixel 0. Column 701 gives 698 * 1.3 =
      // 907.4 and is the last one of the picture; from 702 on the telemetry follows.
      const double p = (c - 3) / kColumnsPerPixel;
      if (p < 0) {
        vis[c] = ir[c] = 0;
        continue;
      }
      if (p > 908) {
        vis[c] = ir[c] = Telemetry(L);
        continue;
      }
      const GeodeticPoint g = ImageToEarth(reg, L, p);
      // The mapping answers in radians, while the land mask and the noise work in degrees.
      Surface s{false, shared::Degrees(g.lat_rad), shared::Degrees(g.lon_rad)};
      s.land = mask.IsLand(s.lat, s.lon);
      const double theta = kAngleStep_rad * (PixelToSample(p) - kScanCentreSample);
      // Noise of up to 3 grey steps either way. It depends on column and line alone, so both
      // pictures get the same grain; the sum is clamped again because it can leave the range of a
      // byte.
      const double grain = (Hash(c, L, 21) - 0.5) * 6;
      vis[c] = static_cast<uint8_t>(std::clamp(VisibleGrey(s, theta) + grain, 0.0, 255.0));
      ir[c] = static_cast<uint8_t>(std::clamp(InfraredGrey(s) + grain, 0.0, 255.0));
    }
  }

  // Headers: the visible picture knows its pass and satellite; the infrared one does not yet.
  auto header = [&](std::vector<uint8_t>& image, bool known) {
    // The header lies inside the picture's own array, so it has to be written after the loop
    // above, which would overwrite it.
    image[header_byte::kDay] = static_cast<uint8_t>(start->day);
    image[header_byte::kMonth] = static_cast<uint8_t>(start->month);
    // The year is split over two bytes: 2022 = 7 * 256 + 230 is stored as 230 and 7.
    image[header_byte::kYearLow] = static_cast<uint8_t>(start->year & 255);
    image[header_byte::kYearHigh] = static_cast<uint8_t>(start->year >> 8);
    image[header_byte::kMinute] = static_cast<uint8_t>(start->minute);
    image[header_byte::kHour] = static_cast<uint8_t>(start->hour);
    image[header_byte::kHalfSeconds] = static_cast<uint8_t>(half_seconds);
    image[header_byte::kPass] = known ? (ascending ? 'A' : 'D') : 0;
    for (int i = 0; i < 5; ++i) {
      image[header_byte::kSatellite + i] = known ? static_cast<uint8_t>(sat[i]) : 0;
    }
    image[header_byte::kCorrection] = 0;
  };
  header(visible, true);
  header(infrared, false);
  // The temporary stream writes out and closes the file at the end of the statement. The output
  // directory has to exist, since std::ofstream creates files but no directories.
  std::ofstream(o.out + "/DEMO.RSA", std::ios::binary)
      .write(reinterpret_cast<const char*>(visible.data()),
             static_cast<std::streamsize>(visible.size()));
  std::ofstream(o.out + "/DEMO.RSB", std::ios::binary)
      .write(reinterpret_cast<const char*>(infrared.data()),
             static_cast<std::streamsize>(infrared.size()));

  const std::string yy = shared::TwoDigits(start->year - 1900);
  // Stores the very set the pictures were computed from, so that the viewer can work with the same
  // orbit.
  WriteText(o.out + "/SAT" + sat + ".D" + yy, {l1, l2});
  // The names SATLIST.DAT and DEMO.RSA in these lines have to match the files this program writes.
  WriteText(o.out + "/APTTESS3.CFG",
            {"2          video mode: 0 320x200, 1 640x400, 2 640x480, 3 800x600, 4 1024x768",
             "0          x offset", "480        y offset", "1          delta x",
             "1          delta y", "SATLIST.DAT", "           image drive (none)",
             "           image directory (the current one)", "DEMO.RSA   image offered first",
             "           export prefix (none)", "N"});
  WriteText(o.out + "/SATLIST.DAT",
            {"25338 NOAA 15", "28654 NOAA 18", "33591 NOAA 19", "40069 METEOR-M 2"});
  std::printf("%s pass of %s from %s, %d lines; land %.1f%% of the mask\n",
              ascending ? "ascending" : "descending", sat.c_str(), o.start.c_str(), kLines,
              100 * mask.LandFraction());
  return 0;
}

}  // namespace
}  // namespace apttess3::demo

int main(int argc, char** argv) { return apttess3::demo::Main(argc, argv); }
