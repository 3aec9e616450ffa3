/*
 * Drops the program name and returns the result of Run as exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/rawtogif/rawtogif.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return rawtogif::Run(args, rawtogif::DrivesFromEnvironment(), std::cout, std::cerr);
}
