/*
 * Builds each help page as one string, from literals joined at compile time with the shared
 * platform passages added in between and at the end. RunConvert and RunDump build their page on
 * every call, before they look at the arguments, and hand it to their command line object.
 */
#include "tools/mapdata/help_text.hpp"

#include "platform/help_text.hpp"

namespace mapdata {

// The options are described here by hand, apart from the loop in RunConvert that reads them and
// from the short usage text in map_tools.cpp, so a new option has to be entered in all three
// places.
std::string ConvertHelpText() {
  return "Usage: wdbconvert -o OUT [-b WEST/EAST/SOUTH/NORTH] [-x DUMP]... [DUMP]...\n"
         "  or:  wdbconvert --help | --version\n"
         "Turns GMT multisegment text dumps (lines \"LON LAT\" in degrees, a \">\" line\n"
         "before each line of the map; standard input when no DUMP is named) into a map\n"
         "file of the APT image viewer: 6-byte records of a code, the latitude and the\n"
         "longitude in minutes of arc. Prints the new file's summary. build-maps runs it\n"
         "on GMT's dumps of the GSHHG shorelines.\n"
         "\n"
         "Options:\n"
         "  -o OUT     the map file to write (replaced)\n"
         "  -b BOX     keep only what lies inside the box, degrees west/east/south/north\n"
         "  -x DUMP    leave out the lines that also appear in DUMP (repeatable)\n" +
         platform::HelpOptions() +
         "\n"
         "Exit status: 0 when done; 1 when a dump cannot be read or is faulty, or the\n"
         "new file has a problem; 2 for wrong arguments.\n"
         "\n" +
         platform::HelpDocumentation("tools.md");
}

// --records and --gmt are shown as alternatives, but RunDump accepts both and the later one wins.
// Since it goes on after a bad file, exit status 1 means that at least one of the files failed.
std::string DumpHelpText() {
  return "Usage: wdbdump [--records | --gmt] FILE...\n"
         "  or:  wdbdump --help | --version\n"
         "Prints what each map file of the APT image viewer (COAST.WDB, ISLAND.WDB,\n"
         "LAKE.WDB, RIVER.WDB, STATES.WDB, COUNTRY.PNT) holds: records, lines, codes,\n"
         "latitude and longitude ranges; and what is wrong with it: coordinates beyond\n"
         "the poles or the date line, a cut-off last record, a file that begins with a\n"
         "continuation.\n"
         "\n"
         "Options:\n"
         "  --records  also list every record: code, latitude and longitude in minutes\n"
         "             and in degrees\n"
         "  --gmt      write the lines as a GMT multisegment table instead (for\n"
         "             \"gmt plot\"); the summaries go to standard error\n" +
         platform::HelpOptions() +
         "\n"
         "Exit status: 0 when every file is sound; 1 when a file cannot be read or has a\n"
         "problem; 2 for wrong arguments.\n"
         "\n" +
         platform::HelpDocumentation("tools.md");
}

}  // namespace mapdata
