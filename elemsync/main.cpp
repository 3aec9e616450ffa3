#include "elemsync/elemsync.hpp"
#include "platform/platform.hpp"

int main() { return platform::RunProgram("elemsync", elemsync::Run); }
