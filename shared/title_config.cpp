/*
 * Shows an optional title file on a cleared screen and then reads drives and directories from an
 * optional configuration file. ShowHeaderAndReadConfig drives both steps: the header lines are
 * read, judged as a whole to be UTF-8 or code page 437, converted if needed, and written with
 * their tabs expanded. The configuration is read line by line in a fixed order, each line reduced
 * to a value by the small parsing functions at the end, which keep no state.
 */
#include "shared/title_config.hpp"

#include <cctype>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/files.hpp"
#include "shared/file_picker.hpp"

namespace shared {

namespace {

// True when `text` holds at least one multi-byte UTF-8 sequence and nothing that is not UTF-8: a
// header written with a UTF-8 editor rather than in code page 437.
bool IsUtf8Text(std::string_view text) {
  // Plain ASCII leaves this false, so such text is shown without conversion.
  bool multibyte = false;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    if (lead >= 0x80) {
      // Bytes 80 to BF only continue a sequence, C0 and C1 could only start overlong forms, and F5
      // upward would pass the last Unicode code point, so none of them is accepted as a lead.
      if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
      else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
      else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
      else
        return false;
      // A sequence cut off by the end of the text is refused here, which also keeps the loop below
      // within bounds.
      if (i + length > text.size()) return false;
      for (size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
      }
      multibyte = true;
    }
    i += length;
  }
  return multibyte;
}

std::vector<std::string> ReadHeaderLines(const platform::FileSystem& files,
                                         const std::string& path) {
  std::vector<std::string> lines;
  platform::TextReader reader(files, path);
  while (!reader.Eof() && static_cast<int>(lines.size()) < kMaxHeaderLines) {
    lines.push_back(reader.ReadLine());
  }
  reader.Close();
  return lines;
}

// Tabs to blanks up to the next multiple of 8 columns; the console would show a tab as a glyph.
std::string ExpandTabs(const std::string& line) {
  if (line.find('\t') == std::string::npos) return line;
  std::string out;
  for (char ch : line) {
    if (ch == '\t') {
      // With "ab" in out this adds 8 - 2 = 6 blanks; at a multiple of 8 it adds a full 8, so a tab
      // is never lost.
      out.append(8 - out.size() % 8, ' ');
    } else {
      out.push_back(ch);
    }
  }
  return out;
}

void ShowHeader(Screen& s, const std::string& path) {
  std::vector<std::string> lines = ReadHeaderLines(s.platform.files, path);
  std::string all;
  // The encoding is decided once for all lines read, so one line that is not UTF-8 makes the whole
  // header count as code page 437.
  for (const std::string& line : lines) all += line;
  const bool utf8 = IsUtf8Text(all);
  for (const std::string& line : lines) {
    // Conversion comes before tab expansion, which counts bytes as columns and would misplace the
    // stops after multi-byte characters.
    s.console().WriteLn(ExpandTabs(utf8 ? platform::Utf8ToCp437(line) : line));
  }
}

void ReadConfig(const platform::FileSystem& files, const std::string& path, PathConfig& config) {
  platform::TextReader reader(files, path);
  // Past the end each call gives an empty string, so a short file leaves its later values empty.
  // The four calls must keep the order of the lines in the file.
  auto next_line = [&reader]() { return reader.Eof() ? std::string() : reader.ReadLine(); };
  config.input_drive = DriveValue(next_line());
  config.input_directory = DirectoryValue(next_line());
  config.output_drive = DriveValue(next_line());
  config.output_directory = DirectoryValue(next_line());
  reader.Close();
}

}  // namespace

std::string ConfigValue(std::string_view line) {
  const size_t end = line.find_first_of(" \t");
  // Without a blank, end is npos and substr takes the whole line.
  return std::string(line.substr(0, end));
}

std::string DriveValue(std::string_view line) {
  if (line.empty()) return {};
  // The cast is needed because toupper is undefined for negative values, which bytes above 7F can
  // have as plain char.
  const int letter = std::toupper(static_cast<unsigned char>(line.front()));
  if (letter < 'A' || letter > 'Z') return {};
  return {static_cast<char>(letter), ':'};
}

std::string DirectoryValue(std::string_view line) {
  std::string value = ConfigValue(line);
  // A line that starts with a blank holds no directory (not the root directory).
  if (value.empty()) return value;
  if (value.back() != '\\' && value.back() != '/') value.push_back('\\');
  return value;
}

void ShowHeaderAndReadConfig(Screen& s, std::string_view base_name, PathConfig& config) {
  platform::Console& c = s.console();
  c.FullScreenWindow();
  c.ClrScr();
  const std::string base(base_name);
  if (FileExists(s.platform.files, base + ".HDR")) ShowHeader(s, base + ".HDR");
  // The reset stands outside the file check so that a missing file empties the caller's old
  // values.
  config = PathConfig{};
  if (FileExists(s.platform.files, base + ".CFG"))
    ReadConfig(s.platform.files, base + ".CFG", config);
}

}  // namespace shared
