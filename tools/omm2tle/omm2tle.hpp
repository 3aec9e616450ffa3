// omm2tle: element sets served as OMM (CSV, JSON or XML) written as 3-line element sets.
//   omm2tle [-o OUT] FILE...        (FILE "-" is standard input)
// The sets go to standard output, or to OUT, as DOS text (CR LF), in the order of the files and
// of the records within them.
//
// What happens to the others when a record is bad:
//   - A faulty record (a missing key, a value that does not read or is out of range) and a file
//     that cannot be read as OMM are reported on standard error with the file and the record.
//     On standard output the good sets are still written; OUT is then not written at all (an
//     older OUT stays as it was), since a file that silently lacks sets is worse than one that
//     is a day old.
//   - A sound record of an object a TLE cannot hold (catalogue number above 339999) is refused
//     with a message naming it, and the others are written, to OUT too: such an object comes
//     back in every download, and refusing all would never let OUT be brought up to date.
// Exit code 0 when every record was written, 1 after any fault or refusal, 2 for a wrong
// command line.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace omm2tle {

// The text of `omm2tle --help`.
std::string HelpText();

constexpr int kExitFaults = 1;

// What the conversion of all files gave.
struct Conversion {
  std::string text;  // the 3-line sets, CR LF line ends
  int sets = 0;      // written to `text`
  int faults = 0;    // faulty records and unreadable files
  int refusals = 0;  // objects without a TLE form
};

// Converts the file content `content`, named `shown_name` in messages, appending its sets to
// `conversion` and its messages ("omm2tle: NAME: line 4 (ISS (ZARYA), 25544): no EPOCH") to
// `err`.
void ConvertFile(std::string_view shown_name, std::string_view content, Conversion& conversion,
                 std::ostream& err);

// The whole run; `args` are the arguments after the program name, `in` is what "-" reads.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err);

}  // namespace omm2tle
