/*
 * Hands the arguments after the program name to RunDump and returns its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/mapdata/map_tools.hpp"

int main(int argc, char** argv) {
  return mapdata::RunDump(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
