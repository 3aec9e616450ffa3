// Test support: runs a program as a shell would, without a terminal: standard input from
// /dev/null, standard output and standard error captured (in files, so that neither can fill a
// pipe and stall the program).
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace platform::testing {

struct ExecutableRun {
  int exit_code = -1;  // 128 + the signal's number when a signal ended it
  std::string out, err;
};

struct ExecutableOptions {
  std::filesystem::path directory;       // where it runs; empty: the test's own
  std::vector<std::string> environment;  // NAME=VALUE set on top of the test's environment
};

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline ExecutableRun RunExecutable(const std::string& path, const std::vector<std::string>& args,
                                   const ExecutableOptions& options = {}) {
  const std::filesystem::path base =
      std::filesystem::path(::testing::TempDir()) / ("run_" + std::to_string(getpid()));
  const std::string out_path = base.string() + ".out", err_path = base.string() + ".err";
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  ExecutableRun run;
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) _exit(126);
    for (const std::string& e : options.environment) putenv(const_cast<char*>(e.c_str()));
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  if (pid < 0) {
    ADD_FAILURE() << "cannot start " << path;
    return run;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadWholeFile(out_path);
  run.err = ReadWholeFile(err_path);
  std::filesystem::remove(out_path);
  std::filesystem::remove(err_path);
  return run;
}

}  // namespace platform::testing
