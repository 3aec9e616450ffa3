/*
 * Lets the command line answer first, returning its exit code if it gives one, and otherwise runs
 * the tracker through platform::RunProgram.
 */
#include <iostream>

#include "orbwatch/help_text.hpp"
#include "orbwatch/tracker_run.hpp"
#include "platform/command_line.hpp"
#include "platform/platform.hpp"

int main(int argc, char** argv) {
  const std::string help = orbwatch::HelpText();
  const platform::CommandLine command_line{"orbwatch", help};
  if (auto code = command_line.Handle(platform::Arguments(argc, argv), std::cout, std::cerr)) {
    return *code;
  }
  return platform::RunProgram("orbwatch", orbwatch::Run);
}
