// The two command-line tools of the map builder; `args` are the arguments after the program name.
// Both answer --help and --version as every program of the kit does, and refuse unknown options
// with exit code 2; "--" ends the options.
//
//   wdbconvert -o OUT [-b WEST/EAST/SOUTH/NORTH] [-x DUMP]... [DUMP]...
//     turns GMT text dumps (standard input when none is named) into the map file OUT, cut to the
//     box -b when given (GMT cuts shorelines to its region but not rivers and borders); each
//     -x DUMP names lines to leave out (see RemoveLines). Prints the summary of OUT.
//   wdbdump [--records | --gmt] FILE...
//     prints each map file's summary and problems; --records lists every record (code, latitude
//     and longitude in minutes and in degrees), --gmt writes the lines as a GMT multisegment
//     table ("gmt plot" draws it). Exit code 1 when a file cannot be read or has a problem.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace mapdata {

constexpr int kExitProblem = 1;
constexpr int kExitUsage = 2;

int RunConvert(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err);
int RunDump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace mapdata
