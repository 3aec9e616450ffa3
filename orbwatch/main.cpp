#include "orbwatch/tracker_run.hpp"
#include "platform/platform.hpp"

int main() { return platform::RunProgram("orbwatch", orbwatch::Run); }
