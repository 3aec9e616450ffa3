/*
 * Supplies the program's help as a set of named text fields, which the platform's ComposeHelp
 * turns into one string.
 */
#include "apttess3/help_text.hpp"

#include "platform/help_text.hpp"

namespace apttess3 {

// The text is fixed and reads nothing from the program: the configuration file's name is written
// out here rather than taken from kConfigFile, so a change to a file name or extension in the code
// must be repeated by hand.
std::string HelpText() {
  // Designated initialisers must follow the order in which the fields are declared. Line breaks
  // and the 27-column indent of continued descriptions are part of the strings.
  return platform::ComposeHelp({
      .name = "apttess3",
      .summary = "The APT image viewer: shows a received APT weather-satellite picture in 64\n"
                 "greys in one of five graphics modes (in an SDL2 window), stretches its\n"
                 "contrast, registers it against the satellite's orbit, draws a\n"
                 "latitude/longitude grid and map outlines over it, reads off a point's latitude\n"
                 "and longitude, and exports the screen as a raw picture with a batch file for\n"
                 "rawtogif.\n",
      .files = "  APTTESS3.CFG             video mode, offsets, satellite list, image\n"
               "                           directory, export prefix (read, in the current\n"
               "                           directory)\n"
               "  SATLIST.DAT              the satellite list the configuration names (read)\n"
               "  *.RSA, *.RSB             APT images (read; a changed pass time or U rewrites\n"
               "                           header bytes)\n"
               "  SATnnnnn.Dyy             the satellite's element-set archive (read)\n"
               "  *.WDB, COUNTRY.PNT       map files: COAST, ISLAND, LAKE, RIVER, STATES\n"
               "                           (read)\n"
               "  STEM.RAW, STEM.BAT       the exported picture and its rawtogif line\n"
               "                           (written)\n",
      .graphics = true,
      .doc_page = "apttess3.md",
      .demo = "apttess3",
  });
}

}  // namespace apttess3
