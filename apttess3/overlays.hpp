// Overlays drawn over the registered picture in its own palette: the latitude/longitude grid with
// the scan markers (G), the home marker (H) and the outlines of the six map files (M). Every point
// goes through the inverse mapping; points outside the screen's ground bounds are passed over, and
// nothing is drawn beside the scanned swath (over the telemetry strip or the black columns of the
// widest mode), where there is no picture to belong to: lines are cut at its edges.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "apttess3/viewer_state.hpp"

namespace apttess3 {

// One 6-byte record of a map file: code, latitude and longitude in minutes of arc, each a
// little-endian 16-bit signed integer. Code 1-5 continues the line, 6 and above starts a new one,
// 0 and below is skipped.
struct MapRecord {
  int16_t code = 0;
  int16_t latitude_arcmin = 0;   // north positive
  int16_t longitude_arcmin = 0;  // east positive
};
constexpr size_t kMapRecordBytes = 6;

// The records of a map file; a partial record at the end is ignored. A missing file gives none.
std::vector<MapRecord> ReadMapFile(const platform::FileSystem& files, std::string_view name,
                                   bool& found);

constexpr std::string_view kMapFiles[6] = {"COAST.WDB", "ISLAND.WDB", "LAKE.WDB",
                                           "RIVER.WDB", "STATES.WDB", "COUNTRY.PNT"};
constexpr uint8_t kGridColour = 200;
constexpr uint8_t kMapColour = 255;

// The screen point of a latitude and longitude (degrees); false when the inverse mapping cannot
// place it.
bool EarthToScreen(ViewerState& v, double lat_deg, double lon_deg, int& x, int& y);

void DrawGrid(ViewerState& v);
void DrawHomeMarker(ViewerState& v);
void DrawMapFiles(ViewerState& v);
// One map file in `colour`; sets `abort` when Esc is pressed (the current record is still drawn).
// Keys are looked for at every 256th record.
void DrawMapFile(ViewerState& v, std::string_view name, uint8_t colour, bool& abort);
// The outline of records already read (the drawing loop of DrawMapFile).
void DrawMapRecords(ViewerState& v, const std::vector<MapRecord>& records, uint8_t colour,
                    bool& abort);

}  // namespace apttess3
