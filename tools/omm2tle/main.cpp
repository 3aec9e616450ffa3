/*
 * Hands the arguments and the three standard streams to Run, whose result is the exit code.
 */
#include <iostream>

#include "platform/command_line.hpp"
#include "tools/omm2tle/omm2tle.hpp"

int main(int argc, char** argv) {
  return omm2tle::Run(platform::Arguments(argc, argv), std::cin, std::cout, std::cerr);
}
