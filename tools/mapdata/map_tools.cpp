/*
 * Runs the two command line programs: one writes a map file from dumps, the other describes map
 * files. Both first offer their arguments to platform::CommandLine and stop if it returns an exit
 * code; the rest runs inside Guarded, which turns exceptions into a message and an exit code. A
 * conversion reads and parses all dumps before it opens the output, so a faulty dump leaves an
 * existing map as it was.
 */
#include "tools/mapdata/map_tools.hpp"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "platform/command_line.hpp"
#include "platform/program_exit.hpp"
#include "tools/mapdata/gmt_dump.hpp"
#include "tools/mapdata/help_text.hpp"
#include "tools/mapdata/map_lines.hpp"
#include "tools/mapdata/map_record.hpp"
#include "tools/mapdata/map_summary.hpp"

namespace mapdata {
namespace {

constexpr const char* kConvertUsage =
    "usage: wdbconvert -o OUT [-b WEST/EAST/SOUTH/NORTH] [-x DUMP]... [DUMP]...\n"
    "  turns GMT multisegment text dumps (standard input when no DUMP is named) into a map file\n"
    "  of 6-byte records; -b keeps only what lies inside the box (degrees); lines that also\n"
    "  appear in a -x DUMP are left out.\n"
    "Try 'wdbconvert --help' for more information.";
constexpr const char* kDumpUsage =
    "usage: wdbdump [--records | --gmt] FILE...\n"
    "  prints what each map file holds and what is wrong with it.\n"
    "Try 'wdbdump --help' for more information.";

// Throws instead of ending the process, so Guarded can put the program's name in front and return
// the code to the caller.
[[noreturn]] void Usage(const char* text, const std::string& why = {}) {
  throw platform::ProgramExit(kExitUsage, (why.empty() ? "" : why + "\n") + text);
}

std::string BaseName(const std::string& path) {
  const size_t cut = path.find_last_of('/');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::vector<GeoLine> ReadDump(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  // The view points into `bytes`, which lives until the parsed points have been returned. The path
  // serves as the name in error messages.
  return ParseGmtDump(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                      path);
}

// The body returns the exit code. Exceptions other than these two kinds pass through to the
// caller.
template <typename Body>
int Guarded(const char* program, std::ostream& err, Body body) {
  try {
    return body();
  } catch (const platform::ProgramExit& e) {
    err << program << ": " << e.message() << "\n";
    return e.code();
  } catch (const MapDataError& e) {
    err << program << ": " << e.what() << "\n";
    return kExitProblem;
  }
}

// Six decimals are enough to find the same minute again: 631 minutes print as 10.516667, which
// times 60 rounds back to 631.
std::string Degrees(double deg) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", deg);
  return text;
}

}  // namespace

int RunConvert(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err) {
  // Held in a variable declared before command_line, so the text outlives it.
  const std::string help = ConvertHelpText();
  const platform::CommandLine command_line{"wdbconvert", help, true};
  if (auto code = command_line.Handle(args, out, err)) return *code;
  return Guarded("wdbconvert", err, [&] {
    std::string output;
    std::optional<GeoBox> box;
    std::vector<std::string> inputs, removals;
    bool options_end = false;
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string& a = args[i];
      if (options_end) {
        inputs.push_back(a);
      } else if (a == "--") {
        // Everything after "--" is an input, which allows file names that begin with a dash.
        options_end = true;
      } else if (a == "-o" || a == "-x" || a == "-b") {
        if (i + 1 == args.size()) Usage(kConvertUsage, a + " needs a value");
        // The value is taken whatever it looks like, since a box may well begin with a minus sign,
        // as in -140/-40/10/75. A repeated -o or -b replaces the earlier value, while each -x adds
        // a dump.
        const std::string& value = args[++i];
        if (a == "-o") output = value;
        if (a == "-x") removals.push_back(value);
        if (a == "-b") box = ParseGeoBox(value);
      } else if (a.size() > 1 && a[0] == '-') {
        return command_line.Refuse(a, err);
      } else {
        inputs.push_back(a);
      }
    }
    if (output.empty()) Usage(kConvertUsage, "no output file (-o OUT)");

    std::vector<GeoLine> lines;
    // Dumps named with -x do not count as inputs, so standard input is read even when only those
    // are given.
    if (inputs.empty()) {
      const std::string text((std::istreambuf_iterator<char>(in)), {});
      lines = ParseGmtDump(text, "standard input");
    }
    for (const std::string& path : inputs) {
      std::vector<GeoLine> more = ReadDump(path);
      lines.insert(lines.end(), std::make_move_iterator(more.begin()),
                   std::make_move_iterator(more.end()));
    }
    // Lines are compared as parsed, so this must come before RecordsFromLines: a line that was
    // split or clipped would no longer equal its copy in the other dump. Each dump works on what
    // the previous one left.
    for (const std::string& path : removals) lines = RemoveLines(lines, ReadDump(path));

    const std::vector<MapRecord> records = RecordsFromLines(lines, box);
    WriteMapFile(output, records);
    const MapSummary summary = Summarise(records);
    out << DescribeSummary(BaseName(output), summary);
    // The map has been written by now and stays in place even when the summary lists problems;
    // only the exit code and the text tell of them.
    return summary.problems.empty() ? 0 : kExitProblem;
  });
}

