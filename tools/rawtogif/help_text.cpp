/*
 * Builds the whole `rawtogif --help` text as one string, joining fixed literals with two platform
 * helpers that fill in the option lines and the closing documentation note. Run builds it before
 * it looks at the arguments and hands it to the command line handler. The size limits, exit codes
 * and drive rule are written out here as plain text, so a change to them elsewhere must be
 * repeated by hand.
 */
#include "tools/rawtogif/help_text.hpp"

#include "platform/help_text.hpp"

namespace rawtogif {

std::string HelpText() {
  // Adjacent literals join before any + applies, so + stands only around the two calls.
  return "Usage: rawtogif STEM WIDTH HEIGHT [PREFIX]\n"
         "  or:  rawtogif --help | --version\n"
         "Turns a picture exported by the APT image viewer apttess3 into a GIF: reads\n"
         "PREFIX + STEM + \".RAW\" (HEIGHT rows of WIDTH grey bytes, top row first) and\n"
         "writes STEM.GIF in the current directory, with a palette of 256 greys. The\n"
         "viewer's export batch file holds the call: run \"sh STEM.BAT\" where the viewer\n"
         "ran. WIDTH and HEIGHT are 1 to 4096 (leading zeros allowed); PREFIX is the\n"
         "viewer's export prefix, often a drive such as D:.\n"
         "\n"
         "Options:\n" +
         platform::HelpOptions() +
         "\n"
         "Files:\n"
         "  PREFIXSTEM.RAW           the raw picture (read)\n"
         "  STEM.GIF                 the picture (written; an old one is replaced only\n"
         "                           once the new one is complete)\n"
         "\n"
         "Environment:\n"
         "  ORBKIT_DRIVE_X=DIR       what the drive X: of PREFIX means (unset: the drive\n"
         "                           is dropped from the name)\n"
         "\n"
         "Exit status: 0 when done; 1 when the raw file is missing, unreadable or of the\n"
         "wrong size, or the GIF cannot be written; 2 for wrong arguments.\n"
         "\n" +
         platform::HelpDocumentation("tools.md");
}

}  // namespace rawtogif
