// How aptimport ends early: platform::ProgramExit with one of two codes, caught in Run.
#pragma once

#include <string>
#include <utility>

#include "platform/command_line.hpp"
#include "platform/program_exit.hpp"

namespace aptimport {

constexpr int kExitBadInput = 1;                       // a file or value that cannot be used
constexpr int kExitUsage = platform::kExitUsageError;  // a malformed command line

[[noreturn]] inline void RefuseInput(std::string message) {
  throw platform::ProgramExit(kExitBadInput, std::move(message));
}
[[noreturn]] inline void RefuseUsage(std::string message) {
  throw platform::ProgramExit(kExitUsage, std::move(message));
}

}  // namespace aptimport
