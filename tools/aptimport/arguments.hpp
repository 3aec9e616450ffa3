// The command line of aptimport:
//   aptimport IMAGE.png OUT.RSA|OUT.RSB [--sat NUMBER] [--start YYYY-MM-DDTHH:MM:SS[.s]]
//             [--channel A|B] [--elements FILE] [--direction A|D]
// Options take their value as the next argument or after "=" (--sat=33591); "--" ends the
// options. The values are checked later (a bad value is bad input, not a usage error).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace aptimport {

struct Request {
  std::string image, out;
  std::optional<std::string> sat, start, channel, elements, direction;
};

struct ParsedArguments {
  Request request;
  std::string unknown;  // the first option aptimport does not know (empty when none)
};

// Throws platform::ProgramExit (code 2) for a missing option value and a wrong number of
// operands.
ParsedArguments ParseArguments(const std::vector<std::string>& args);

// The text of `aptimport --help`.
std::string HelpText();

}  // namespace aptimport
