// Whole runs of the video test with key scripts on a headless platform: the colour text screen,
// the menu, the test pattern of a mode checked pixel by pixel in the recorded frame, the palette
// file and the start failures.
#include "gfxtest/gfxtest.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gfxtest/palette_file.hpp"
#include "platform/cp437.hpp"
#include "platform/font8x8.hpp"
#include "platform/framebuffer.hpp"
#include "platform/io_error.hpp"
#include "platform/platform.hpp"
#include "platform/testing/png_reader.hpp"
#include "platform/testing/scratch_directory.hpp"

namespace gfxtest {
namespace {

namespace fs = std::filesystem;

using platform::testing::Png;
using platform::testing::ReadPng;

// The demo palette file, read here on its own: 256 lines of three numbers.
std::vector<uint32_t> DemoPaletteRgb() {
  std::ifstream in(fs::path(ORBKIT_SOURCE_DIR) / "demo" / "gfxtest" / "BGRY.PAL");
  std::vector<uint32_t> rgb;
  int r, g, b;
  while (in >> r >> g >> b) {
    auto eight = [](int v) { return static_cast<uint32_t>((v * 255 + 31) / 63); };
    rgb.push_back(eight(r) << 16 | eight(g) << 8 | eight(b));
  }
  return rgb;
}

class GfxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(ORBKIT_SOURCE_DIR) / "demo" / "gfxtest" / "BGRY.PAL", dir_ / "BGRY.PAL");
  }

  int RunWith(const std::string& keys, const std::string& video = "headless") {
    platform::HeadlessOptions options;
    options.keys = keys;
    options.video = video;
    options.frame_path = (dir_ / "frame.png").string();
    options.frame_log_dir = (dir_ / "frames").string();
    options.screen_log = (dir_ / "screens.txt").string();
    platform_ = platform::Platform::Headless(options);
    const int code = gfxtest::Run(*platform_);
    platform_->WriteAutomationFiles();
    return code;
  }

  // The screens logged at each key wait.
  std::vector<std::string> Screens() const {
    std::ifstream in(dir_ / "screens.txt");
    std::vector<std::string> screens(1);
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("--- key wait", 0) == 0) {
        screens.emplace_back();
      } else {
        screens.back() += line + "\n";
      }
    }
    return screens;
  }

  // Row `row` of a logged screen, as CP437 (one byte a column).
  static std::string Row(const std::string& screen, int row) {
    std::istringstream in(screen);
    std::string line;
    for (int r = 1; r <= row; ++r) std::getline(in, line);
    return platform::Utf8ToCp437(line);
  }

  int LoggedFrames() const {
    int n = 0;
    if (fs::exists(dir_ / "frames")) {
      for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_ / "frames")) ++n;
    }
    return n;
  }

  const platform::testing::ScratchDirectory scratch_{
      "gfxtest", platform::testing::ScratchDirectory::Enter::kYes};
  const fs::path dir_ = scratch_.path();
  std::unique_ptr<platform::Platform> platform_;
};

// Enter past the colour screen, Enter on the first menu choice (320 x 200), Enter to end the
// pattern, then down to Exit Test.
constexpr const char* kMode0Keys =
    "<Enter> <Enter> <Enter> <Down> <Down> <Down> <Down> <Down> <Enter>";

TEST_F(GfxTest, ColourTextScreen) {
  ASSERT_EQ(RunWith(kMode0Keys), 0);
  const std::vector<std::string> screens = Screens();
  ASSERT_GE(screens.size(), 1u);
  const std::string& first = screens[0];
  EXPECT_EQ(Row(first, 25).rfind("Press [ENTER] to continue", 0), 0u);
  EXPECT_NE(Row(first, 2).find("Color Text Test Screen (80 x 24)"), std::string::npos);
  // 512 words of four letters, 19 to a row of the 76-column window: 26 full rows and 18 words,
  // the last of them on the window's bottom row (row 23, from column 3).
  std::string last_row;
  for (int i = 0; i < 18; ++i) last_row += "Test";
  EXPECT_EQ(Row(first, 23).substr(2, 76), last_row + "    ");
  // After Enter the screen is cleared for the menu.
  EXPECT_EQ(Row(screens[1], 3), std::string(80, ' '));
}

