/*
 * Writes and reads the files of a test, builds their contents with CR LF line ends, and runs the
 * updater against them in the current directory. A run takes scripted keys and a set clock, and
 * its result keeps the platform alive so that the final screen can be read afterwards. Files must
 * be put in place before the run.
 */
#include "elemsync/tests/test_support.hpp"

#include <algorithm>
#include <fstream>

#include "elemsync/elemsync.hpp"

namespace elemsync::testing {

namespace fs = std::filesystem;

void ScratchDirectory::Put(const fs::path& path, const std::string& bytes) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // a run reads them.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ScratchDirectory::Get(const fs::path& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> ScratchDirectory::Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::string RunResult::Text(const platform::CellGrid& g, int column, int row, int length) {
  std::string out;
  // Columns and rows count from 1; text reaching past the right edge comes back shorter than
  // length.
  for (int x = column; x < column + length && x <= platform::kScreenColumns; ++x) {
    out.push_back(static_cast<char>(g[row - 1][x - 1].code));
  }
  return out;
}

std::string RunResult::Text(int column, int row, int length) const {
  return Text(console().cells(), column, row, length);
}

std::string RunResult::Row(const platform::CellGrid& g, int row) {
  std::string text = Text(g, 1, row, platform::kScreenColumns);
  // On a blank row the search gives npos, and npos + 1 wraps to 0, so everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string RunResult::Row(int row) const { return Row(console().cells(), row); }

RunResult RunUpdater(const std::string& keys, const std::string& clock) {
  RunResult result;
  result.platform =
      platform::Platform::Headless({.keys = keys, .clock = platform::ParseClockSetting(clock)});
  platform::Platform& p = *result.platform;
  p.keyboard.SetWaitHook([&] { result.waits.push_back(p.console.cells()); });
  result.exit_code = Run(p);
  // The hook refers to the local result, while the platform outlives this function, so it is
  // removed before returning.
  p.keyboard.SetWaitHook({});
  return result;
}

std::string ConfigLines::Text() const {
  std::string text;
  for (const std::string& line : {drive, directory, master, pause, ask_replace,
                                  ask_delete_unchanged, ask_delete_missing, lines_per_set}) {
    // An empty value still takes its line, as drive does by default, which keeps later settings in
    // position.
    text += line + "\r\n";
  }
  return text;
}

std::string Set3(const std::string& name, const std::string& line1, const std::string& line2) {
  return name + "\r\n" + line1 + "\r\n" + line2 + "\r\n";
}

std::string Set2(const std::string& line1, const std::string& line2) {
  return line1 + "\r\n" + line2 + "\r\n";
}

}  // namespace elemsync::testing
