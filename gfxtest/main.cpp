#include "gfxtest/gfxtest.hpp"

int main() { return platform::RunProgram("gfxtest", gfxtest::Run); }
