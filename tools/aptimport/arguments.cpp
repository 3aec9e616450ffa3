/*
 * Turns the argument list into a Request in one pass from left to right, and holds the help text.
 * A table pairs each option name with the Request field it fills, so the loop stores values as
 * plain text without knowing their meaning. Arguments that are not options gather as operands and
 * become the picture and the output file after the loop. An unknown option is handed back in the
 * result, while a missing value or a wrong operand count throws.
 */
#include "tools/aptimport/arguments.hpp"

#include <utility>

#include "platform/help_text.hpp"
#include "tools/aptimport/failure.hpp"

namespace aptimport {

std::string HelpText() {
  return "Usage: aptimport IMAGE.png OUT.RSA|OUT.RSB [OPTION]...\n"
         "  or:  aptimport --help | --version\n"
         "\n"
         "Turns a decoded APT picture (a PNG of 2080 or 1040 grey pixels a row, one row\n"
         "per APT line, as APT decoders write it) into an image file of the viewer\n"
         "apttess3: one channel on 800 columns a line, with the time of line 0, the\n"
         "satellite and the pass direction in its header.\n"
         "\n"
         "Options:\n"
         "  --sat NUMBER     catalogue number of the satellite (NOAA 15 25338,\n"
         "                   NOAA 18 28654, NOAA 19 33591); taken from the file name\n"
         "                   when it carries the downlink frequency (_137100000Hz_)\n"
         "  --start TIME     UT of the picture's first row, YYYY-MM-DDTHH:MM:SS[.s];\n"
         "                   taken from the file name when it carries the recording\n"
         "                   start (_YYYYMMDD_HHMMSS_)\n"
         "  --channel A|B    the channel to keep; by default the last letter of OUT\n"
         "  --elements FILE  element sets (three-line file or SAT*.D* archive): the\n"
         "                   pass direction is worked out from the satellite's orbit\n"
         "  --direction A|D  ascending or descending pass, when known\n" +
         platform::HelpOptions() +
         "\n"
         "Without --direction or --elements the viewer asks for the direction.\n"
         "OUT is written whole or not at all.\n"
         "Exit codes: 0 done, 1 bad input, 2 wrong usage.\n"
         "\n" +
         platform::HelpDocumentation("aptimport.md") +
         "From a recording to a registered picture: apttess3.md there.\n";
}

namespace {

// The pointer to member lets the same assignment serve every option; a further one needs a Request
// field and a row in kOptions.
struct OptionSlot {
  const char* name;
  std::optional<std::string> Request::*field;
};
constexpr OptionSlot kOptions[] = {
    {"--sat", &Request::sat},
    {"--start", &Request::start},
    {"--channel", &Request::channel},
    {"--elements", &Request::elements},
    {"--direction", &Request::direction},
};

}  // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& args) {
  ParsedArguments parsed;
  std::vector<std::string> operands;
  bool options_end = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" is an operand, and after "--" so is everything else, even a text that starts with
    // a dash.
    if (options_end || a.size() < 2 || a[0] != '-') {
      operands.push_back(a);
      continue;
    }
    if (a == "--") {
      options_end = true;
      continue;
    }
    const size_t eq = a.find('=');
    const std::string name = a.substr(0, eq);
    const OptionSlot* slot = nullptr;
    for (const OptionSlot& o : kOptions) {
      if (name == o.name) slot = &o;
    }
    if (!slot) {
      if (parsed.unknown.empty()) parsed.unknown = a;
      continue;
    }
    // "--sat=" stores an empty text, which differs from an option not given. A repeated option
    // overwrites the earlier value.
    if (eq != std::string::npos) {
      parsed.request.*(slot->field) = a.substr(eq + 1);
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it looks like: "--sat --start" gives sat the text
      // "--start".
      parsed.request.*(slot->field) = args[++i];
    } else {
      RefuseUsage(name + " needs a value");
    }
  }
  // Has to come before the operand count: the value of an unknown option, as in "--foo 3", has
  // landed among the operands and would be reported as one too many. In this result image and out
  // are still empty.
  if (!parsed.unknown.empty()) return parsed;
  if (operands.size() != 2) {
    RefuseUsage(operands.size() < 2 ? "needs the picture and the output file: aptimport IMAGE.png "
                                      "OUT.RSA|OUT.RSB [options]"
                                    : "one picture and one output file only; \"" + operands[2] +
                                          "\" is one too many");
  }
  parsed.request.image = std::move(operands[0]);
  parsed.request.out = std::move(operands[1]);
  return parsed;
}

}  // namespace aptimport
