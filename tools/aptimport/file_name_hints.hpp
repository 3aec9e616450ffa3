// What a recording's file name says about it. Recorders name their files after the start of the
// recording and the frequency they were tuned to, and decoders keep the name for the picture:
//   noaa19_20220204_153012_137100000Hz.png, gqrx_20220204_153012_137100000.png
// The name is cut into parts at "_", "-" and blanks (the extension dropped). The start is an
// eight-digit date part followed by a six-digit time part (YYYYMMDD_HHMMSS, or YYYYMMDDTHHMMSS
// in one part, a "Z" after it allowed). A frequency is a number with "Hz", "kHz" or "MHz" after
// it, or a bare number that reads as 130-140 MHz in Hz, kHz or MHz.
//
// +---------------------------------------------------------------------------------------+
// | The three APT satellites of the last years and their downlinks; NOAA 15, 18 and 19 sent |
// | APT until 2025.                                                                       |
// +---------------------------------------------------------------------------------------+
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/aptimport/header.hpp"

namespace aptimport {

struct AptSatellite {
  const char* catalogue;  // five characters
  const char* name;
  double frequency_hz;
};
inline constexpr AptSatellite kAptSatellites[] = {
    {"25338", "NOAA 15", 137.62e6},
    {"28654", "NOAA 18", 137.9125e6},
    {"33591", "NOAA 19", 137.1e6},
};
// A frequency counts as a satellite's when it lies this close to its downlink (the satellites
// lie 290 kHz and more apart).
constexpr double kFrequencyTolerance_hz = 25e3;

struct NameHints {
  std::optional<StartTime> start;  // a real date and time (the year not yet range-checked)
  std::string start_part;          // the part(s) it was read from
  std::optional<AptSatellite> satellite;
  std::string frequency_part;
  // Frequencies of different satellites, or one of no APT satellite: the parts found.
  std::vector<std::string> other_frequencies;
};

// `path` may carry directories; only the file name counts.
NameHints HintsFromFileName(std::string_view path);

// A part of a name read as a frequency in Hz; nothing when it is not one.
std::optional<double> FrequencyOfPart(std::string_view part);

}  // namespace aptimport
