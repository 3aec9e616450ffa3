/*
 * Runs the video test in a fixed order: colour text screen, palette file, then a menu that shows
 * one test pattern per choice until the exit item is taken. The palette is read once and shared by
 * all the patterns.
 */
#include "gfxtest/gfxtest.hpp"

#include "gfxtest/colour_text_screen.hpp"
#include "gfxtest/mode_pattern.hpp"
#include "gfxtest/palette_file.hpp"
#include "shared/menu.hpp"
#include "shared/screen.hpp"

namespace gfxtest {
namespace {

// Choice k (1-5) tests graphics mode k - 1.
constexpr int kExitChoice = 6;
const shared::MenuItems kModeMenu = {"Select Mode", " 320 x 200", " 640 x 400", " 640 x 480",
                                     " 800 x 600",  "1024 x 768", " Exit Test"};

void RunModeMenu(shared::Screen& s, const platform::Palette& palette) {
  int last_choice = 1;
  int choice = 0;
  do {
    shared::HintLine(s, "Select graphics test mode");
    shared::HintLineRight(s, "<\x18\x19 to select, ENTER when done>");
    // The menu reopens on the previous choice, so Enter alone repeats a mode.
    s.menu_start = last_choice;
    choice = shared::Menu(s, kModeMenu, kExitChoice, 10, 10, 11, 6);
    last_choice = choice;
    if (choice < kExitChoice) {
      ShowModePattern(s, choice - 1, palette);
    } else {
      shared::ClearHintLine(s);
      shared::CursorBlock(s);
    }
  } while (choice != kExitChoice);
}

}  // namespace

int Run(platform::Platform& platform) {
  shared::Screen s(platform, shared::ScreenEdition::kVideoTest);
  try {
    ShowColourTextScreen(s);
    // Reading before the menu means a missing or bad file stops the program before graphics is
    // opened.
    const platform::Palette palette = ReadPaletteFile(platform.files);
    RunModeMenu(s, palette);
    return 0;
  } catch (const platform::ProgramExit& e) {
    return platform.Exit(e);
  }
}

}  // namespace gfxtest
