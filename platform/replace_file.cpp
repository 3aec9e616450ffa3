#include "platform/replace_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/files.hpp"

namespace platform {
namespace {

void SyncDirectoryOf(const std::string& host_path) {
  const int dir = open(HostDirectoryOf(host_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
}

// Gives the file `fd` the owner and group of `like` where the system lets this process set them
// (else the group alone, else neither), then its mode; false (errno set) when the mode cannot be
// set.
bool TakeAttributes(int fd, const struct stat& like) {
  mode_t mode = like.st_mode & 07777;
  if (fchown(fd, like.st_uid, like.st_gid) != 0 &&
      fchown(fd, static_cast<uid_t>(-1), like.st_gid) != 0) {
    mode &= static_cast<mode_t>(~(S_IRWXG | S_ISGID));
  }
  return fchmod(fd, mode) == 0;
}

}  // namespace

void ReplacingWriter::Open(const std::string& host_path, std::string name,
                           const ReplaceOptions& options) {
  Discard();
  shown_ = host_path.empty() ? std::move(name) : host_path;
  durable_ = options.durable;
  in_place_ = false;
  target_.clear();
  if (host_path.empty()) Fail(io::kFileNotFound, ENOENT);
  target_ = options.follow_links ? FollowLinks(host_path) : host_path;
  struct stat st {};
  if (lstat(target_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) Fail(io::kAccessDenied, EISDIR);
    if (options.follow_links) {
      if (S_ISLNK(st.st_mode)) Fail(IoCodeFromErrno(ELOOP), ELOOP);
      if (!S_ISREG(st.st_mode)) {
        in_place_ = true;
      } else if (access(target_.c_str(), W_OK) != 0) {
        Fail(IoCodeFromErrno(errno), errno);
      }
    }
  }
  if (in_place_) {
    fd_ = open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd_ < 0) FailOpening(errno);
    return;
  }
  // The attributes to take, read before the file is made: a file that is to have another's gets
  // them, the mode last, before any data goes in; a new name is created with the mode a new file
  // gets (the umask applied by the host).
  const std::string& from = options.attributes_of.empty() ? target_ : options.attributes_of;
  struct stat like {};
  const bool keep = stat(from.c_str(), &like) == 0 && S_ISREG(like.st_mode);
  const std::string temporary = target_ + ".$$$";
  unlink(temporary.c_str());  // a directory in the way stays, and the open fails
  fd_ = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, keep ? 0600 : 0666);
  if (fd_ < 0) FailOpening(errno);
  temporary_ = temporary;
  if (keep && !TakeAttributes(fd_, like)) Fail(IoCodeFromErrno(errno), errno);
}

void ReplacingWriter::Write(std::string_view bytes) {
  if (fd_ < 0) Fail(io::kFileNotOpen, EBADF);
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) FailWriting(n < 0 ? errno : EIO);
    p += n;
    left -= static_cast<size_t>(n);
  }
}

void ReplacingWriter::Finish() {
  if (fd_ < 0) Fail(io::kFileNotOpen, EBADF);
  // A pipe or a terminal cannot be synced (EINVAL): what it was given is gone already.
  if (durable_ && fsync(fd_) != 0 && errno != EINVAL) FailWriting(errno);
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) FailWriting(errno);
}

std::string ReplacingWriter::Publish(bool keep_earlier) {
  if (fd_ >= 0) Finish();
  if (in_place_ || temporary_.empty()) return {};
  std::string earlier;
  if (durable_) {
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) FailOpening(errno);
    SyncDirectoryOf(target_);
  } else {
#ifdef RENAME_EXCHANGE
    if (renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) == 0) {
      earlier = temporary_;
    }
#endif
    if (earlier.empty()) {
      const std::string aside = target_ + ".$$~";
      if (std::rename(target_.c_str(), aside.c_str()) == 0) earlier = aside;
      if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int err = errno;
        if (!earlier.empty()) std::rename(aside.c_str(), target_.c_str());
        FailOpening(err);
      }
    }
  }
  temporary_.clear();
  if (!keep_earlier) {
    RemoveHostFile(earlier);
    earlier.clear();
  }
  return earlier;
}

void ReplacingWriter::Discard() noexcept {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

void ReplacingWriter::Fail(int code, int host_error) {
  Discard();
  throw IoError(code, shown_, host_error);
}

void ReplacingWriter::FailOpening(int err) { Fail(OpenErrorCode(err, target_), err); }

// The disk is full or failing.
void ReplacingWriter::FailWriting(int err) {
  Fail(err == EIO ? io::kHardwareFailure : io::kDiskWriteError, err);
}

void ReplaceFileContents(const std::string& host_path, std::string name, std::string_view bytes,
                         const ReplaceOptions& options) {
  ReplacingWriter w;
  w.Open(host_path, std::move(name), options);
  w.Write(bytes);
  w.Publish();
}

void RemoveHostFile(const std::string& host_path) noexcept {
  if (!host_path.empty()) unlink(host_path.c_str());
}

}  // namespace platform
