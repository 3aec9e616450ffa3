// What a replaced file keeps: its mode (a private file stays private, and so does its backup),
// its owner and group where the process may set them, and a name that is a symbolic link stays
// a link to the file that is updated.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "elemsync/tests/fixture_sets.hpp"
#include "elemsync/tests/test_support.hpp"
#include "elemsync/update_file.hpp"

namespace elemsync {
namespace {

using namespace testing;
namespace fs = std::filesystem;

class FileAttributes : public ScratchDirectory {
 protected:
  void SetUp() override {
    ScratchDirectory::SetUp();
    Put("ELEMSYNC.CFG", ConfigLines().Text());
    Put("DATA/MASTER.TXT", "Header\r\n" + Set3("OSCAR 7 (AO-7)", kAo1, kAo2));
  }
  static mode_t Mode(const char* path) {
    struct stat st {};
    EXPECT_EQ(lstat(path, &st), 0) << path;
    return st.st_mode & 07777;
  }
  static bool IsLink(const char* path) {
    struct stat st {};
    return lstat(path, &st) == 0 && S_ISLNK(st.st_mode);
  }
  // No temporary file left in DATA or in `other`.
  static void ExpectNoTemporaryFiles(const char* other = "DATA") {
    for (const char* dir : {"DATA", other}) {
      for (const std::string& name : Names(dir)) EXPECT_EQ(name.find("$$$"), std::string::npos);
    }
  }
  const std::string old_set_ = Set3("AO-7", kAo1Day314, kAo2);
  const std::string new_set_ = Set3("AO-7", kAo1, kAo2);
};

TEST_F(FileAttributes, ModeOfTheFileIsKeptOnTheNewFileAndTheBackup) {
  const mode_t old_mask = umask(022);
  for (const mode_t mode : {0600, 0640, 0660, 0644, 0604}) {
    SCOPED_TRACE(mode);
    Put("DATA/ONE.TLE", old_set_);
    fs::remove("DATA/ONE.BAK");
    chmod("DATA/ONE.TLE", mode);
    ASSERT_EQ(RunUpdater("<Enter> <Space> <Enter>").exit_code, 0);
    EXPECT_EQ(Get("DATA/ONE.TLE"), new_set_);
    EXPECT_EQ(Get("DATA/ONE.BAK"), old_set_);
    EXPECT_EQ(Mode("DATA/ONE.TLE"), mode);
    EXPECT_EQ(Mode("DATA/ONE.BAK"), mode);
  }
  umask(old_mask);
}

TEST_F(FileAttributes, ArchiveKeepsItsModeAndANewOneFollowsTheUmask) {
  const mode_t old_mask = umask(027);
  Put("DATA/ONE.TLE", old_set_);
  Put("ELEMSYNC.CAT", "07530\r\n25544\r\n");
  Put("DATA/MASTER.TXT",
      "Header\r\n" + Set3("OSCAR 7 (AO-7)", kAo1, kAo2) + Set3("ISS (ZARYA)", kIss1, kIss2));
  Put("DATA/SAT07530.D26", Set2(kAo1Day314, kAo2));
  chmod("DATA/SAT07530.D26", 0600);
  ASSERT_EQ(RunUpdater("<Enter> <Enter>").exit_code, 0);
  EXPECT_EQ(Get("DATA/SAT07530.D26"), Set2(kAo1Day314, kAo2) + Set2(kAo1, kAo2));
  EXPECT_EQ(Mode("DATA/SAT07530.D26"), 0600u);
  EXPECT_EQ(Get("DATA/SAT25544.D26"), Set2(kIss1, kIss2));
  EXPECT_EQ(Mode("DATA/SAT25544.D26"), 0640u);  // 0666 less the umask 027
  umask(old_mask);
}

TEST_F(FileAttributes, OwnerAndGroupAreKeptWhereTheProcessMaySetThem) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  Put("DATA/ONE.TLE", old_set_);
  ASSERT_EQ(chown("DATA/ONE.TLE", 4321, 8765), 0);
  ASSERT_EQ(RunUpdater("<Enter> <Space> <Enter>").exit_code, 0);
  EXPECT_EQ(Get("DATA/ONE.TLE"), new_set_);
  for (const char* path : {"DATA/ONE.TLE", "DATA/ONE.BAK"}) {
    struct stat st {};
    ASSERT_EQ(stat(path, &st), 0);
    EXPECT_EQ(st.st_uid, 4321u) << path;
    EXPECT_EQ(st.st_gid, 8765u) << path;
  }
}

// A user who may not give the new file the old one's group: the file takes the user's group, and
// the rights of the old group are not handed to it. (Run as another user; only root can set that
// up.) A group the user belongs to is kept with its rights.
TEST_F(FileAttributes, GroupRightsAreNotGivenToAnotherGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may run the updater as another user";
  constexpr uid_t kUser = 54321;
  constexpr gid_t kOwnGroup = 54321, kMemberOf = 54322, kForeign = 54323;
  Put("DATA/ONE.TLE", old_set_);
  Put("DATA/TWO.TLE", old_set_);
  Put("DATA/THREE.TLE", old_set_);
  for (const auto& e : fs::recursive_directory_iterator(dir_)) {
    ASSERT_EQ(lchown(e.path().c_str(), kUser, kOwnGroup), 0);
  }
  ASSERT_EQ(chown(dir_.c_str(), kUser, kOwnGroup), 0);
  ASSERT_EQ(chown("DATA/ONE.TLE", kUser, kForeign), 0);
  ASSERT_EQ(chown("DATA/TWO.TLE", kUser, kMemberOf), 0);
  for (const char* name : {"DATA/ONE.TLE", "DATA/TWO.TLE", "DATA/THREE.TLE"}) chmod(name, 0664);
  Put("keys.txt", "<Enter> A <Enter>");

  const pid_t pid = fork();
  if (pid == 0) {
    const gid_t groups[] = {kMemberOf};
    if (setgroups(1, groups) != 0 || setgid(kOwnGroup) != 0 || setuid(kUser) != 0) _exit(126);
    char keys[] = "ORBKIT_KEYS=keys.txt", clock[] = "ORBKIT_CLOCK=2026-12-20T18:00:00";
    char* env[] = {keys, clock, nullptr};
    const std::string program = std::string(ORBKIT_BINARY_DIR) + "/bin/elemsync";
    execle(program.c_str(), program.c_str(), static_cast<char*>(nullptr), env);
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  struct Case {
    const char* name;
    gid_t group;
    mode_t mode;
  };
  const Case cases[] = {
      {"ONE", kOwnGroup, 0604}, {"TWO", kMemberOf, 0664}, {"THREE", kOwnGroup, 0664}};
  for (const Case& c : cases) {
    for (const char* ext : {".TLE", ".BAK"}) {
      const std::string path = "DATA/" + std::string(c.name) + ext;
      SCOPED_TRACE(path);
      struct stat st {};
      ASSERT_EQ(stat(path.c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, kUser);
      EXPECT_EQ(st.st_gid, c.group);
      EXPECT_EQ(st.st_mode & 07777, c.mode);
    }
    EXPECT_EQ(Get("DATA/" + std::string(c.name) + ".TLE"), new_set_);
  }
}

// A link stays a link, to where it pointed, and the file it points to is updated (keeping its
// mode); the backup is a plain copy beside the link. Relative, absolute and chained links.
TEST_F(FileAttributes, LinkedFileIsUpdatedWhereItLies) {
  struct Case {
    const char* name;
    std::string target;  // what the link says
  };
  fs::create_directories("elsewhere");
  const std::string absolute = (dir_ / "elsewhere" / "abs.tle").string();
  const Case cases[] = {{"ONE", "../elsewhere/one.tle"}, {"TWO", absolute}, {"THREE", "ONE.TLE"}};
  Put("elsewhere/one.tle", old_set_);
  Put(absolute, old_set_);
  chmod("elsewhere/one.tle", 0600);
  for (const Case& c : cases) {
    fs::create_symlink(c.target, "DATA/" + std::string(c.name) + ".TLE");
  }
  // Update THREE.TLE (a link to the link ONE.TLE) first, then all three: the first run updates
  // elsewhere/one.tle through two links, the second finds it current.
  ASSERT_EQ(RunUpdater("<Enter> <Right> <Space> <Enter>").exit_code, 0);  // ONE THREE TWO
  EXPECT_EQ(Get("elsewhere/one.tle"), new_set_);
  EXPECT_EQ(Get("DATA/THREE.BAK"), old_set_);
  ASSERT_EQ(RunUpdater("<Enter> A <Enter>").exit_code, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string link = "DATA/" + std::string(c.name) + ".TLE";
    ASSERT_TRUE(IsLink(link.c_str()));
    EXPECT_EQ(fs::read_symlink(link).string(), c.target);
    EXPECT_EQ(Get(link), new_set_);
    EXPECT_FALSE(IsLink(("DATA/" + std::string(c.name) + ".BAK").c_str()));
  }
  EXPECT_EQ(Get("elsewhere/abs.tle"), new_set_);
  EXPECT_EQ(Get("DATA/TWO.BAK"), old_set_);
  EXPECT_EQ(Mode("elsewhere/one.tle"), 0600u);
  ExpectNoTemporaryFiles("elsewhere");
}

// A NAME.BAK that is a link (to another file, to the file itself, or to nothing) is replaced by
// the plain backup: whatever it pointed to is left as it was.
TEST_F(FileAttributes, BackupThatIsALinkIsReplacedNotWrittenThrough) {
  struct Case {
    const char* name;
    std::string target;  // what ONE.BAK says
  };
  const Case cases[] = {{"other file", "OTHER.TXT"},
                        {"the file itself", "ONE.TLE"},
                        {"another directory", "../elsewhere/other.bak"},
                        {"no file", "nowhere.bak"}};
  fs::create_directories("elsewhere");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put("DATA/ONE.TLE", old_set_);
    Put("DATA/OTHER.TXT", "keep me\r\n");
    Put("elsewhere/other.bak", "keep me too\r\n");
    fs::remove("DATA/ONE.BAK");
    fs::create_symlink(c.target, "DATA/ONE.BAK");
    ASSERT_EQ(RunUpdater("<Enter> <Space> <Enter>").exit_code, 0);
    EXPECT_EQ(Get("DATA/ONE.TLE"), new_set_);
    EXPECT_FALSE(IsLink("DATA/ONE.BAK"));
    EXPECT_EQ(Get("DATA/ONE.BAK"), old_set_);
    EXPECT_EQ(Get("DATA/OTHER.TXT"), "keep me\r\n");
    EXPECT_EQ(Get("elsewhere/other.bak"), "keep me too\r\n");
    EXPECT_FALSE(Exists("DATA/nowhere.bak"));
    ExpectNoTemporaryFiles("elsewhere");
  }
}

// A NAME.TLE that is a link to no file (or a file gone since the list was made) is said and
// passed over; the other files are updated and the archives appended as usual.
TEST_F(FileAttributes, LinkToNoFileIsPassedOver) {
  Put("DATA/A.TLE", old_set_);
  fs::create_symlink("nowhere.tle", "DATA/ONE.TLE");
  const RunResult r = RunUpdater("<Enter> A <Enter>");  // A.TLE, then ONE.TLE
  ASSERT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.Row(17), kNotFoundText);
  EXPECT_EQ(r.Attr(1, 17), 0x0C);
  EXPECT_EQ(r.Row(24), "<Processing complete>");
  EXPECT_TRUE(IsLink("DATA/ONE.TLE"));
  EXPECT_FALSE(Exists("DATA/nowhere.tle"));
  EXPECT_FALSE(Exists("DATA/ONE.BAK"));
  EXPECT_EQ(Get("DATA/A.TLE"), new_set_);

  // Listed before the others, it stops nothing: they are updated and archived after it.
  fs::rename("DATA/A.TLE", "DATA/TWO.TLE");
  Put("DATA/TWO.TLE", old_set_);
  Put("ELEMSYNC.CAT", "07530\r\n");
  const RunResult again = RunUpdater("<Enter> A <Enter>");  // ONE.TLE, then TWO.TLE
  ASSERT_EQ(again.exit_code, 0);
  EXPECT_EQ(again.Row(24), "<Processing complete>");
  EXPECT_EQ(Get("DATA/TWO.TLE"), new_set_);
  EXPECT_EQ(Get("DATA/SAT07530.D26"), Set2(kAo1, kAo2));
  ExpectNoTemporaryFiles();
}

// A backup name that is a link to the master, and a file name that is one, never let the
// update write into the master.
TEST_F(FileAttributes, LinksToTheMasterAreNotWrittenThrough) {
  const std::string master = Get("DATA/MASTER.TXT");
  Put("DATA/ONE.TLE", old_set_);
  fs::create_symlink("MASTER.TXT", "DATA/ONE.BAK");
  fs::create_symlink("MASTER.TXT", "DATA/TWO.TLE");
  const RunResult r = RunUpdater("<Enter> A <Enter>");
  ASSERT_EQ(r.exit_code, 0);
  EXPECT_EQ(Get("DATA/MASTER.TXT"), master);
  EXPECT_EQ(Get("DATA/ONE.TLE"), old_set_);
  EXPECT_TRUE(IsLink("DATA/ONE.BAK"));
  EXPECT_TRUE(IsLink("DATA/TWO.TLE"));
  EXPECT_FALSE(Exists("DATA/TWO.BAK"));
  ExpectNoTemporaryFiles();
}

}  // namespace
}  // namespace elemsync
