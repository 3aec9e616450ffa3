// Everything the viewer keeps for a run: the configuration and satellite list, the selected image
// and its header, the pass time and the names derived from it, the view window on the screen, the
// grey map, the registration and the overlays' ground bounds.
//
// Units in names: _px screen pixels or image columns (one to a pixel), _lines file lines (two a
// second), _half_s half-seconds (one file line each), _deg and _rad degrees and radians.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apttess3/grey_map.hpp"
#include "apttess3/image_file.hpp"
#include "apttess3/pass_time.hpp"
#include "apttess3/registration.hpp"
#include "apttess3/screen_mapping.hpp"
#include "platform/platform.hpp"
#include "shared/screen.hpp"

namespace apttess3 {

struct SatelliteEntry {
  std::string number;  // five characters, as in the satellite's element sets
  std::string name;    // up to 11 characters
};
constexpr int kMaxSatellites = 10;

struct ViewerConfig {
  int16_t mode = 0;
  int16_t x_offset_px = 0, y_offset_lines = 0;
  int16_t delta_x_px = 1, delta_y_lines = 1;
  std::string list_file;        // satellite list
  std::string image_drive;      // for example C:
  std::string image_dir;        // for example \APT\ (ends in the separator)
  std::string default_image;    // the file list opens on it
  std::string export_prefix;    // in front of the .RAW name and last argument of the batch line
  bool export_refused = false;  // the prefix is not safe (CheckExportPrefix): S writes nothing
  bool flag = false;            // line 11, kept; nothing depends on it
};

// The part of the image on the screen.
struct ViewWindow {
  int mode = 0;  // 0-4
  int max_x_px = 0, max_y_px = 0;
  int16_t x_offset_px = 0, y_offset_lines = 0;  // first image column and file line shown
  int16_t delta_x_px = 1, delta_y_lines = 1;    // delta x is kept; the drawing shows every column
  int32_t line_count = 0;
  bool ascending = false;  // shown turned by 180 degrees
};

struct ViewerState {
  explicit ViewerState(platform::Platform& p) : platform(p), screen(p) {}

  platform::Platform& platform;
  shared::Screen screen;

  ViewerConfig config;
  std::vector<SatelliteEntry> satellites;
  bool list_cut = false;  // the list file had more lines than the list holds

  std::string image_name;  // without the path
  std::string image_path;  // drive + directory + name
  ImageHeader header;
  bool header_time_corrected = false;
  std::string header_sat_name;  // for the header's catalogue number, or "Unknown"
  int selected_entry = 1;       // 1-based

  PassTime pass;
  std::string element_file;  // SAT<number>.D<yy>
  std::string orbit_number;  // the catalogue number whose sets register the picture
  std::string output_base;   // date key + two characters of the satellite's name
  char output_letter = 'A';
  int8_t correction_half_s = 0;
  int8_t pending_correction_half_s = 0;  // for header byte 15

  int cursor_x_px = 0, cursor_y_px = 0;  // shared by L, N and Z
  bool in_graphics = false;
  bool grey_loaded = false;  // the grey palette is in force (the saved one goes back at the end)

  ViewWindow view;
  GreyMap grey;
  ScreenMapping mapping;
  Registration reg;
  GroundBounds bounds;

  platform::Graphics& graphics() { return platform.graphics(); }
  platform::Console& console() { return platform.console; }
  // The satellite the picture shows: the header's when it names the pass, else the chosen one.
  std::string SatelliteName() const;
};

}  // namespace apttess3
