// Test support: a directory of the running test's own, empty at the start and removed with all
// that is in it at the end. It lies below GoogleTest's temporary directory and is named for the
// part under test, the process and the test, so that tests run side by side never share one.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace platform::testing {

class ScratchDirectory {
 public:
  enum class Enter { kNo, kYes };  // kYes: the current directory while it lives

  // `tag` names the part under test ("files_test", "elemsync", ...).
  explicit ScratchDirectory(const std::string& tag, Enter enter = Enter::kNo) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = tag + "_" + std::to_string(getpid());
    if (info != nullptr) name += std::string("_") + info->test_suite_name() + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';  // parameterised tests: "Prefix/Suite", "Test/0"
    }
    path_ = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    if (enter == Enter::kYes) {
      previous_ = std::filesystem::current_path();
      std::filesystem::current_path(path_);
    }
  }
  // Files a test made read-only, and directories it closed, are opened to the owner first, so
  // that nothing is left behind.
  ~ScratchDirectory() {
    std::error_code ignored;
    if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(path_, error), end; !error && it != end;
         it.increment(error)) {
      if (it->is_symlink(ignored)) continue;  // not what it points to
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_, previous_;
};

}  // namespace platform::testing
