/*
 * Builds the help text, lets the command line be handled first, and starts the viewer when that
 * yields no exit code.
 */
#include <iostream>

#include "apttess3/help_text.hpp"
#include "apttess3/viewer.hpp"
#include "platform/command_line.hpp"
#include "platform/platform.hpp"

int main(int argc, char** argv) {
  const std::string help = apttess3::HelpText();
  const platform::CommandLine command_line{"apttess3", help};
  if (auto code = command_line.Handle(platform::Arguments(argc, argv), std::cout, std::cerr)) {
    return *code;
  }
  return platform::RunProgram("apttess3", apttess3::Run);
}
