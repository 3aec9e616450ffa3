#include "emeplan/planner.hpp"
#include "platform/platform.hpp"

int main() { return platform::RunProgram("emeplan", emeplan::Run); }
