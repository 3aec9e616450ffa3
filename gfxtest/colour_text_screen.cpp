#include "gfxtest/colour_text_screen.hpp"

#include "platform/keys.hpp"

namespace gfxtest {
namespace {

// Row `row` from column 1: 79 blanks, the i-th on background i mod 8.
void BackgroundBar(platform::Console& c, int row) {
  c.GotoXY(1, row);
  for (int i = 1; i <= 79; ++i) {
    c.TextBackground(static_cast<uint8_t>(i % 8));
    c.Write(" ");
  }
}

}  // namespace

void ShowColourTextScreen(shared::Screen& s) {
  platform::Console& c = s.console();
  c.FullScreenWindow();
  c.TextBackground(platform::colour::kBlack);
  c.ClrScr();
  BackgroundBar(c, 25);
  BackgroundBar(c, 1);
  c.TextBackground(platform::colour::kBlack);
  shared::OpenFramedWindow(s, 1, 2, 76, 21, platform::colour::kWhite,
                           "Color Text Test Screen (80 x 24)");
  // 512 words, 19 to a row of the window, so it scrolls.
  for (int pass = 0; pass < 4; ++pass) {
    for (uint8_t background = 0; background <= 7; ++background) {
      for (uint8_t foreground = 0; foreground <= 15; ++foreground) {
        c.TextColor(foreground);
        c.TextBackground(background);
        c.Write("Test");
      }
    }
  }
  c.TextBackground(platform::colour::kBlack);
  c.FullScreenWindow();
  shared::HintLine(s, "Press [ENTER] to continue");
  while (!shared::ReadKey(s).IsChar(platform::key::kEnter)) {
  }
  c.ClrScr();
}

}  // namespace gfxtest
