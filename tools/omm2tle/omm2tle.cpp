/*
 * Takes a run from its arguments to its exit code. Run reads each input whole and passes the bytes
 * to ConvertFile, which appends sets and counts faults and refusals in one Conversion shared by
 * all inputs. The sets are written out after the last input has been converted, because the counts
 * decide whether the output file may be replaced. An unreadable input or a bad record adds to a
 * count and the run goes on, while a wrong command line ends it before any input is read.
 */
#include "tools/omm2tle/omm2tle.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/command_line.hpp"
#include "platform/help_text.hpp"
#include "platform/replace_file.hpp"
#include "tools/omm2tle/omm_file.hpp"
#include "tools/omm2tle/tle_writer.hpp"

namespace omm2tle {

std::string HelpText() {
  return "Usage: omm2tle [-o OUT] FILE...\n"
         "  or:  omm2tle --help | --version\n"
         "Converts element sets served as CCSDS OMM (CSV with a header row, JSON, or\n"
         "NDM/OMM XML; told apart by content) into 3-line element sets (name line,\n"
         "line 1, line 2) as DOS text. FILE - reads standard input.\n"
         "\n"
         "Options:\n"
         "  -o OUT     write the sets to OUT (through a temporary file and a rename)\n"
         "             instead of standard output; OUT is left alone when any record\n"
         "             is faulty\n" +
         platform::HelpOptions() +
         "\n"
         "Catalogue numbers 100000-339999 are written in Alpha-5 (A0000-Z9999); larger\n"
         "ones are refused and the other sets written. Faults name the file and the\n"
         "record (CSV line, JSON object, XML omm element) on standard error.\n"
         "Exit code 0 when every set was written, 1 after a fault or refusal, 2 for a\n"
         "wrong command line.\n"
         "\n" +
         platform::HelpDocumentation("omm2tle.md");
}

namespace {

constexpr std::string_view kProgram = "omm2tle";
constexpr std::string_view kStandardInput = "-";

// `output` stays unset without -o, which Run takes as standard output. `files` keeps the order of
// the command line and holds at least one name once ParseOptions has succeeded.
struct Options {
  std::optional<std::string> output;
  std::vector<std::string> files;
};

// Fills `options`; returns the exit code when the command line is wrong.
std::optional<int> ParseOptions(const std::vector<std::string>& args,
                                const platform::CommandLine& cl, Options& options,
                                std::ostream& err) {
  auto usage = [&](std::string_view message) {
    err << kProgram << ": " << message << "\nTry 'omm2tle --help' for more information.\n";
    return platform::kExitUsageError;
  };
  bool options_end = false;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& a = args[k];
    // A lone "-" is an input although it begins with a dash. After "--" each argument is a file
    // name, so "-- -x.csv" reads -x.csv.
    if (options_end || a == kStandardInput || a.empty() || a[0] != '-') {
      options.files.push_back(a);
    } else if (a == "--") {
      options_end = true;
    } else if (a == "-o" || a.rfind("-o", 0) == 0 || a == "--output" ||
               a.rfind("--output=", 0) == 0) {
      std::string value;
      if (a == "-o" || a == "--output") {
        if (k + 1 == args.size()) return usage("option '" + a + "' needs a file name");
        // The next argument is taken as the value whatever it looks like: "-o -x" names the output
        // -x, and the loop does not see -x again as an option.
        value = args[++k];
      } else {
        // The second character tells the joined forms apart: "-oa.tle" loses 2 characters and
        // "--output=a.tle" loses 9, both leaving "a.tle".
        value = a.substr(a[1] == 'o' ? 2 : std::string_view("--output=").size());
      }
      if (options.output) return usage("only one output file may be given");
      if (value.empty()) return usage("the output file name is empty");
      options.output = value;
    } else {
      return cl.Refuse(a, err);
    }
  }
  if (options.files.empty()) return usage("no input file (give FILE, or - for standard input)");
  return std::nullopt;
}

// The file's bytes, or nothing (with a message) when it cannot be read.
std::optional<std::string> ReadInput(const std::string& name, std::istream& in, std::ostream& err) {
  if (name == kStandardInput) {
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
      err << kProgram << ": cannot read standard input\n";
      return std::nullopt;
    }
    return text;
  }
  std::error_code ec;
  // Tested before opening, since on some platforms a directory opens as a stream and fails only
  // when read. With `ec` the test gives false instead of throwing, so a missing file goes on to
  // the open below, which reports the reason.
  if (std::filesystem::is_directory(name, ec)) {
    err << kProgram << ": cannot read " << name << ": it is a directory\n";
    return std::nullopt;
  }
  std::ifstream file(name, std::ios::binary);
  if (!file) {
    err << kProgram << ": cannot read " << name << ": " << std::strerror(errno) << "\n";
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) {
    err << kProgram << ": cannot read " << name << ": " << std::strerror(errno) << "\n";
    return std::nullopt;
  }
  return std::move(text).str();
}

