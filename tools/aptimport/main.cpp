/*
 * Passes the command line to aptimport::Run and returns its exit code.
 */
#include <iostream>

#include "platform/command_line.hpp"
#include "tools/aptimport/aptimport.hpp"

int main(int argc, char** argv) {
  return aptimport::Run(platform::Arguments(argc, argv), std::cout, std::cerr);
}
