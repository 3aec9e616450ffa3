#include "apttess3/viewer.hpp"
#include "platform/platform.hpp"

int main() { return platform::RunProgram("apttess3", apttess3::Run); }
