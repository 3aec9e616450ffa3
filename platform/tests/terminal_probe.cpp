// A small program on the platform layer for the terminal smoke tests: a framed title, colours,
// and the DOS codes of every key pressed. Esc ends it; F1 ends it through an I/O error.
#include <string>

#include "platform/io_error.hpp"
#include "platform/keys.hpp"
#include "platform/platform.hpp"

namespace {

int Probe(platform::Platform& p) {
  auto& c = p.console;
  c.ClrScr();
  c.TextColor(platform::colour::kYellow);
  c.Write("\xC9\xCD\xCD\xBB probe \xF8 ready");
  c.NormVideo();
  c.GotoXY(1, 25);
  c.Write("bottom row");
  c.SetCursorShape(platform::CursorShape::kHidden);
  int count = 0;
  for (;;) {
    const uint8_t k = p.keyboard.ReadKey();
    std::string text = "key " + std::to_string(++count) + ": " + std::to_string(k);
    if (k == 0) text += " " + std::to_string(p.keyboard.ReadKey());
    c.GotoXY(1, 3);
    c.Write(text);
    c.ClrEol();
    if (k == platform::key::kEsc) break;
    if (k == 0 && text.ends_with(" 59")) throw platform::IoError(2, "NOFILE.TLE");
  }
  c.GotoXY(1, 24);
  c.Write("probe done");
  c.SetCursorShape(platform::CursorShape::kBlock);
  return 0;
}

}  // namespace

int main() { return platform::RunProgram("terminal_probe", Probe); }
