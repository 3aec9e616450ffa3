#include "apttess3/export.hpp"

#include <cctype>
#include <cstdio>
#include <vector>

#include "apttess3/picture.hpp"

namespace apttess3 {

namespace {

constexpr size_t kBlockBytes = 64;
constexpr size_t kBatchLineMax = 40;

char SafeNameChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u < 128 && (std::isalnum(u) || c == '-' || c == '_')) ? c : '_';
}

std::string AtLeastThreeDigits(int v) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d", v);
  return text;
}

}  // namespace

std::string OutputBase(std::string_view date_key, std::string_view satellite_name) {
  std::string base(date_key);
  base += satellite_name.empty() ? '_' : SafeNameChar(satellite_name.front());
  base += satellite_name.empty() ? '_' : SafeNameChar(satellite_name.back());
  return base;
}

char NextOutputLetter(char letter) {
  if (letter >= 'A' && letter < 'Z') return static_cast<char>(letter + 1);
  if (letter == 'Z') return '0';
  if (letter >= '0' && letter < '9') return static_cast<char>(letter + 1);
  return 0;
}

void SkipExportedLetters(ViewerState& v) {
  auto taken = [&v](const std::string& stem) {
    const platform::FileSystem& f = v.platform.files;
    return f.Exists(stem + ".GIF") || f.Exists(stem + ".BAT") ||
           f.Exists(v.config.export_prefix + stem + ".RAW");
  };
  while (v.output_letter != 0 && taken(v.output_base + v.output_letter)) {
    v.output_letter = NextOutputLetter(v.output_letter);
  }
}

std::string BatchLine(std::string_view stem, int width, int height, std::string_view prefix) {
  std::string line = "rawtogif " + std::string(stem) + " " + AtLeastThreeDigits(width) + " " +
                     AtLeastThreeDigits(height) + " " + std::string(prefix);
  if (line.size() > kBatchLineMax) line.resize(kBatchLineMax);
  return line;
}

bool ExportPicture(ViewerState& v) {
  if (v.output_letter == 0) return false;
  const std::string stem = v.output_base + v.output_letter;
  platform::Graphics& g = v.graphics();
  const int width = v.view.max_x_px + 1, height = v.view.max_y_px + 1;
  std::vector<uint8_t> grey(static_cast<size_t>(width) * height);
  size_t i = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) grey[i++] = v.grey.map[g.GetPixel(x, y)];
  }
  platform::RecordFile raw(v.platform.files, v.config.export_prefix + stem + ".RAW", kBlockBytes,
                           platform::RecordFile::Mode::kCreate);
  raw.Write(grey.data(), grey.size() / kBlockBytes);
  raw.Close();

  platform::TextWriter bat(v.platform.files, stem + ".BAT");
  bat.WriteLine(BatchLine(stem, width, height, v.config.export_prefix));
  bat.Close();

  v.output_letter = NextOutputLetter(v.output_letter);
  Acknowledge(v);
  return true;
}

}  // namespace apttess3
