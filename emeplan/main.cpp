/*
 * Answers what the command line asks for and exits with that code, or else runs the planner under
 * platform::RunProgram.
 */
#include <iostream>

#include "emeplan/help_text.hpp"
#include "emeplan/planner.hpp"
#include "platform/command_line.hpp"
#include "platform/platform.hpp"

int main(int argc, char** argv) {
  const std::string help = emeplan::HelpText();
  const platform::CommandLine command_line{"emeplan", help};
  if (auto code = command_line.Handle(platform::Arguments(argc, argv), std::cout, std::cerr)) {
    return *code;
  }
  return platform::RunProgram("emeplan", emeplan::Run);
}
