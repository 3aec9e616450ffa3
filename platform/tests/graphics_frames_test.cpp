// The frame files of the automation interface (ORBKIT_FRAME, ORBKIT_FRAME_LOG) and the choice of
// backend (ORBKIT_VIDEO), through a headless platform.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/framebuffer.hpp"
#include "platform/io_error.hpp"
#include "platform/platform.hpp"
#include "platform/png_writer.hpp"
#include "platform/testing/png_reader.hpp"
#include "platform/testing/scratch_directory.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

using platform::testing::Png;
using platform::testing::ReadPng;

class GraphicsFrames : public ::testing::Test {
 protected:
  // The key script decides how many key waits a test can have. Both output paths lie inside the
  // scratch directory, so each test finds only its own frames.
  std::unique_ptr<Platform> MakePlatform(const std::string& keys) {
    HeadlessOptions options;
    options.keys = keys;
    options.frame_path = (dir_ / "frame.png").string();
    options.frame_log_dir = (dir_ / "log").string();
    return Platform::Headless(options);
  }

  // Colour 255 pure red, colour 7 green with half blue.
  static void SetTestPalette(Graphics& g) {
    // The palette in force is changed in two entries and the rest kept. Call this after Open,
    // because entering a mode loads the default palette.
    Palette p = g.GetPalette();
    p[255] = {63, 0, 0};
    p[7] = {0, 63, 32};
    g.SetPalette(p);
  }

  const testing::ScratchDirectory scratch_{"orbkit_frames"};
  // This must stay below scratch_: members are initialised in order of declaration, and the path
  // is taken from that object.
  const fs::path dir_ = scratch_.path();
};

TEST_F(GraphicsFrames, EachKeyWaitIsLoggedAndTheLastIsTheFrame) {
  auto p = MakePlatform("<Enter> <Enter> x");
  Graphics& g = p->graphics();
  ASSERT_EQ(g.Open(0), kGraphicsOk);
  SetTestPalette(g);
  g.Rectangle(0, 0, g.MaxX(), g.MaxY());
  g.PutPixel(3, 4, 7);
  EXPECT_EQ(p->keyboard.ReadKey(), 13);
  // Drawn between the two waits, this pixel tells the frames apart: it is black in the first and
  // coloured in the second.
  g.PutPixel(5, 5, 7);
  EXPECT_EQ(p->keyboard.ReadKey(), 13);
  g.Close();
  EXPECT_EQ(p->keyboard.ReadKey(), 'x');  // text mode: no frame

  const Png first = ReadPng(dir_ / "log" / "0001.png");
  const Png second = ReadPng(dir_ / "log" / "0002.png");
  EXPECT_FALSE(fs::exists(dir_ / "log" / "0003.png"));
  // WriteAutomationFiles has not been called, so frame.png must already exist once the screen is
  // closed.
  const Png frame = ReadPng(dir_ / "frame.png");
  ASSERT_EQ(first.width, 320);
  ASSERT_EQ(first.height, 200);
  EXPECT_EQ(first.At(0, 0), 0xFF0000u);
  EXPECT_EQ(first.At(319, 199), 0xFF0000u);
  EXPECT_EQ(first.At(3, 4), 0x00FF82u);  // 32 of 63 is 130 of 255
  EXPECT_EQ(first.At(5, 5), 0x000000u);
  EXPECT_EQ(second.At(5, 5), 0x00FF82u);
  EXPECT_EQ(frame.rgb, second.rgb);
}

TEST_F(GraphicsFrames, TheFrameShowsThePaletteInForceAtTheWait) {
  auto p = MakePlatform("<Enter>");
  Graphics& g = p->graphics();
  ASSERT_EQ(g.Open(2), kGraphicsOk);
  g.PutPixel(10, 10, 7);
  // The pixel was drawn before this palette was set. It holds only index 7, and its colour is
  // settled at the key wait.
  SetTestPalette(g);
  p->keyboard.ReadKey();
  SetTestPalette(g);
  Palette grey = g.GetPalette();
  grey[7] = {21, 21, 21};
  // Were the frame coloured at Close, the pixel would come out as the grey 0x555555 instead of the
  // 0x00FF82 expected below.
  g.SetPalette(grey);  // changed after the wait: not what the user saw
  g.Close();
  const Png frame = ReadPng(dir_ / "frame.png");
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.height, 480);
  EXPECT_EQ(frame.At(10, 10), 0x00FF82u);
}

