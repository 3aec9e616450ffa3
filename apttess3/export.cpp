#include "apttess3/export.hpp"

#include <cctype>
#include <cstdio>
#include <vector>

#include "apttess3/picture.hpp"
#include "platform/replace_file.hpp"

namespace apttess3 {

namespace {

constexpr size_t kBlockBytes = 64;
constexpr size_t kBatchLineMax = 40;

bool IsNameChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u < 128 && (std::isalnum(u) || c == '-' || c == '_');
}

char SafeNameChar(char c) { return IsNameChar(c) ? c : '_'; }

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

namespace {

ExportPrefixCheck CheckSyntax(std::string_view prefix) {
  // rawtogif takes a last argument that starts with '-' for an option.
  if (!prefix.empty() && prefix.front() == '-') return ExportPrefixCheck::kOptionDash;
  const bool drive =
      prefix.size() >= 2 && prefix[1] == ':' && std::isalpha(static_cast<unsigned char>(prefix[0]));
  for (size_t i = 0; i < prefix.size(); ++i) {
    const char c = prefix[i];
    if (c == ':') {
      if (i != 1 || !drive) return ExportPrefixCheck::kRefused;  // only as a drive, "D:"
    } else if (c == '\\') {
      // The shell that runs the batch file drops a backslash: "R\" reaches rawtogif as "R".
      if (i != 2 || !drive || i + 1 != prefix.size()) return ExportPrefixCheck::kBackslash;
    } else if (!IsNameChar(c) && c != '.') {
      return ExportPrefixCheck::kRefused;
    }
  }
  return ExportPrefixCheck::kSafe;
}

}  // namespace

bool SafeExportPrefix(std::string_view prefix) {
  return CheckSyntax(prefix) == ExportPrefixCheck::kSafe;
}

ExportPrefixCheck CheckExportPrefix(std::string_view prefix, const platform::FileSystem& files) {
  const ExportPrefixCheck syntax = CheckSyntax(prefix);
  if (syntax != ExportPrefixCheck::kSafe || prefix.empty() || prefix.back() != '\\') {
    return syntax;
  }
  // "D:\" names the drive's root; rawtogif gets "D:", which must mean the same place (it does
  // for a mapped drive; an unmapped one is dropped, and "\" alone is the host's root).
  const std::string probe = "22035N9A.RAW";
  return files.HostPath(std::string(prefix) + probe) ==
                 files.HostPath(std::string(prefix.substr(0, 2)) + probe)
             ? ExportPrefixCheck::kSafe
             : ExportPrefixCheck::kBackslash;
}

ExportResult ExportPicture(ViewerState& v) {
  if (v.output_letter == 0) return {ExportOutcome::kNoLetter};
  if (CheckExportPrefix(v.config.export_prefix, v.platform.files) != ExportPrefixCheck::kSafe) {
    return {ExportOutcome::kRefused};
  }
  const std::string stem = v.output_base + v.output_letter;
  platform::Graphics& g = v.graphics();
  const int width = v.view.max_x_px + 1, height = v.view.max_y_px + 1;
  std::vector<uint8_t> grey(static_cast<size_t>(width) * height);
  size_t i = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) grey[i++] = v.grey.map[g.GetPixel(x, y)];
  }

  const platform::FileSystem& files = v.platform.files;
  const std::string raw_name = v.config.export_prefix + stem + ".RAW", bat_name = stem + ".BAT";
  const std::string raw_host = files.HostPath(raw_name);
  // Both files are new names: whatever stands under one is replaced, nothing it points to touched.
  const platform::ReplaceOptions options{.durable = true, .follow_links = false};
  platform::ReplacingWriter raw, bat;
  bool raw_placed = false;
  try {
    raw.Open(raw_host, raw_name, options);
    // Whole blocks only, as the picture was written in blocks.
    raw.Write(std::string_view(reinterpret_cast<const char*>(grey.data()),
                               grey.size() / kBlockBytes * kBlockBytes));
    raw.Finish();
    bat.Open(files.HostPath(bat_name), bat_name, options);
    bat.Write(BatchLine(stem, width, height, v.config.export_prefix) + "\r\n");
    bat.Finish();
    raw.Publish();
    raw_placed = true;
    bat.Publish();
  } catch (const platform::IoError& e) {
    raw.Discard();
    bat.Discard();
    if (raw_placed) platform::RemoveHostFile(raw_host);  // no raw picture without its batch file
    return {ExportOutcome::kFailed, e.code(), e.path()};
  }

  v.output_letter = NextOutputLetter(v.output_letter);
  Acknowledge(v);
  return {ExportOutcome::kWritten};
}

}  // namespace apttess3
