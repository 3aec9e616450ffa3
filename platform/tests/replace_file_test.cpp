#include "platform/replace_file.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/files.hpp"
#include "platform/testing/scratch_directory.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories("Data"); }
  static void Put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  static std::string Get(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static mode_t Mode(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(lstat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
  }
  testing::ScratchDirectory scratch_{"replace_file_test", testing::ScratchDirectory::Enter::kYes};
};

// The file writes of a child process are limited to `limit` bytes; with SIGXFSZ ignored a write
// past the limit fails as on a full disk. Returns the child's exit code.
int WithFileSizeLimit(rlim_t limit, const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    const rlimit r{limit, limit};
    setrlimit(RLIMIT_FSIZE, &r);
    signal(SIGXFSZ, SIG_IGN);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ReplaceFileTest, ReplacingWriterPutsOnlyACompleteFileInPlace) {
  Put("OLD.TXT", "old");
  fs::permissions("OLD.TXT",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  FileSystem files;
  {
    ReplacingWriter w;
    w.Open(files.HostPath("old.txt"), "old.txt");
    w.Write("new ");
    w.Write("text");
    w.Finish();
    EXPECT_EQ(Get("OLD.TXT"), "old");  // until it is put in place
    EXPECT_EQ(Get("OLD.TXT.$$$"), "new text");
    w.Publish();
  }
  EXPECT_EQ(Get("OLD.TXT"), "new text");
  EXPECT_FALSE(fs::exists("OLD.TXT.$$$"));
  EXPECT_FALSE(fs::exists("OLD.TXT.$$~"));
  EXPECT_EQ(fs::status("OLD.TXT").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  {
    // The earlier file kept for the caller to remove when it likes.
    ReplacingWriter w;
    w.Open(files.HostPath("OLD.TXT"), "OLD.TXT");
    w.Write("newer");
    const std::string earlier = w.Publish(true);
    EXPECT_EQ(Get("OLD.TXT"), "newer");
    EXPECT_EQ(Get(earlier), "new text");
    RemoveHostFile(earlier);
    EXPECT_FALSE(fs::exists(earlier));
    w.Open(files.HostPath("OLD.TXT"), "OLD.TXT");
    w.Write("new text");
    w.Publish();
  }
  {
    // Given up before it is complete: the old file stays, the temporary file goes.
    ReplacingWriter w;
    w.Open(files.HostPath("OLD.TXT"), "OLD.TXT");
    w.Write("half");
  }
  EXPECT_EQ(Get("OLD.TXT"), "new text");
  EXPECT_FALSE(fs::exists("OLD.TXT.$$$"));
  {
    ReplacingWriter w;
    w.Open(files.HostPath("NEW.TXT"), "NEW.TXT");
    w.Publish();
  }
  EXPECT_TRUE(fs::exists("NEW.TXT"));
  EXPECT_EQ(Get("NEW.TXT"), "");

  // A full disk: error 101 for the file's name, the old file whole, no temporary file.
  const int child = WithFileSizeLimit(1000, [&] {
    try {
      ReplacingWriter w;
      w.Open(files.HostPath("OLD.TXT"), "OLD.TXT");
      for (int i = 0; i < 10; ++i) w.Write(std::string(300, 'x'));
      w.Publish();
      return 1;
    } catch (const IoError& e) {
      return e.code() == 101 && e.path() == "OLD.TXT" ? 0 : 2;
    }
  });
  EXPECT_EQ(child, 0);
  EXPECT_EQ(Get("OLD.TXT"), "new text");
  EXPECT_FALSE(fs::exists("OLD.TXT.$$$"));
}

TEST_F(ReplaceFileTest, ReplacingWriterWritesDevicesInPlaceAndKeepsLinks) {
  FileSystem files;
  Put("Data/real.txt", "old");
  fs::create_symlink("Data/real.txt", "LINK.TXT");
  fs::create_symlink("/dev/null", "NULL.TXT");
  for (const char* name : {"LINK.TXT", "NULL.TXT"}) {
    ReplacingWriter w;
    w.Open(files.HostPath(name), name);
    w.Write("new");
    w.Publish();
  }
  EXPECT_TRUE(fs::is_symlink("LINK.TXT"));
  EXPECT_EQ(Get("Data/real.txt"), "new");
  EXPECT_FALSE(fs::exists("Data/real.txt.$$$"));
  EXPECT_TRUE(fs::is_symlink("NULL.TXT"));
  EXPECT_EQ(fs::read_symlink("NULL.TXT"), "/dev/null");
}

TEST_F(ReplaceFileTest, ReplacingWriterRefusesWhatTextWriterRefuses) {
  FileSystem files;
  Put("RO.TXT", "kept");
  fs::permissions("RO.TXT", fs::perms::owner_read);
  struct Case {
    const char* name;
    int code;
  };
  std::vector<Case> cases = {{"DATA", 5}, {"NODIR\\NEW.TXT", 3}};
  if (geteuid() != 0) cases.push_back({"RO.TXT", 5});  // root may write anything
  for (const Case& c : cases) {
    try {
      ReplacingWriter w;
      w.Open(files.HostPath(c.name), c.name);
      ADD_FAILURE() << c.name << " did not fail";
    } catch (const IoError& e) {
      EXPECT_EQ(e.code(), c.code) << c.name;
      EXPECT_EQ(e.path(), files.HostPath(c.name));  // as the host names it
    }
  }
  EXPECT_EQ(Get("RO.TXT"), "kept");
  fs::permissions("RO.TXT", fs::perms::owner_all);
}

// A file's mode is kept (durable or not), a new name gets 0666 less the umask, and a file may take
// another's attributes (the backup of a private file is private).
TEST_F(ReplaceFileTest, ModesAreKeptOrTakenFromAnotherFile) {
  const mode_t old_mask = umask(027);
  Put("PRIVATE.TXT", "old");
  chmod("PRIVATE.TXT", 0600);
  Put("SHARED.TXT", "old");
  chmod("SHARED.TXT", 0664);
  for (const bool durable : {false, true}) {
    SCOPED_TRACE(durable);
    ReplaceFileContents("PRIVATE.TXT", "PRIVATE.TXT", "new", {.durable = durable});
    ReplaceFileContents("SHARED.TXT", "SHARED.TXT", "new", {.durable = durable});
    EXPECT_EQ(Get("PRIVATE.TXT"), "new");
    EXPECT_EQ(Mode("PRIVATE.TXT"), 0600u);
    EXPECT_EQ(Mode("SHARED.TXT"), 0664u);
  }
  ReplaceFileContents("NEW.TXT", "NEW.TXT", "new", {.durable = true});
  EXPECT_EQ(Mode("NEW.TXT"), 0640u);
  Put("COPY.BAK", "old");
  chmod("COPY.BAK", 0644);
  ReplaceFileContents("COPY.BAK", "COPY.BAK", "copy", {.attributes_of = "PRIVATE.TXT"});
  EXPECT_EQ(Mode("COPY.BAK"), 0600u);
  umask(old_mask);
}

// A temporary file of the name left by a killed run is replaced, whatever it is: a link or a
// second name of another file is never written through.
TEST_F(ReplaceFileTest, StaleTemporaryFileIsReplacedNotWrittenThrough) {
  Put("Data/victim.txt", "keep me");
  Put("OUT.TXT", "old");
  fs::create_symlink("Data/victim.txt", "OUT.TXT.$$$");
  Put("TWO.TXT", "old");
  fs::create_hard_link("Data/victim.txt", "TWO.TXT.$$$");
  Put("THREE.TXT", "old");
  Put("THREE.TXT.$$$", "half written by a killed run");
  for (const char* name : {"OUT.TXT", "TWO.TXT", "THREE.TXT"}) {
    for (const bool durable : {false, true}) {
      ReplaceFileContents(name, name, "new", {.durable = durable});
      EXPECT_EQ(Get(name), "new") << name;
      EXPECT_FALSE(fs::exists(std::string(name) + ".$$$")) << name;
    }
  }
  EXPECT_EQ(Get("Data/victim.txt"), "keep me");
}

// Followed links: a link to a file that is not there yet makes the file, in one step; a loop of
// links is refused. Not followed: the link itself is replaced and what it names is untouched.
TEST_F(ReplaceFileTest, LinksFollowedOrReplaced) {
  fs::create_symlink("Data/new.txt", "NEW.LNK");
  ReplaceFileContents("NEW.LNK", "NEW.LNK", "made", {.durable = true});
  EXPECT_TRUE(fs::is_symlink("NEW.LNK"));
  EXPECT_EQ(Get("Data/new.txt"), "made");
  EXPECT_FALSE(fs::exists("Data/new.txt.$$$"));

  fs::create_symlink("LOOP.B", "LOOP.A");
  fs::create_symlink("LOOP.A", "LOOP.B");
  try {
    ReplaceFileContents("LOOP.A", "LOOP.A", "x");
    ADD_FAILURE() << "wrote into a loop of links";
  } catch (const IoError& e) {
    EXPECT_EQ(e.code(), 5);
    EXPECT_EQ(e.host_error(), ELOOP);
  }
  EXPECT_TRUE(fs::is_symlink("LOOP.A"));
  EXPECT_TRUE(fs::is_symlink("LOOP.B"));

  Put("Data/real.txt", "old");
  fs::create_symlink("Data/real.txt", "COPY.BAK");
  fs::create_symlink("/dev/null", "NULL.BAK");
  for (const char* name : {"COPY.BAK", "NULL.BAK"}) {
    ReplaceFileContents(name, name, "copy", {.durable = true, .follow_links = false});
    EXPECT_FALSE(fs::is_symlink(name)) << name;
    EXPECT_EQ(Get(name), "copy") << name;
  }
  EXPECT_EQ(Get("Data/real.txt"), "old");
}

// A device is written in place also when durable (a device that cannot be synced is no error).
TEST_F(ReplaceFileTest, DurableWriteToADevice) {
  fs::create_symlink("/dev/null", "NULL.TXT");
  ReplaceFileContents("NULL.TXT", "NULL.TXT", "gone", {.durable = true});
  EXPECT_EQ(fs::read_symlink("NULL.TXT"), "/dev/null");
}

// The host's errno comes with the classic code, for a program that reports in the host's words.
TEST_F(ReplaceFileTest, ErrorsCarryTheHostError) {
  struct Case {
    const char* name;
    int code, host_error;
  };
  const Case cases[] = {{"Data", 5, EISDIR}, {"NODIR/NEW.TXT", 3, ENOENT}, {"", 2, ENOENT}};
  for (const Case& c : cases) {
    try {
      ReplaceFileContents(c.name, "THE NAME", "x", {.durable = true});
      ADD_FAILURE() << c.name << " did not fail";
    } catch (const IoError& e) {
      EXPECT_EQ(e.code(), c.code) << c.name;
      EXPECT_EQ(e.host_error(), c.host_error) << c.name;
      EXPECT_EQ(e.path(), *c.name ? c.name : "THE NAME");
    }
  }
  // A full disk while writing.
  const int child = WithFileSizeLimit(100, [] {
    try {
      ReplaceFileContents("BIG.TXT", "BIG.TXT", std::string(1000, 'x'), {.durable = true});
      return 1;
    } catch (const IoError& e) {
      return e.code() == 101 && e.host_error() == EFBIG ? 0 : 2;
    }
  });
  EXPECT_EQ(child, 0);
  EXPECT_FALSE(fs::exists("BIG.TXT"));
  EXPECT_FALSE(fs::exists("BIG.TXT.$$$"));
}

}  // namespace
}  // namespace platform
