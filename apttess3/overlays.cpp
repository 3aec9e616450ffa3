#include "apttess3/overlays.hpp"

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

void PlusSign(platform::Graphics& g, int x, int y, uint8_t colour) {
  for (int i = -2; i <= 2; ++i) {
    g.PutPixel(x + i, y, colour);
    g.PutPixel(x, y + i, colour);
  }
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
  for (int lat = b.min_latitude_deg; lat <= b.max_latitude_deg; ++lat) {
    int x = 0, y = 0;
    bool have_point = false;
    for (int lon = b.min_longitude_deg; lon <= b.max_longitude_deg; ++lon) {
      have_point = EarthToScreen(v, lat, lon, x, y);
      if (!have_point || lon == b.min_longitude_deg) continue;
      g.PutPixel(x, y, kGridColour);
      if (MultipleOf5(lat) && MultipleOf5(lon)) PlusSign(g, x, y, kGridColour);
    }
    if (have_point) g.PutPixel(x, y, kGridColour);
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
  platform::Graphics& g = v.graphics();
  const uint8_t colour = g.GetColor();
  const platform::WriteMode mode = g.GetWriteMode();
  g.SetColor(kGridColour);
  g.SetWriteMode(platform::WriteMode::kXor);
  g.Rectangle(x - 2, y - 2, x + 2, y + 2);
  g.SetWriteMode(mode);
  g.SetColor(colour);
}

void DrawMapRecords(ViewerState& v, const std::vector<MapRecord>& records, uint8_t colour,
                    bool& abort) {
  platform::Graphics& g = v.graphics();
  g.SetColor(colour);
  g.SetLineStyle(platform::LineStyle::kSolid, 0xFFFF, platform::kNormalWidth);
  bool pen_down = false;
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
      g.LineTo(x, y);
    } else {
      g.PutPixel(x, y, colour);
      g.MoveTo(x, y);
    }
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
