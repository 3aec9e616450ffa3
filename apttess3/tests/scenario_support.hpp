// Whole-program runs of the viewer on a headless platform in a scratch directory that holds a copy
// of the demo data (demo/apttess3): a key script in, the text screen, the sounds, the graphics
// framebuffer and the files written out.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "apttess3/viewer.hpp"
#include "platform/framebuffer.hpp"
#include "platform/platform.hpp"
#include "platform/testing/scratch_directory.hpp"

namespace apttess3::testing {

namespace fs = std::filesystem;

inline std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

struct RunResult {
  int exit_code = 0;
  std::string screen;               // 25 lines of 80 characters
  std::vector<std::string> sounds;  // "tone HZ MS", "bell"
  platform::Frame frame;            // the graphics screen as the run left it
  std::string exit_message;
  int Tones(unsigned hz) const {
    int n = 0;
    for (const std::string& s : sounds) n += s.rfind("tone " + std::to_string(hz) + " ", 0) == 0;
    return n;
  }
  int Bells() const {
    int n = 0;
    for (const std::string& s : sounds) n += s == "bell";
    return n;
  }
  platform::CellGrid cells;
  // Row 1-25 of the text screen as CP437 text of 80 characters.
  std::string Row(int row) const {
    std::string text;
    for (const platform::Cell& c : cells[static_cast<size_t>(row - 1)])
      text += static_cast<char>(c.code);
    return text;
  }
  uint8_t Attribute(int column, int row) const {
    return cells[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)].attribute;
  }
};

class ViewerScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path demo = fs::path(ORBKIT_SOURCE_DIR) / "demo" / "apttess3";
    for (const auto& entry : fs::directory_iterator(demo)) {
      fs::copy_file(entry.path(), dir_ / entry.path().filename());
    }
  }

  bool HaveMaps() const { return fs::exists(dir_ / "COAST.WDB"); }

  // Runs the viewer on the key script; `prepare` may set up the graphics device first.
  RunResult Run(const std::string& keys, bool graphics_available = true) {
    platform::HeadlessOptions options;
    options.keys = keys;
    options.drives = drives_;
    std::unique_ptr<platform::Platform> p = platform::Platform::Headless(options);
    auto device = std::make_unique<platform::Framebuffer>();
    platform::Framebuffer* fb = device.get();
    if (!graphics_available) fb->SetUnavailable(graphics_failure_);
    p->SetGraphics(std::move(device));
    RunResult r;
    r.exit_code = apttess3::Run(*p);
    r.screen = p->console.TextDump();
    r.cells = p->console.cells();
    r.sounds = p->sound.log();
    r.frame = fb->Snapshot();
    r.exit_message = p->exit_message();
    return r;
  }

  const platform::testing::ScratchDirectory scratch_{
      "apttess3_scenario", platform::testing::ScratchDirectory::Enter::kYes};
  const fs::path dir_ = scratch_.path();
  platform::DriveMap drives_;  // what DOS drives mean in the runs
  std::string graphics_failure_ =
      "no display";  // the library's message when graphics is unavailable
};

// Keys from the title to the picture of DEMO.RSA with the settings of APTTESS3.CFG (640 x 480,
// lines 480-959, descending pass known from the header).
constexpr const char* kOpenDemo =
    "<Enter>\n"                                  // title
    "<Enter>\n"                                  // DEMO.RSA, the default
    "<Enter> <Enter> <Enter> <Enter> <Enter>\n"  // mode, offsets, steps as configured
    "<Enter>\n";                                 // pass time unchanged

constexpr int kDemoYOffset = 480;
constexpr int kWidth = 640, kHeight = 480;

}  // namespace apttess3::testing
