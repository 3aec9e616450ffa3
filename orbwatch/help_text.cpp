/*
 * Composes the tracker's help from fixed texts, which platform::ComposeHelp joins into the one
 * string that main passes to its command line handling.
 */
#include "orbwatch/help_text.hpp"

#include "platform/help_text.hpp"

namespace orbwatch {

std::string HelpText() {
  // Designated initialisers must follow the order in which the struct declares its fields, or the
  // call does not compile. Neighbouring literals are joined with nothing between them, so each
  // output line needs its own \n. The breaks are set by hand to keep lines under 80 columns. In
  // the file list, descriptions start after 27 characters, and continuation lines carry 27 blanks
  // to match.
  return platform::ComposeHelp({
      .name = "orbwatch",
      .summary = "The satellite tracker: propagates the satellites you pick from a file of\n"
                 "two-line element sets (SGP4; SDP4 for periods of 225 minutes or more) from a\n"
                 "start to a stop time at a step, and writes one text file per satellite: ECI\n"
                 "position and velocity, the point below it, or the look angles, topocentric\n"
                 "RA/Dec or a summary of each pass (rise, culmination and set to the second)\n"
                 "from each site of a site file, for all passes or only the visible ones.\n",
      .files = "  ORBWATCH.HDR             the title screen text (read, in the current\n"
               "                           directory)\n"
               "  ORBWATCH.CFG             the input directory IN and the output directory OUT\n"
               "                           (read)\n"
               "  IN/*.TLE                 element sets of 3 lines (a name line, also as\n"
               "                           \"0 NAME\", line 1, line 2) or of 2 (read)\n"
               "  IN/*.OBS                 observation sites: name in columns 1-25, latitude,\n"
               "                           east longitude, altitude in metres (read)\n"
               "  OUT/ECInnnnn.sss ...     one file per satellite, named by the output type\n"
               "                           (ECI, LLA, OBS, VOB, RAD, VRD, PAS, VPS), the\n"
               "                           satellite number and the element set number\n"
               "                           (written under NAME.$$$, then renamed over an\n"
               "                           old one)\n",
      .threads = true,
      .doc_page = "orbwatch.md",
      .demo = "orbwatch",
  });
}

}  // namespace orbwatch