// A value from the file as messages show it: control characters as '?'.
std::string Printable(std::string text) {
  for (char& c : text) {
    // Where char is signed, a byte above 127 would be negative without this cast and so count as
    // below 32, turning UTF-8 names into question marks.
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) c = '?';
  }
  return text;
}

}  // namespace

// A fault of the file as a whole counts once and yields no sets. Past that point each record is
// tried by itself, so a bad one costs only its own set.
void ConvertFile(std::string_view shown_name, std::string_view content, Conversion& conversion,
                 std::ostream& err) {
  std::vector<OmmRecord> records;
  try {
    records = ReadOmm(content);
  } catch (const FileFault& e) {
    err << kProgram << ": " << shown_name << ": " << e.what() << "\n";
    ++conversion.faults;
    return;
  }
  for (const OmmRecord& record : records) {
    // Leaves the line open: a fault ends it with a line break, a refusal first adds "; not
    // written".
    auto report = [&](const std::exception& e) {
      const std::string label = ObjectLabel(record);
      err << kProgram << ": " << shown_name << ": " << record.place
          << (label.empty() ? "" : " (" + Printable(label) + ")") << ": " << Printable(e.what());
    };
    try {
      // If this throws, nothing has been appended yet, so `text` holds whole sets only and `sets`
      // agrees with it.
      const shared::ElementSet set = ElementSetOf(record);
      conversion.text += set.name + "\r\n" + set.line1 + "\r\n" + set.line2 + "\r\n";
      ++conversion.sets;
    } catch (const RecordFault& e) {
      report(e);
      err << "\n";
      ++conversion.faults;
    } catch (const RecordRefused& e) {
      report(e);
      err << "; not written\n";
      // Kept apart from `faults` because Run lets the output file be written despite refusals.
      ++conversion.refusals;
    }
  }
}

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err) {
  const std::string help = HelpText();
  const platform::CommandLine cl{kProgram, help, true};
  if (const std::optional<int> code = cl.Handle(args, out, err)) return *code;
  Options options;
  if (const std::optional<int> code = ParseOptions(args, cl, options, err)) return *code;

  Conversion conversion;
  for (const std::string& name : options.files) {
    const std::optional<std::string> content = ReadInput(name, in, err);
    if (!content) {
      // An unreadable input blocks the output file just as a faulty record does, but the remaining
      // inputs are still converted so that their messages appear in the same run.
      ++conversion.faults;
      continue;
    }
    ConvertFile(name == kStandardInput ? "standard input" : name, *content, conversion, err);
  }
  const bool clean = conversion.faults == 0 && conversion.refusals == 0;

  if (!options.output) {
    // Flushed before the test below, since a full disk may show only when the buffer is really
    // written.
    out << conversion.text << std::flush;
    if (!out) {
      err << kProgram << ": cannot write the sets to standard output\n";
      return kExitFaults;
    }
    return clean ? 0 : kExitFaults;
  }
  const std::string& output = *options.output;
  // Refusals are not tested here: with 3 sets, 1 refusal and no fault the file is replaced, "wrote
  // 3 sets" is shown and the exit code is still 1.
  if (conversion.faults > 0) {
    err << kProgram << ": " << output << " not written because of the faults above\n";
    return kExitFaults;
  }
  try {
    platform::ReplaceFileContents(output, output, conversion.text, {.durable = true});
  } catch (const platform::IoError& e) {
    err << kProgram << ": cannot write " << output << ": " << std::strerror(e.host_error()) << "\n";
    return kExitFaults;
  }
  out << kProgram << ": wrote " << conversion.sets << (conversion.sets == 1 ? " set" : " sets")
      << " to " << output << "\n";
  return clean ? 0 : kExitFaults;
}

}  // namespace omm2tle
