#include "elemsync/durable_write.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <vector>

namespace elemsync {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own limit on a chain of links

std::string DirectoryOf(const std::string& host) {
  const size_t slash = host.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return host.substr(0, slash);
}

// What a new file takes over from the one it replaces.
struct Attributes {
  mode_t mode = 0;
  std::optional<uid_t> owner;
  std::optional<gid_t> group;
};

// Those of the existing file `host`; for a file that does not exist yet, what a newly created
// file gets (0666 less the umask) and no owner or group to set.
Attributes AttributesOf(const std::string& host) {
  Attributes a;
  struct stat st {};
  if (stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    a.mode = st.st_mode & 07777;
    a.owner = st.st_uid;
    a.group = st.st_gid;
    return a;
  }
  const mode_t mask = umask(0);
  umask(mask);
  a.mode = 0666 & ~mask;
  return a;
}

// The code of a failed open or write; a missing directory on the way is "path not found".
int CodeOf(int err) {
  return err == ENOENT ? platform::io::kPathNotFound : platform::IoCodeFromErrno(err);
}

[[noreturn]] void Fail(int err, const std::string& shown) {
  throw platform::IoError(CodeOf(err), shown);
}

void WriteAll(int fd, std::string_view bytes, const std::string& shown) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno, shown);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
}

// A new file `temporary` (a stale one from a killed run is removed first) with `bytes` in it, on
// the disk, with the attributes: the owner and group where the system lets this process set them
// (else the group alone, else neither), then the mode, before any data goes in. A group that
// cannot be kept takes no rights of the old one: the new file's group (this user's) is another.
void WriteTemporary(const std::string& temporary, std::string_view bytes, const Attributes& a) {
  unlink(temporary.c_str());  // a directory in the way stays, and the open below fails
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) Fail(errno, temporary);
  try {
    mode_t mode = a.mode;
    if (a.owner && fchown(fd, *a.owner, *a.group) != 0 &&
        fchown(fd, static_cast<uid_t>(-1), *a.group) != 0) {
      mode &= static_cast<mode_t>(~(S_IRWXG | S_ISGID));
    }
    if (fchmod(fd, mode) != 0) Fail(errno, temporary);
    WriteAll(fd, bytes, temporary);
    if (fsync(fd) != 0 && errno != EINVAL) Fail(errno, temporary);
  } catch (const platform::IoError&) {
    close(fd);
    throw;
  }
  if (close(fd) != 0) Fail(errno, temporary);
}

// Renames in one step and makes the rename itself durable.
void RenameDurably(const std::string& from, const std::string& to) {
  if (rename(from.c_str(), to.c_str()) != 0) Fail(errno, to);
  const int dir = open(DirectoryOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
}

// After a failure: the temporary file may be partly written; it must not linger. (A directory in
// its way is not removed.)
void DiscardQuietly(const std::string& temporary) {
  struct stat st {};
  if (lstat(temporary.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) unlink(temporary.c_str());
}

std::string FollowLinks(std::string host) {
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat st {};
    if (lstat(host.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return host;
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t n = readlink(host.c_str(), target.data(), PATH_MAX);
    if (n <= 0) return host;
    const std::string to(target.data(), static_cast<size_t>(n));
    host = to.front() == '/' ? to : DirectoryOf(host) + "/" + to;
  }
  return host;  // a loop of links: opening it fails and says so
}

}  // namespace

std::string TemporaryPathFor(std::string_view target) { return std::string(target) + ".$$$"; }

std::string ReplacedFile(const platform::FileSystem& fs, std::string_view dos_path) {
  return FollowLinks(fs.HostPath(dos_path));
}

bool SameFile(const platform::FileSystem& fs, std::string_view dos_a, std::string_view dos_b) {
  const std::string a = ReplacedFile(fs, dos_a), b = ReplacedFile(fs, dos_b);
  if (a == b) return true;
  struct stat sa {
  }, sb{};
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

void ReplaceFileContents(const platform::FileSystem& fs, const std::string& dos_path,
                         std::string_view bytes) {
  const std::string target = ReplacedFile(fs, dos_path);
  const std::string temporary = TemporaryPathFor(target);
  try {
    WriteTemporary(temporary, bytes, AttributesOf(target));
    RenameDurably(temporary, target);
  } catch (const platform::IoError& e) {
    DiscardQuietly(temporary);
    throw platform::IoError(e.code(), fs.HostPath(dos_path));
  }
}

void ReplaceKeepingBackup(const platform::FileSystem& fs, const std::string& file_path,
                          const std::string& backup_path, std::string_view old_bytes,
                          std::string_view new_bytes) {
  // The backup is a file of the data directory: a link in its place is replaced, never written
  // through, so that whatever it points to keeps its contents.
  const std::string file = ReplacedFile(fs, file_path), backup = fs.HostPath(backup_path);
  const std::string new_temporary = TemporaryPathFor(file);
  const std::string backup_temporary = TemporaryPathFor(backup);
  const Attributes attributes = AttributesOf(file);
  try {
    WriteTemporary(new_temporary, new_bytes, attributes);
    WriteTemporary(backup_temporary, old_bytes, attributes);
    RenameDurably(backup_temporary, backup);
    RenameDurably(new_temporary, file);
  } catch (const platform::IoError& e) {
    DiscardQuietly(new_temporary);
    DiscardQuietly(backup_temporary);
    throw platform::IoError(e.code(), fs.HostPath(file_path));
  }
}

}  // namespace elemsync
