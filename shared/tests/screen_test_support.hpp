// Helpers for the toolkit tests: a headless platform with a key script, screen snapshots taken
// each time the program waits for a key, and a scratch directory that is the current directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "platform/testing/scratch_directory.hpp"
#include "shared/screen.hpp"

namespace shared::testing {

// Attribute bytes of the toolkit's colour pairs.
constexpr uint8_t kNormal = 0x07, kAlert = 0x0E, kWhiteFrame = 0x0F, kBlueRow = 0x17;

// A headless platform whose screen is recorded at every key wait.
struct Rig {
  explicit Rig(const std::string& keys, ScreenEdition edition = ScreenEdition::kTracker)
      : p(platform::Platform::Headless({.keys = keys})), screen(*p, edition) {
    p->keyboard.SetWaitHook([this] { waits.push_back(p->console.cells()); });
  }

  platform::Console& console() { return p->console; }
  // `length` CP437 codes from column, row of a grid (the live screen by default).
  static std::string Text(const platform::CellGrid& g, int column, int row, int length) {
    std::string out;
    for (int x = column; x < column + length; ++x)
      out.push_back(static_cast<char>(g[row - 1][x - 1].code));
    return out;
  }
  std::string Text(int column, int row, int length) const {
    return Text(p->console.cells(), column, row, length);
  }
  uint8_t Attr(int column, int row) const { return p->console.At(column, row).attribute; }
  uint8_t Code(int column, int row) const { return p->console.At(column, row).code; }
  // The screen-absolute window rectangle.
  std::vector<int> Window() const {
    const auto& c = p->console;
    return {c.WindowLeft(), c.WindowTop(), c.WindowRight(), c.WindowBottom()};
  }

  std::unique_ptr<platform::Platform> p;
  Screen screen;
  std::vector<platform::CellGrid> waits;  // the screen at each key wait
};

// Fills the screen with a character, so what a call clears or leaves stands out.
inline void FillScreen(platform::Console& c, char ch) {
  c.FullScreenWindow();
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (row == 25 && column == 80) continue;  // writing there would scroll
      c.GotoXY(column, row);
      c.WriteChar(static_cast<uint8_t>(ch));
    }
  }
  c.GotoXY(1, 1);
}

// A fresh directory that is the current directory for the test's life.
class ScratchDirectory : public ::testing::Test {
 protected:
  void Touch(const std::string& name, const std::string& content = "") const;
  const platform::testing::ScratchDirectory scratch_{
      "shared_screen", platform::testing::ScratchDirectory::Enter::kYes};
  const std::filesystem::path dir_ = scratch_.path();
};

inline void ScratchDirectory::Touch(const std::string& name, const std::string& content) const {
  std::filesystem::create_directories((dir_ / name).parent_path());
  FILE* f = std::fopen((dir_ / name).c_str(), "wb");
  ASSERT_NE(f, nullptr) << name;
  std::fwrite(content.data(), 1, content.size(), f);
  std::fclose(f);
}

}  // namespace shared::testing
