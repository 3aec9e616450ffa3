// Whole-program runs of the planner: a key script on a headless platform, in a fresh temporary
// directory (MOON.DAT and PRINTER.TXT land there), then the screen, files and exit code.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "emeplan/planner.hpp"
#include "platform/platform.hpp"
#include "platform/testing/scratch_directory.hpp"

namespace emeplan::testing {

class PlannerScenario : public ::testing::Test {
 protected:
  // 1 January 2003, 00:00 UT unless a test says otherwise.
  static platform::DateTime Clock(int year = 2003, int month = 1, int day = 1) {
    platform::DateTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.weekday = platform::Weekday(year, month, day);
    return t;
  }

  int RunKeys(const std::string& keys, platform::DateTime clock = Clock(),
              std::string printer = platform::kDefaultPrinterTarget) {
    platform::HeadlessOptions options;
    options.keys = keys;
    options.clock = clock;
    options.printer = std::move(printer);
    options.screen_log = (dir_ / "screens.log").string();
    platform_ = platform::Platform::Headless(options);
    exit_code_ = emeplan::Run(*platform_);
    return exit_code_;
  }

  std::string Row(int row) const { return platform_->console.RowText(row); }
  // The text from a column, `count` characters (CP437 shown as UTF-8 only matters for the marker).
  std::string Text(int row, int column, size_t count) const {
    std::string out;
    for (size_t i = 0; i < count; ++i)
      out.push_back(
          static_cast<char>(platform_->console.At(column + static_cast<int>(i), row).code));
    return out;
  }
  uint8_t Attr(int row, int column) const { return platform_->console.At(column, row).attribute; }
  uint8_t Code(int row, int column) const { return platform_->console.At(column, row).code; }
  bool ScreenBlank() const {
    for (int r = 1; r <= platform::kScreenRows; ++r)
      if (Row(r).find_first_not_of(' ') != std::string::npos) return false;
    return true;
  }
  int Bells() const {
    int n = 0;
    for (const auto& line : platform_->sound.log()) n += line == "bell";
    return n;
  }

  static std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  std::string ScreenLog() const { return ReadFile((dir_ / "screens.log").string()); }

  static constexpr int kAttrNormal = 0x07, kAttrBright = 0x0F, kAttrReverse = 0x70,
                       kAttrBlinkGreen = 0x82, kAttrMagenta = 0x0D;

  const platform::testing::ScratchDirectory scratch_{
      "emeplan", platform::testing::ScratchDirectory::Enter::kYes};
  const std::filesystem::path dir_ = scratch_.path();
  std::unique_ptr<platform::Platform> platform_;
  int exit_code_ = -1;
};

}  // namespace emeplan::testing