int RunDump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::string help = DumpHelpText();
  const platform::CommandLine command_line{"wdbdump", help, true};
  if (auto code = command_line.Handle(args, out, err)) return *code;
  return Guarded("wdbdump", err, [&] {
    enum class Listing { kSummary, kRecords, kGmt } listing = Listing::kSummary;
    std::vector<std::string> files;
    bool options_end = false;
    for (const std::string& a : args) {
      if (options_end) {
        files.push_back(a);
      } else if (a == "--") {
        options_end = true;
      } else if (a == "--records") {
        listing = Listing::kRecords;
      } else if (a == "--gmt") {
        listing = Listing::kGmt;
      } else if (a.size() > 1 && a[0] == '-') {
        return command_line.Refuse(a, err);
      } else {
        files.push_back(a);
      }
    }
    if (files.empty()) Usage(kDumpUsage);

    // Set to kExitProblem by a bad file and never back to 0, so later good files do not hide it.
    int code = 0;
    for (const std::string& path : files) {
      std::vector<uint8_t> bytes;
      // Caught here rather than in Guarded, which would end the run and leave the remaining files
      // unread.
      try {
        bytes = ReadFileBytes(path);
      } catch (const MapDataError& e) {
        err << "wdbdump: " << e.what() << "\n";
        code = kExitProblem;
        continue;
      }
      size_t trailing = 0;
      const std::vector<MapRecord> records = DecodeRecords(bytes, &trailing);
      const MapSummary summary = Summarise(records, trailing);
      if (!summary.problems.empty()) code = kExitProblem;
      if (listing == Listing::kGmt) {
        // The summary goes to standard error so that standard output is a clean table.
        err << DescribeSummary(path, summary);
        for (const GeoLine& line : LinesFromRecords(records)) {
          // One mark before each line is the form ParseGmtDump reads, so this table can be fed
          // back to the converter.
          out << "> " << BaseName(path) << "\n";
          for (const GeoPoint& p : line)
            out << Degrees(p.lon_deg) << "\t" << Degrees(p.lat_deg) << "\n";
        }
        continue;
      }
      out << DescribeSummary(path, summary);
      if (listing == Listing::kRecords) {
        for (size_t i = 0; i < records.size(); ++i) {
          const MapRecord& r = records[i];
          // A row takes at most 66 characters, even with a 20-digit record number and the extreme
          // 16-bit values.
          char row[96];
          std::snprintf(row, sizeof row, "%8zu %6d %6d %6d %11.6f %11.6f\n", i + 1, r.code,
                        r.lat_min, r.lon_min, r.lat_min / 60.0, r.lon_min / 60.0);
          out << row;
        }
      }
    }
    return code;
  });
}

}  // namespace mapdata