TEST_F(GfxTest, ColourTextAttributes) {
  // Stop at the first key wait to look at the cells as the user sees them.
  platform::HeadlessOptions options;
  options.video = "headless";
  platform_ = platform::Platform::Headless(options);
  EXPECT_EQ(gfxtest::Run(*platform_), platform::kExitKeyScriptExhausted);
  const platform::Console& c = platform_->console;
  for (int column = 1; column <= 79; ++column) {
    EXPECT_EQ(c.At(column, 1).attribute >> 4, column % 8) << column;
    EXPECT_EQ(c.At(column, 1).code, ' ');
  }
  for (int row = 3; row <= 23; ++row) {
    for (int k = 0; k < 19; ++k) {
      const int n = (row - 3 + 6) * 19 + k;  // six rows scrolled away
      if (n > 511) break;
      const uint8_t want = static_cast<uint8_t>(((n % 128) / 16) << 4 | (n % 16));
      for (int i = 0; i < 4; ++i) {
        const platform::Cell cell = c.At(3 + 4 * k + i, row);
        ASSERT_EQ(cell.code, static_cast<uint8_t>("Test"[i])) << row << "," << k;
        ASSERT_EQ(cell.attribute, want) << "word " << n;
      }
    }
  }
  EXPECT_EQ(c.At(75, 23).code, ' ');  // the last row holds 18 words
  EXPECT_EQ(c.At(1, 2).code, 0xC9);   // the frame
  EXPECT_EQ(c.At(80, 2).code, 0xBB);
}

TEST_F(GfxTest, MenuWithHints) {
  ASSERT_EQ(RunWith(kMode0Keys), 0);
  const std::vector<std::string> screens = Screens();
  ASSERT_GE(screens.size(), 2u);
  const std::string& menu = screens[1];
  const std::string hint = Row(menu, 25);
  EXPECT_EQ(hint.rfind("Select graphics test mode", 0), 0u) << hint;
  // 31 characters ending at column 79, so from column 49.
  EXPECT_EQ(hint.substr(48), "<\x18\x19 to select, ENTER when done> ");
  EXPECT_NE(Row(menu, 10).find("Select Mode"), std::string::npos);
  const char* items[] = {" 320 x 200", " 640 x 400", " 640 x 480",
                         " 800 x 600", "1024 x 768", " Exit Test"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Row(menu, 11 + i).substr(11, 10), items[i]) << Row(menu, 11 + i);
  }
}

TEST_F(GfxTest, TestPatternOf320x200) {
  ASSERT_EQ(RunWith(kMode0Keys), 0);
  const Png frame = ReadPng(dir_ / "frame.png");
  ASSERT_EQ(frame.width, 320);
  ASSERT_EQ(frame.height, 200);
  const std::vector<uint32_t> pal = DemoPaletteRgb();
  ASSERT_EQ(pal.size(), 256u);
  const uint32_t white = pal[255], black = pal[0];

  // The expected picture, built from the pattern's description.
  std::vector<uint32_t> want(320 * 200, black);
  auto set = [&](int x, int y, uint32_t v) { want[static_cast<size_t>(y) * 320 + x] = v; };
  for (int x = 0; x < 320; ++x) set(x, 0, white), set(x, 199, white);
  for (int y = 0; y < 200; ++y) set(0, y, white), set(319, y, white);
  for (int x = 5; x <= 263; ++x) set(x, 20, white), set(x, 32, white);
  for (int y = 20; y <= 32; ++y) set(5, y, white), set(263, y, white);
  for (int j = 0; j < 256; ++j) {
    for (int y = 22; y <= 30; ++y) set(j + 6, y, pal[j]);
  }
  auto text = [&](int x, int y, const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
      const platform::Glyph8x8& g = platform::kFont8x8[static_cast<uint8_t>(s[i])];
      for (int r = 0; r < 8; ++r) {
        for (int b = 0; b < 8; ++b) {
          if ((g[r] >> (7 - b)) & 1) set(x + 8 * static_cast<int>(i) + b, y + r, white);
        }
      }
    }
  };
  text(5, 5, "Screen now in 320 x 200 mode");
  text(5, 35, "You should see a 256-color bar...");
  text(5, 65, "...and a moving cursor which disappears");  // cut at the right edge

  int wrong = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (frame.At(x, y) != want[static_cast<size_t>(y) * 320 + x] && ++wrong <= 10) {
        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << frame.At(x, y) << " want "
                      << want[static_cast<size_t>(y) * 320 + x];
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  // Spot checks in plain numbers: the bar's ends and the cross's band, rows 50-60.
  EXPECT_EQ(frame.At(6, 26), 0x000000u);    // colour 0: grey 0
  EXPECT_EQ(frame.At(69, 26), 0xFFFFFFu);   // colour 63: grey 63
  EXPECT_EQ(frame.At(70, 22), 0x040000u);   // colour 64: red 1 of 63
  EXPECT_EQ(frame.At(261, 30), 0xFFFFFFu);  // colour 255: white
  for (int y = 50; y <= 60; ++y) {
    for (int x = 1; x < 319; ++x) ASSERT_EQ(frame.At(x, y), 0u) << x << "," << y;
  }
}

