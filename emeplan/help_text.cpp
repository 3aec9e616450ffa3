/*
 * Supplies the planner's own part of the --help text and leaves putting it together to
 * platform::ComposeHelp; main fetches the result on each start, before it looks at the arguments.
 */
#include "emeplan/help_text.hpp"

#include "platform/help_text.hpp"

namespace emeplan {

std::string HelpText() {
  // The designated initializers must stay in the order in which the platform's struct declares the
  // fields. The file name and the 300 bytes are typed out here, so a change in moon_dat.hpp has to
  // be repeated by hand.
  return platform::ComposeHelp({
      .name = "emeplan",
      .summary = "The EME (moon-bounce) planner: lists, for your location, frequency, noise\n"
                 "figure and antenna beamwidths, day by day at a step of 1 to 1440 minutes, the\n"
                 "moon's and the sun's azimuth, elevation and declination, which of nine distant\n"
                 "areas see the moon, the extra path loss, the sky-noise degradation and the\n"
                 "antenna temperature, on the screen or on the printer (F4). Key D on the\n"
                 "set-up screen lists the DX page instead: the moon at your station and at the\n"
                 "DX station (F8), own-echo and DX Doppler, echo delay, polarisation offset.\n"
                 "Times are UT, longitudes west positive; a Maidenhead locator may be typed\n"
                 "for a latitude.\n",
      .files = "  MOON.DAT                 the settings, 300 bytes, in the current directory\n"
               "                           (read; F2 writes it; created empty when missing)\n"
               "  PRINTER.TXT              the printed report (appended; see ORBKIT_PRINTER)\n",
      .printer = true,
      .doc_page = "emeplan.md",
  });
}

}  // namespace emeplan
