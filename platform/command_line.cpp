/*
 * Answers the standard options before a program starts its work and words the refusal of arguments
 * it does not take; an exit code from Handle ends the program, nullopt lets it go on.
 */
#include "platform/command_line.hpp"

namespace platform {

std::string_view ProjectVersion() { return ORBKIT_VERSION; }

std::vector<std::string> Arguments(int argc, char** argv) {
  // With argc 0 the range from argv + 1 to argv + argc would run backwards.
  if (argc < 1) return {};
  return std::vector<std::string>(argv + 1, argv + argc);
}

std::optional<int> CommandLine::Handle(const std::vector<std::string>& args, std::ostream& out,
                                       std::ostream& err) const {
  for (const std::string& a : args) {
    if (a == "--") break;
    if (a == "--help") {
      out << help;
      return 0;
    }
    if (a == "--version") {
      out << program << ' ' << ProjectVersion() << '\n';
      return 0;
    }
  }
  if (!takes_arguments && !args.empty()) return Refuse(args.front(), err);
  return std::nullopt;
}

int CommandLine::Refuse(std::string_view argument, std::ostream& err) const {
  // A lone "-" counts as an unexpected argument, not as an option.
  if (argument.size() > 1 && argument.front() == '-')
    err << program << ": unknown option '" << argument << "'\n";
  else
    err << program << ": unexpected argument '" << argument << "'\n";
  err << "Try '" << program << " --help' for more information.\n";
  return kExitUsageError;
}

}  // namespace platform