TEST_F(GfxTest, MenuReopensOnTheLastChoiceAndThePaletteIsRestored) {
  // 640 x 480 twice (Enter repeats it), then Exit Test, three rows further down.
  ASSERT_EQ(RunWith("<Enter> <Down> <Down> <Enter> <Enter> <Enter> <Enter> <Down> <Down> "
                    "<Down> <Enter>"),
            0);
  EXPECT_EQ(LoggedFrames(), 2);
  const Png first = ReadPng(dir_ / "frames" / "0001.png");
  const Png second = ReadPng(dir_ / "frames" / "0002.png");
  EXPECT_EQ(first.width, 640);
  EXPECT_EQ(first.height, 480);
  EXPECT_EQ(first.rgb, second.rgb);
  // The palette that was loaded before the test is back in the device.
  EXPECT_EQ(platform_->graphics().GetPalette(), platform::DefaultPalette());
  EXPECT_FALSE(platform_->graphics().is_open());
  // At the end: hint line cleared, block cursor.
  const platform::Console& c = platform_->console;
  EXPECT_EQ(c.RowText(25), std::string(80, ' '));
  EXPECT_EQ(c.cursor_shape(), platform::CursorShape::kBlock);
}

TEST_F(GfxTest, OnlyEnterEndsThePatternAndTheColourScreen) {
  ASSERT_EQ(RunWith("<Esc> x <Enter> <Enter> <Esc> <Space> <Down> <Enter> "
                    "<Down> <Down> <Down> <Down> <Down> <Enter>"),
            0);
  EXPECT_EQ(LoggedFrames(), 4);  // Esc, Space, Down and Enter each read in graphics mode
}

TEST_F(GfxTest, EachModeHasItsSizeAndName) {
  struct Case {
    const char* keys;
    int width, height;
  };
  const Case cases[] = {{"<Down>", 640, 400},
                        {"<Down> <Down> <Down>", 800, 600},
                        {"<Down> <Down> <Down> <Down>", 1024, 768}};
  for (const Case& c : cases) {
    fs::remove_all(dir_ / "frames");
    ASSERT_EQ(RunWith(std::string("<Enter> ") + c.keys +
                      " <Enter> <Enter> <Down> <Down> <Down> "
                      "<Down> <Down> <Enter>"),
              0)
        << c.keys;
    const Png frame = ReadPng(dir_ / "frame.png");
    EXPECT_EQ(frame.width, c.width);
    EXPECT_EQ(frame.height, c.height);
    const uint32_t white = 0xFFFFFF;
    EXPECT_EQ(frame.At(c.width - 1, c.height - 1), white);  // the frame round the screen
    EXPECT_EQ(frame.At(c.width - 1, 0), white);
    EXPECT_EQ(frame.At(261, 26), white);  // the bar is 256 pixels wide in every mode
    EXPECT_EQ(frame.At(262, 26), 0u);
  }
}

// A headless device that notes the calls of the start, the palette and the lines, with the time
// of the (virtual) clock at each line, so the moving cross can be followed step by step.
class RecordingDevice : public platform::Framebuffer {
 public:
  explicit RecordingDevice(const platform::Sound& sound) : sound_(sound) {}
  int Open(int mode) override {
    log.push_back("Open " + std::to_string(mode));
    return Framebuffer::Open(mode);
  }
  void SetMode(int mode) override {
    log.push_back("SetMode " + std::to_string(mode));
    Framebuffer::SetMode(mode);
  }
  void ClearDevice() override {
    log.push_back("ClearDevice");
    Framebuffer::ClearDevice();
  }
  platform::Palette GetPalette() const override {
    log.push_back("GetPalette");
    return Framebuffer::GetPalette();
  }
  void SetPalette(const platform::Palette& p) override {
    log.push_back(p == platform::DefaultPalette() ? "SetPalette default" : "SetPalette file");
    Framebuffer::SetPalette(p);
  }
  void Close() override {
    log.push_back("Close");
    Framebuffer::Close();
  }
  void Line(int x1, int y1, int x2, int y2) override {
    if (GetWriteMode() == platform::WriteMode::kXor) {
      std::ostringstream line;
      line << "xor " << static_cast<int>(GetColor()) << " (" << x1 << "," << y1 << ")-(" << x2
           << "," << y2 << ") at " << sound_.elapsed_ms();
      log.push_back(line.str());
    }
    Framebuffer::Line(x1, y1, x2, y2);
  }

  mutable std::vector<std::string> log;

 private:
  const platform::Sound& sound_;
};

