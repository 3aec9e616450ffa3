/*
 * Handles the command line first: an exit code from Handle ends the program at once, and only
 * without one does the updater start.
 */
#include <iostream>

#include "elemsync/elemsync.hpp"
#include "elemsync/help_text.hpp"
#include "platform/command_line.hpp"
#include "platform/platform.hpp"

int main(int argc, char** argv) {
  const std::string help = elemsync::HelpText();
  const platform::CommandLine command_line{"elemsync", help};
  if (auto code = command_line.Handle(platform::Arguments(argc, argv), std::cout, std::cerr)) {
    return *code;
  }
  return platform::RunProgram("elemsync", elemsync::Run);
}
