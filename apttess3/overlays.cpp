#include "apttess3/overlays.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "apttess3/constants.hpp"
#include "apttess3/picture.hpp"
#include "platform/keys.hpp"
#include "shared/numerics.hpp"

namespace apttess3 {

namespace {

constexpr int kChunkRecords = 4096;
// A test for a waiting key reaches the window system or the terminal: one every 256 records keeps
// a full-resolution coastline (10^5 - 10^6 records) quick and Esc still prompt.
constexpr size_t kKeyTestEvery = 256;

void PutPixelInSwath(platform::Graphics& g, const Swath& swath, int x, int y, uint8_t colour) {
  if (swath.Contains(x)) g.PutPixel(x, y, colour);
}

void PlusSign(platform::Graphics& g, const Swath& swath, int x, int y, uint8_t colour) {
  for (int i = -2; i <= 2; ++i) {
    PutPixelInSwath(g, swath, x + i, y, colour);
    PutPixelInSwath(g, swath, x, y + i, colour);
  }
}

// The part of the line from (x0, y0) to (x1, y1) that lies over the swath, in the current colour.
void LineInSwath(platform::Graphics& g, const Swath& swath, int x0, int y0, int x1, int y1) {
  if (swath.Contains(x0) && swath.Contains(x1)) {
    g.Line(x0, y0, x1, y1);
    return;
  }
  if (x0 == x1) return;  // a vertical line beside the swath
  const double dx = x1 - x0, dy = y1 - y0;
  const double ta = (swath.first_x_px - x0) / dx, tb = (swath.last_x_px - x0) / dx;
  const double enter = std::max(0.0, std::min(ta, tb)), leave = std::min(1.0, std::max(ta, tb));
  if (enter > leave) return;
  auto at = [&](double t, int& x, int& y) {
    x = std::clamp(static_cast<int>(std::lround(x0 + t * dx)), swath.first_x_px, swath.last_x_px);
    y = static_cast<int>(std::lround(y0 + t * dy));
  };
  int ax, ay, bx, by;
  at(enter, ax, ay);
  at(leave, bx, by);
  g.Line(ax, ay, bx, by);
}

bool MultipleOf5(int v) { return v % 5 == 0; }

// Inside the ground bounds (strict comparisons). Longitudes are also tried one turn lower and one
// higher: the bounds reach below -180 degrees when the picture spans the date line, and up to 181
// when its eastern corners lie within half a degree west of it.
bool InsideBounds(const GroundBounds& b, double lat_deg, double& lon_deg) {
  if (!(b.min_latitude_deg < lat_deg && lat_deg < b.max_latitude_deg)) return false;
  for (const double turn : {0.0, -360.0, 360.0}) {
    const double lon = lon_deg + turn;
    if (b.min_longitude_deg < lon && lon < b.max_longitude_deg) {
      lon_deg = lon;
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<MapRecord> ReadMapFile(const platform::FileSystem& files, std::string_view name,
                                   bool& found) {
  std::vector<MapRecord> records;
  platform::RecordFile f;
  found = f.TryOpen(files, name, kMapRecordBytes, platform::RecordFile::Mode::kReadOnly) == 0;
  if (!found) return records;
  std::vector<uint8_t> buffer(kChunkRecords * kMapRecordBytes);
  for (;;) {
    const size_t n = f.ReadSome(buffer.data(), kChunkRecords);
    for (size_t i = 0; i < n; ++i) {
      const uint8_t* b = &buffer[i * kMapRecordBytes];
      auto word = [b](int k) { return static_cast<int16_t>(b[k] | (b[k + 1] << 8)); };
      records.push_back({word(0), word(2), word(4)});
    }
    if (n < static_cast<size_t>(kChunkRecords)) break;
  }
  f.Close();
  return records;
}

bool EarthToScreen(ViewerState& v, double lat_deg, double lon_deg, int& x, int& y) {
  const ImagePoint ip = EarthToImage(v.reg, shared::Radians(lat_deg), shared::Radians(lon_deg));
  if (!ip.ok) return false;
  x = PixelToScreen(v.mapping, ip.p);
  y = LineToScreen(v.mapping, ip.L);
  return x != kFarOffScreen && y != kFarOffScreen;
}

void DrawGrid(ViewerState& v) {
  platform::Graphics& g = v.graphics();
  const GroundBounds& b = v.bounds;
  const Swath swath = SwathOnScreen(v.mapping);
  for (int lat = b.min_latitude_deg; lat <= b.max_latitude_deg; ++lat) {
    int x = 0, y = 0;
    bool have_point = false;
    for (int lon = b.min_longitude_deg; lon <= b.max_longitude_deg; ++lon) {
      have_point = EarthToScreen(v, lat, lon, x, y);
      if (!have_point || lon == b.min_longitude_deg) continue;
      PutPixelInSwath(g, swath, x, y, kGridColour);
      if (MultipleOf5(lat) && MultipleOf5(lon)) PlusSign(g, swath, x, y, kGridColour);
    }
    if (have_point) PutPixelInSwath(g, swath, x, y, kGridColour);
  }
  const uint8_t colour = g.GetColor();
  g.SetColor(kGridColour);
  for (double p : {0.0, kMiddlePixel, 908.0}) {
    const int x = PixelToScreen(v.mapping, p);
    int b0 = 0;
    do {
      g.Line(x, b0, x, b0 + 5);
      b0 += 10;
    } while (b0 + 5 < v.view.max_y_px);
  }
  g.SetColor(colour);
  Acknowledge(v);
}

void DrawHomeMarker(ViewerState& v) {
  int x = 0, y = 0;
  if (!EarthToScreen(v, kHomeLatitude_deg, kHomeLongitude_deg, x, y)) return;
  // The outline of the 5 x 5 square, each pixel once in exclusive-or, as far as it is over the
  // swath: drawn twice it leaves the picture as it was.
  platform::Graphics& g = v.graphics();
  const Swath swath = SwathOnScreen(v.mapping);
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      if (std::abs(dx) != 2 && std::abs(dy) != 2) continue;
      const int px = x + dx, py = y + dy;
      PutPixelInSwath(g, swath, px, py, static_cast<uint8_t>(g.GetPixel(px, py) ^ kGridColour));
    }
  }
}

void DrawMapRecords(ViewerState& v, const std::vector<MapRecord>& records, uint8_t colour,
                    bool& abort) {
  platform::Graphics& g = v.graphics();
  g.SetColor(colour);
  g.SetLineStyle(platform::LineStyle::kSolid, 0xFFFF, platform::kNormalWidth);
  const Swath swath = SwathOnScreen(v.mapping);
  bool pen_down = false;
  int last_x = 0, last_y = 0;  // the pen's point, which may lie beside the swath
  for (size_t i = 0; i < records.size(); ++i) {
    const MapRecord& r = records[i];
    if (abort) break;
    if (i % kKeyTestEvery == 0 && v.platform.keyboard.KeyPressed()) {
      if (shared::ReadKey(v.screen).IsChar(platform::key::kEsc)) abort = true;
    }
    if (r.code < 1) continue;
    const double lat = r.latitude_arcmin / 60.0;
    double lon = r.longitude_arcmin / 60.0;
    int x = 0, y = 0;
    if (!InsideBounds(v.bounds, lat, lon) || !EarthToScreen(v, lat, lon, x, y)) {
      pen_down = false;
      continue;
    }
    if (r.code <= 5 && pen_down) {
      LineInSwath(g, swath, last_x, last_y, x, y);
    } else {
      PutPixelInSwath(g, swath, x, y, colour);
    }
    g.MoveTo(x, y);
    last_x = x, last_y = y;
    pen_down = true;
  }
}

void DrawMapFile(ViewerState& v, std::string_view name, uint8_t colour, bool& abort) {
  bool found = false;
  const std::vector<MapRecord> records = ReadMapFile(v.platform.files, name, found);
  if (!found) return;
  DrawMapRecords(v, records, colour, abort);
}

void DrawMapFiles(ViewerState& v) {
  bool abort = false;
  const uint8_t colour = v.graphics().GetColor();
  for (std::string_view name : kMapFiles) {
    if (abort) break;
    DrawMapFile(v, name, kMapColour, abort);
  }
  v.graphics().SetColor(colour);
  Acknowledge(v);
}

}  // namespace apttess3