TEST_F(GraphicsFrames, ARunEndingInGraphicsModeStillWritesTheFrame) {
  auto p = MakePlatform("<Enter>");
  Graphics& g = p->graphics();
  ASSERT_EQ(g.Open(0), kGraphicsOk);
  g.PutPixel(1, 1, 15);
  p->keyboard.ReadKey();
  // The only key is used up, so this wait throws while the screen is still open. That stands for a
  // program that ends without calling Close.
  EXPECT_THROW(p->keyboard.ReadKey(), ProgramExit);  // the key script is used up
  p->WriteAutomationFiles();
  EXPECT_EQ(ReadPng(dir_ / "frame.png").At(1, 1), 0xFFFFFFu);  // colour 15 of the default palette
}

TEST_F(GraphicsFrames, NoKeyWaitInGraphicsModeWritesNoFrame) {
  auto p = MakePlatform("<Enter>");
  Graphics& g = p->graphics();
  ASSERT_EQ(g.Open(0), kGraphicsOk);
  g.Close();
  p->keyboard.ReadKey();
  p->WriteAutomationFiles();
  // Opening a screen is not enough to produce output: without a key wait in graphics mode not even
  // the log directory is made.
  EXPECT_FALSE(fs::exists(dir_ / "frame.png"));
  EXPECT_FALSE(fs::exists(dir_ / "log"));
}

TEST_F(GraphicsFrames, AFrameThatCannotBeWrittenIsAnIoError) {
  Frame frame;
  frame.width = 2;
  frame.height = 1;
  frame.pixels = {0, 1};
  // The directory "missing" is never created, so the file cannot be opened. The error must carry
  // the full path as it was given.
  const std::string path = (dir_ / "missing" / "frame.png").string();
  try {
    WritePng(path, frame);
    FAIL() << "no error";
  } catch (const IoError& e) {
    EXPECT_EQ(e.code(), io::kFileNotFound);  // the host's ENOENT
    EXPECT_EQ(e.path(), path);
  }
}

TEST_F(GraphicsFrames, ADevicePutInPlaceOfAnotherKeepsItsHooks) {
  auto p = MakePlatform("<Enter>");
  p->graphics();  // the device of the video setting, attached to the platform
  auto replacement = std::make_unique<Framebuffer>();
  replacement->Attach(*p);
  // The reference is taken before the move below empties the pointer; the object itself stays
  // where it is.
  Framebuffer& fb = *replacement;
  // The new device was attached while the old one still existed. Letting the old one go must not
  // remove the hooks that the new one has just set, or the key wait below would save no frame.
  p->SetGraphics(std::move(replacement));  // the first device goes
  ASSERT_EQ(fb.Open(0), kGraphicsOk);
  fb.PutPixel(2, 2, 15);
  p->keyboard.ReadKey();
  fb.Close();
  EXPECT_EQ(ReadPng(dir_ / "frame.png").At(2, 2), 0xFFFFFFu);
}

TEST(GraphicsBackend, ChosenByTheVideoSetting) {
  struct Case {
    const char* video;
    bool opens;
  };
  // A headless platform is a run from a key script: with no setting it draws headless too.
  for (const Case c : {Case{"headless", true}, Case{"", true}, Case{"vga", false}}) {
    HeadlessOptions options;
    // An empty string counts as no setting.
    options.video = c.video;
    auto p = Platform::Headless(options);
    Graphics& g = p->graphics();
    const int code = g.Open(0);
    EXPECT_EQ(code == kGraphicsOk, c.opens) << c.video;
    if (!c.opens) {
      EXPECT_EQ(code, kGraphicsNotDetected);
      // The message must name the setting and its value, so that the user can see what to change.
      EXPECT_NE(g.ErrorMessage(code).find("ORBKIT_VIDEO=vga"), std::string::npos)
          << g.ErrorMessage(code);
    }
  }
}

}  // namespace
}  // namespace platform
