// The options every program and tool of the kit answers, in the manner of GNU tools:
//   --help     what the program does, its files, its environment and where its docs are, on
//              standard output; exit 0
//   --version  one line, "NAME VERSION"; exit 0
// Any other argument starting with "-" is an unknown option: a short message and a hint at
// --help on standard error, exit 2. "--" ends the options.
//
//   int main(int argc, char** argv) {
//     const std::string help = orbwatch::HelpText();  // orbwatch/help_text.cpp
//     const platform::CommandLine command_line{"orbwatch", help};
//     if (auto code = command_line.Handle(platform::Arguments(argc, argv), std::cout, std::cerr)) {
//       return *code;
//     }
//     return platform::RunProgram("orbwatch", orbwatch::Run);
//   }
//
// platform/help_text.hpp composes the help texts of the full-screen programs.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The project's version, one number for the whole kit.
std::string_view ProjectVersion();

// The arguments after the program name.
std::vector<std::string> Arguments(int argc, char** argv);

constexpr int kExitUsageError = 2;

struct CommandLine {
  std::string_view program;  // the name the messages use
  std::string_view help;     // the whole --help text
  // Whether arguments other than the standard options are the program's own business (a tool
  // with operands or options of its own); when false, any other argument is refused.
  bool takes_arguments = false;

  // Answers --help and --version (wherever they stand before "--") and, for a program that
  // takes no arguments, refuses any other. Returns the exit code when the program should end
  // at once, nothing when it should go on.
  std::optional<int> Handle(const std::vector<std::string>& args, std::ostream& out,
                            std::ostream& err) const;

  // For tools parsing their own options: the message for an argument they do not know; returns
  // kExitUsageError.
  int Refuse(std::string_view argument, std::ostream& err) const;
};

}  // namespace platform
