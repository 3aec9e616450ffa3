/*
 * Puts the image and its texts on the graphics screen. Opening graphics sets the screen size that
 * the offsets, the drawing loop and the text boxes are worked from, so it has to come first.
 * Drawing then takes the line count from the file, pulls the offsets into range and copies one
 * image line to each screen row. Texts go over the picture in character cells 8 pixels wide, and
 * put the drawing colour back afterwards.
 */
#include "apttess3/picture.hpp"

#include <algorithm>
#include <vector>

#include "platform/graphics_error.hpp"
#include "platform/keys.hpp"

namespace apttess3 {

namespace {

constexpr unsigned kAckHz = 1000;
constexpr unsigned kAckMs = 50;
constexpr uint8_t kSolidBlock = 219;
constexpr uint8_t kBlack = 0, kWhite = 255;

// Esc stops the drawing; other keys waiting are read and dropped.
bool EscPressed(ViewerState& v) {
  // Reads while a key is waiting, so it does not hold up the drawing; keys typed after Esc stay in
  // the queue.
  while (v.platform.keyboard.KeyPressed()) {
    const shared::Key k = shared::ReadKey(v.screen);
    if (k.IsChar(platform::key::kEsc)) return true;
  }
  return false;
}

}  // namespace

void Acknowledge(ViewerState& v) {
  platform::Sound& s = v.platform.sound;
  for (int i = 0; i < 3; ++i) {
    s.Tone(kAckHz);
    s.Delay(kAckMs);
    s.NoSound();
    s.Delay(kAckMs);
  }
}

void OpenGraphics(ViewerState& v) {
  platform::Graphics& g = v.graphics();
  const int code = g.Open(v.view.mode);
  if (code != platform::kGraphicsOk) {
    platform::EndWithGraphicsError(v.console(), g.ErrorMessage(code));
  }
  v.in_graphics = true;
  g.ClearDevice();
  v.view.max_x_px = g.MaxX();
  v.view.max_y_px = g.MaxY();
  v.cursor_x_px = v.view.max_x_px / 2;
  v.cursor_y_px = v.view.max_y_px / 2;
}

void ClampOffsets(ViewWindow& w) {
  // The outer maximum decides when the screen is wider than a line: 1023 gives -224, hence 0. With
  // 319 the offset may go up to 480.
  const int x = std::max(0, std::min<int>(w.x_offset_px, kLineBytes - 1 - w.max_x_px));
  const int64_t last_start = int64_t{w.line_count} - w.max_y_px - 1;
  const int64_t y = std::max<int64_t>(0, std::min<int64_t>(w.y_offset_lines, last_start));
  w.x_offset_px = static_cast<int16_t>(x);
  w.y_offset_lines = static_cast<int16_t>(std::min<int64_t>(y, INT16_MAX));
}

void DrawImage(ViewerState& v) {
  ViewWindow& w = v.view;
  platform::RecordFile file(v.platform.files, v.image_path, kLineBytes,
                            platform::RecordFile::Mode::kReadOnly);
  // Must come before ClampOffsets, which limits the y offset by this count.
  w.line_count = static_cast<int32_t>(std::min<int64_t>(file.RecordCount(), INT32_MAX));
  ClampOffsets(w);
  const int last = std::min(w.max_x_px, kLineBytes - 1);  // last screen column holding image data
  // An ascending picture is turned round, so a line narrower than the screen sits at the right
  // edge: 1023 - 799 = 224 is its first column.
  const int x_start = w.ascending ? std::max(0, w.max_x_px - (kLineBytes - 1)) : 0;
  std::vector<uint8_t> line(kLineBytes), row(static_cast<size_t>(last) + 1);
  platform::Graphics& g = v.graphics();
  int64_t L = w.y_offset_lines;
  for (int i = 0; i <= w.max_y_px; ++i, L += w.delta_y_lines) {
    if (EscPressed(v)) break;
    // Rows without an image line are passed over and keep what the screen showed.
    if (L < 0 || L >= w.line_count) continue;
    file.Seek(L);
    file.Read(line.data());
    const uint8_t* samples = line.data() + w.x_offset_px;
    if (w.ascending) {
      // Samples run right to left and rows from the bottom up, a half turn that puts the first
      // line of the window at the foot of the screen.
      for (int j = 0; j <= last; ++j) row[j] = samples[last - j];
      g.WriteRow(x_start, w.max_y_px - i, row.data(), last + 1);
    } else {
      g.WriteRow(0, i, samples, last + 1);
    }
    g.Present(false);
  }
  file.Close();
  Acknowledge(v);
}

void DrawCaption(ViewerState& v) {
  const std::string name = v.SatelliteName();
  std::string text = " " + name + ", " + PassTimeText(v.pass).substr(0, 18) + std::string(11, ' ');
  text.resize(33);
  // A space, the name, a comma and space, 18 characters of date and time to the minute, and a
  // closing space: a name of 7 letters gives 29 cells.
  const int n = static_cast<int>(name.size()) + 22;
  const int x = std::max(0, (v.view.max_x_px - 8 * n) / 2);
  platform::Graphics& g = v.graphics();
  const uint8_t colour = g.GetColor();
  g.SetColor(kBlack);
  g.OutTextXY(x, 0, std::string(static_cast<size_t>(n), static_cast<char>(kSolidBlock)));
  g.SetColor(kWhite);
  g.OutTextXY(x, 0, text);
  g.SetColor(colour);
  Acknowledge(v);
}

void ShowNote(ViewerState& v, std::string line1, std::string line2) {
  platform::Graphics& g = v.graphics();
  v.platform.sound.Bell();
  // Two cells are kept for the margins: 320 pixels are 40 cells, so 38 characters fit.
  const size_t fits = static_cast<size_t>(std::max(1, (v.view.max_x_px + 1) / 8 - 2));
  if (line1.size() > fits) line1.resize(fits);
  if (line2.size() > fits) line2.resize(fits);
  const int width = 8 * static_cast<int>(std::max(line1.size(), line2.size()) + 2);
  const int x = std::max(0, (v.view.max_x_px + 1 - width) / 2);
  // The box is 20 rows high: blocks at 0, 8 and 12, each 8 rows, overlap to cover rows 0 to 19,
  // the same rows as saved here.
  const platform::Graphics::Image saved = g.GetImage(x, 0, x + width - 1, 19);
  const uint8_t colour = g.GetColor();
  const std::string blocks(static_cast<size_t>(width / 8), static_cast<char>(kSolidBlock));
  g.SetColor(0);
  g.OutTextXY(x, 0, blocks);
  g.OutTextXY(x, 8, blocks);
  g.OutTextXY(x, 12, blocks);
  g.SetColor(255);
  g.OutTextXY(x + 8, 1, line1);
  g.OutTextXY(x + 8, 11, line2);
  g.SetColor(colour);
  shared::ReadKey(v.screen);
  g.PutImage(x, 0, saved);
}

std::string ViewerState::SatelliteName() const {
  if (header.PassKnown()) return header_sat_name;
  // Entries count from 1; a number outside the list falls back to the name from the header.
  if (selected_entry >= 1 && selected_entry <= static_cast<int>(satellites.size())) {
    return satellites[selected_entry - 1].name;
  }
  return header_sat_name;
}

}  // namespace apttess3