TEST_F(GfxTest, ModeTestStartsInMode0AndMovesTheCrossEvery500Ms) {
  platform::HeadlessOptions options;
  // Colour screen, 800 x 600 (the fourth choice), Enter to end the pattern, then Exit Test.
  options.keys = "<Enter> <Down> <Down> <Down> <Enter> <Enter> <Down> <Down> <Enter>";
  platform_ = platform::Platform::Headless(options);
  auto device = std::make_unique<RecordingDevice>(platform_->sound);
  RecordingDevice& d = *device;
  platform_->SetGraphics(std::move(device));
  ASSERT_EQ(gfxtest::Run(*platform_), 0);

  // The colour screen and the menu take no time; the menu pauses 500 ms when it closes.
  const uint64_t start = 500;
  std::vector<std::string> want = {"Open 0", "ClearDevice", "SetMode 3", "GetPalette",
                                   "SetPalette file"};
  for (int k = 1; k <= 15; ++k) {
    const int c = 20 * k;
    const uint64_t shown = start + 500 * static_cast<uint64_t>(k - 1);
    for (const uint64_t at : {shown, shown + 500}) {
      want.push_back("xor 255 (" + std::to_string(c) + ",50)-(" + std::to_string(c) + ",60) at " +
                     std::to_string(at));
      want.push_back("xor 255 (" + std::to_string(c - 5) + ",55)-(" + std::to_string(c + 5) +
                     ",55) at " + std::to_string(at));
    }
  }
  want.insert(want.end(), {"SetPalette default", "Close"});
  EXPECT_EQ(d.log, want);
}

TEST_F(GfxTest, MissingPaletteFileEndsWithItsIoError) {
  fs::remove(dir_ / "BGRY.PAL");
  EXPECT_EQ(RunWith("<Enter>"), platform::io::kFileNotFound);
  EXPECT_NE(platform_->exit_message().find("BGRY.PAL"), std::string::npos)
      << platform_->exit_message();
  EXPECT_EQ(LoggedFrames(), 0);
}

TEST_F(GfxTest, BadNumberInThePaletteFileEndsWithError106) {
  std::ofstream(dir_ / "BGRY.PAL", std::ios::trunc) << "0 0 0\r\n1 x 1\r\n";
  EXPECT_EQ(RunWith("<Enter>"), platform::io::kInvalidNumericFormat);
}

TEST_F(GfxTest, PaletteFileNumbersAreBytes) {
  std::ofstream(dir_ / "BGRY.PAL", std::ios::trunc) << "1 2 3\r\n63 0 63\r\n  300 -1 7\r\n";
  const platform::FileSystem files;
  const platform::Palette p = ReadPaletteFile(files);
  EXPECT_EQ(p[0], (std::array<uint8_t, 3>{1, 2, 3}));
  EXPECT_EQ(p[1], (std::array<uint8_t, 3>{63, 0, 63}));
  EXPECT_EQ(p[2], (std::array<uint8_t, 3>{44, 255, 7}));  // 300 and -1 as bytes
  EXPECT_EQ(p[3], (std::array<uint8_t, 3>{0, 0, 0}));     // past the end of the file
}

TEST_F(GfxTest, GraphicsStartFailure) {
  EXPECT_EQ(RunWith("<Enter> <Enter>", "vga"), 1);
  EXPECT_EQ(platform_->exit_message(),
            "Graphics error: ORBKIT_VIDEO=vga names no graphics backend (sdl or headless)");
  // Written on the text screen, which stayed in text mode.
  bool shown = false;
  for (int row = 1; row <= 25; ++row) {
    shown = shown || platform_->console.RowText(row).rfind("Graphics error: ", 0) == 0;
  }
  EXPECT_TRUE(shown);
  EXPECT_FALSE(platform_->graphics().is_open());
}

// A long reason (the SDL window lists every display it tried) takes one row of the text screen,
// cut with "..."; standard error gets all of it.
TEST_F(GfxTest, GraphicsErrorFitsOneRow) {
  const std::string reason =
      "no display for the graphics window (x11 not available, wayland not available, kmsdrm not "
      "available); start it from a desktop session or on the Linux console";
  platform::HeadlessOptions options;
  options.keys = "<Enter> <Enter>";
  platform_ = platform::Platform::Headless(options);
  auto device = std::make_unique<platform::Framebuffer>();
  device->SetUnavailable(reason);
  platform_->SetGraphics(std::move(device));
  EXPECT_EQ(gfxtest::Run(*platform_), 1);
  EXPECT_EQ(platform_->exit_message(), "Graphics error: " + reason);
  int row = 0;
  for (int r = 1; r <= 25; ++r) {
    if (platform_->console.RowText(r).rfind("Graphics error: ", 0) == 0) row = r;
  }
  ASSERT_NE(row, 0);
  EXPECT_EQ(platform_->console.RowText(row), ("Graphics error: " + reason).substr(0, 76) + "... ");
  if (row < 25) {
    EXPECT_EQ(platform_->console.RowText(row + 1), std::string(80, ' '));
  }
}

}  // namespace
}  // namespace gfxtest
