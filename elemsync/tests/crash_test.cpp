// The program killed, or refused the disk, in the middle of writing: no file is ever half
// written and no data is lost. The real program runs in a child process whose file size limit
// (RLIMIT_FSIZE) stops its writes part way: by default the kernel kills it there (SIGXFSZ), or,
// with that signal ignored, the write fails as on a full disk.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "elemsync/tests/fixture_sets.hpp"
#include "elemsync/tests/test_support.hpp"

namespace elemsync {
namespace {

using namespace testing;

constexpr rlim_t kFileSizeLimit = 16 * 1024;  // bytes a file may grow to
const std::string kProgram = std::string(ORBKIT_BINARY_DIR) + "/bin/elemsync";

struct ChildResult {
  bool killed_by_file_size = false;
  int exit_code = -1;
};

enum class OverLimit { kKilled, kWriteFails, kNoLimit };

ChildResult RunChild(const std::string& keys, OverLimit over_limit) {
  std::ofstream("keys.txt") << keys;
  std::vector<std::string> env_text = {"ORBKIT_KEYS=keys.txt", "ORBKIT_SCREEN=screen.txt",
                                       "ORBKIT_CLOCK=2026-12-20T18:00:00"};
  std::vector<char*> env;
  for (std::string& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (over_limit != OverLimit::kNoLimit) {
      const rlimit limit{kFileSizeLimit, kFileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    signal(SIGXFSZ, over_limit == OverLimit::kWriteFails ? SIG_IGN : SIG_DFL);
    execle(kProgram.c_str(), kProgram.c_str(), static_cast<char*>(nullptr), env.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ChildResult result;
  result.killed_by_file_size = WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  return result;
}

std::string SampleSets() {
  std::string all;
  for (const char* name : {"amateur.tle", "weather.tle", "geo.tle", "misc.tle"}) {
    std::ifstream in(std::string(ORBKIT_SOURCE_DIR) + "/shared/tests/data/" + name,
                     std::ios::binary);
    all.append(std::istreambuf_iterator<char>(in), {});
  }
  return all;
}

class CrashTest : public ScratchDirectory {
 protected:
  void SetUp() override {
    ScratchDirectory::SetUp();
    ASSERT_TRUE(Exists(kProgram)) << kProgram;
    Put("ELEMSYNC.CFG", ConfigLines().Text());
  }
  static bool NoTemporaryFiles() {
    for (const std::string& name : Names("DATA")) {
      if (name.find("$$$") != std::string::npos) return false;
    }
    return true;
  }
};

TEST_F(CrashTest, KilledWhileWritingTheNewFileLosesNothing) {
  // 156 sets, about 26 KB: the new file cannot be written in full under the limit.
  const std::string old_data = SampleSets();
  ASSERT_GT(old_data.size(), kFileSizeLimit);
  Put("DATA/MASTER.TXT", old_data);
  Put("DATA/LOCAL.TLE", old_data);
  Put("DATA/LOCAL.BAK", "the backup of an earlier run\r\n");

  const ChildResult killed = RunChild("<Enter> A <Enter>", OverLimit::kKilled);
  ASSERT_TRUE(killed.killed_by_file_size) << "exit code " << killed.exit_code;
  // It died half way through the new data, which is all the temporary file holds ...
  EXPECT_EQ(Get("DATA/LOCAL.TLE.$$$").size(), kFileSizeLimit);
  // ... while the file and its backup are as they were.
  EXPECT_EQ(Get("DATA/LOCAL.TLE"), old_data);
  EXPECT_EQ(Get("DATA/LOCAL.BAK"), "the backup of an earlier run\r\n");

  // The next run finishes the job; a temporary file left by the kill is overwritten and gone.
  const ChildResult again = RunChild("<Enter> A <Enter>", OverLimit::kNoLimit);
  EXPECT_EQ(again.exit_code, 0);
  EXPECT_EQ(Get("DATA/LOCAL.TLE"), old_data);  // the same sets: nothing to change
  EXPECT_EQ(Get("DATA/LOCAL.BAK"), old_data);
  EXPECT_TRUE(NoTemporaryFiles());
}

TEST_F(CrashTest, AWriteErrorEndsTheRunWithItsCodeAndTheOldDataIntact) {
  const std::string old_data = SampleSets();
  std::string master = old_data;
  master.replace(master.find(kAo1), kAo1.size(), kAo1Day314);  // something that would change
  Put("DATA/MASTER.TXT", master);
  Put("DATA/LOCAL.TLE", old_data);

  const ChildResult failed = RunChild("<Enter> A <Enter>", OverLimit::kWriteFails);
  EXPECT_EQ(failed.exit_code, 101);
  EXPECT_EQ(Get("DATA/LOCAL.TLE"), old_data);
  EXPECT_FALSE(Exists("DATA/LOCAL.BAK"));
  EXPECT_TRUE(NoTemporaryFiles());
  const std::string screen = Get("screen.txt");
  // The file as the host names it: with a slash, not the backslash of the configuration.
  EXPECT_NE(screen.find("I/O error 101 (disk write error (disk full?)): DATA/LOCAL.TLE"),
            std::string::npos)
      << screen;
}

TEST_F(CrashTest, KilledWhileAppendingToAnArchiveLeavesItWhole) {
  Put("DATA/MASTER.TXT", Set3("ISS (ZARYA)", kIss1, kIss2));
  const std::string local = Set3("ISS", kIss1Year1999, kIss2);
  Put("DATA/LOCAL.TLE", local);
  Put("ELEMSYNC.CAT", "25544\r\n");
  std::string archive;
  while (archive.size() <= kFileSizeLimit) archive += Set2(kIss1Year1999, kIss2);
  Put("DATA/SAT25544.D26", archive);

  const ChildResult killed = RunChild("<Enter> A <Enter>", OverLimit::kKilled);
  ASSERT_TRUE(killed.killed_by_file_size) << "exit code " << killed.exit_code;
  EXPECT_EQ(Get("DATA/SAT25544.D26"), archive);
  // The element-set file was done before the archives: new data in place, the old one backed up.
  EXPECT_EQ(Get("DATA/LOCAL.TLE"), Set3("ISS", kIss1, kIss2));
  EXPECT_EQ(Get("DATA/LOCAL.BAK"), local);

  const ChildResult failed = RunChild("<Enter> A <Enter>", OverLimit::kWriteFails);
  EXPECT_EQ(failed.exit_code, 101);
  EXPECT_EQ(Get("DATA/SAT25544.D26"), archive);
  EXPECT_TRUE(NoTemporaryFiles());

  EXPECT_EQ(RunChild("<Enter> A <Enter>", OverLimit::kNoLimit).exit_code, 0);
  EXPECT_EQ(Get("DATA/SAT25544.D26"), archive + Set2(kIss1, kIss2));
}

}  // namespace
}  // namespace elemsync
