// Helpers for the updater's tests: a scratch directory that is the current directory, files
// written and read byte for byte, and whole runs of the program on a headless platform.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "platform/testing/scratch_directory.hpp"

namespace elemsync::testing {

// A fresh directory that is the current directory for the test's life.
class ScratchDirectory : public ::testing::Test {
 protected:
  static void Put(const std::filesystem::path& path, const std::string& bytes);
  static std::string Get(const std::filesystem::path& path);
  static bool Exists(const std::filesystem::path& path) { return std::filesystem::exists(path); }
  // The names in a directory, sorted.
  static std::vector<std::string> Names(const std::filesystem::path& dir);

  const platform::testing::ScratchDirectory scratch_{
      "elemsync", platform::testing::ScratchDirectory::Enter::kYes};
  const std::filesystem::path dir_ = scratch_.path();
};

// The outcome of one run of the program.
struct RunResult {
  int exit_code = -1;
  std::unique_ptr<platform::Platform> platform;
  std::vector<platform::CellGrid> waits;  // the screen each time the program waited for a key

  const platform::Console& console() const { return platform->console; }
  // `length` CP437 codes from column, row of the final screen.
  std::string Text(int column, int row, int length) const;
  static std::string Text(const platform::CellGrid& g, int column, int row, int length);
  uint8_t Attr(int column, int row) const { return console().At(column, row).attribute; }
  // Row `row` of the final screen without trailing blanks.
  std::string Row(int row) const;
  static std::string Row(const platform::CellGrid& g, int row);
};

// Runs the updater headless with a key script and a fixed clock (default 2026-12-20 18:00 UTC).
RunResult RunUpdater(const std::string& keys, const std::string& clock = "2026-12-20T18:00:00");

// The eight lines of ELEMSYNC.CFG with the data directory DATA\ and no drive prefix.
struct ConfigLines {
  std::string drive;
  std::string directory = "DATA\\";
  std::string master = "MASTER.TXT";
  std::string pause = "0";
  std::string ask_replace = "N", ask_delete_unchanged = "N", ask_delete_missing = "N";
  std::string lines_per_set = "3";
  std::string Text() const;
};

// Three lines of a set (name, line 1, line 2), each ended by CR LF.
std::string Set3(const std::string& name, const std::string& line1, const std::string& line2);
// Line 1 and line 2, each ended by CR LF.
std::string Set2(const std::string& line1, const std::string& line2);

}  // namespace elemsync::testing
