/*
 * Lets the command line handler end the process with its own exit code, and runs the video test
 * only when it returns none.
 */
#include <iostream>

#include "gfxtest/gfxtest.hpp"
#include "gfxtest/help_text.hpp"
#include "platform/command_line.hpp"

int main(int argc, char** argv) {
  const std::string help = gfxtest::HelpText();
  const platform::CommandLine command_line{"gfxtest", help};
  if (auto code = command_line.Handle(platform::Arguments(argc, argv), std::cout, std::cerr)) {
    return *code;
  }
  return platform::RunProgram("gfxtest", gfxtest::Run);
}
