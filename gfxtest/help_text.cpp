/*
 * Fills in the named fields of the platform's help composer, which must stay in their declared
 * order. The mode and colour counts are plain text, so a change to the menu or the patterns has to
 * be repeated here.
 */
#include "gfxtest/help_text.hpp"

#include "platform/help_text.hpp"

namespace gfxtest {

std::string HelpText() {
  return platform::ComposeHelp({
      .name = "gfxtest",
      .summary = "The video test: shows the 16 text colours on the 8 backgrounds, then a test\n"
                 "pattern with a bar of the 256 colours of the palette file in each of the image\n"
                 "viewer's five graphics modes (320 x 200 to 1024 x 768, in an SDL2 window).\n",
      .files = "  BGRY.PAL                 the palette: 256 lines of red, green and blue, 0-63\n"
               "                           (read, in the current directory)\n",
      .graphics = true,
      .doc_page = "gfxtest.md",
      .demo = "gfxtest",
  });
}

}  // namespace gfxtest
