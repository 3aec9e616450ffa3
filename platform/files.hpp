// Files with DOS semantics on the host: DOS path names, wildcard search, text files with CR LF line
// ends and fixed-size record files. Every failure throws IoError with the classic code, unless the
// operation says it reports instead; the error names the file as the host does (HostPath), so a
// message shows the path the user can look for.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io_error.hpp"

namespace platform {

// What the DOS drive letters mean (ORBKIT_DRIVE_X); a drive without a mapping is dropped from
// paths.
using DriveMap = std::map<char, std::string>;  // upper-case letter -> host directory

class FileSystem {
 public:
  explicit FileSystem(DriveMap drives = {}) : drives_(std::move(drives)) {}

  // The host path for a DOS path: backslashes become slashes, a drive prefix maps through the
  // drive map, and each component that does not exist as written is matched without regard to case.
  std::string HostPath(std::string_view dos_path) const;

  bool Exists(std::string_view dos_path) const;  // a file that can be opened for reading
  bool DirectoryExists(std::string_view dos_path) const;
  std::optional<int64_t> Size(std::string_view dos_path) const;  // bytes; nullopt when missing
  // The DOS read-only attribute: an existing file that has no write permission bits, or that this
  // user may not write. (The permission bits count even for a user allowed to write anything.)
  bool IsReadOnly(std::string_view dos_path) const;

  // Names (no path) of the directory entries matching a DOS wildcard pattern, which may start with
  // a drive and directory. `* ` and `?` match as DOS did, without regard to case; directories are
  // included only when `any_attribute`. Sorted by name so runs are repeatable. "." and ".." never.
  std::vector<std::string> FindFiles(std::string_view dos_pattern, bool any_attribute) const;

  void Erase(std::string_view dos_path) const;
  void Rename(std::string_view dos_from, std::string_view dos_to) const;  // fails if `to` exists
  void MakeDirectory(std::string_view dos_path) const;
  // Do the two names lead to one file: through links (the ends of the chains, which need not
  // exist, are one path) or as one file under two names?
  bool SameFile(std::string_view dos_a, std::string_view dos_b) const;

 private:
  DriveMap drives_;
};

// Where a chain of symbolic links from the host path `host_path` ends (a path that need not
// exist), or `host_path` itself when it is no link. A chain longer than the kernel follows (40,
// as in a loop) ends at the last link reached.
std::string FollowLinks(std::string host_path);

// The directory a host path lies in ("." for a bare name).
std::string HostDirectoryOf(const std::string& host_path);

// The classic code of a failed open or create of `host_path` with errno `err`: a missing
// directory on the way is "path not found" (3).
int OpenErrorCode(int err, const std::string& host_path);

// Does a DOS wildcard pattern (a name, no directory) match a name? Case-insensitive.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// A text file opened for reading. The whole file is read at Open; line ends are CR LF or LF
// (a lone CR also ends a line) and a Ctrl-Z ends the file, as DOS text files did.
class TextReader {
 public:
  TextReader() = default;
  TextReader(const FileSystem& fs, std::string_view dos_path) { Open(fs, dos_path); }
  void Open(const FileSystem& fs, std::string_view dos_path);
  // Reports instead of throwing: 0 on success, else the I/O error code.
  int TryOpen(const FileSystem& fs, std::string_view dos_path);
  void Close();
  bool is_open() const { return open_; }

  bool Eof() const;   // nothing left to read
  bool Eoln() const;  // at a line end or at the end of the file

  // The rest of the current line, at most `keep` characters; the rest of the line is skipped and
  // the line end consumed.
  std::string ReadLine(size_t keep = 255);
  // At most `count` characters of the current line; the line end is not consumed.
  std::string ReadChars(size_t count);
  // Skips to the start of the next line.
  void SkipLine();
  // Numbers as the DOS run-time read them: blanks, tabs and line ends are skipped, then a token up
  // to the next blank, tab or line end is converted; a bad token throws IoError 106. At the end of
  // the file the value is 0.
  long ReadInteger();
  double ReadReal();

  const std::string& path() const { return path_; }  // as the host names it
  // Every byte of the file as read at Open, line ends and anything after a Ctrl-Z included: what
  // a program needs to keep an exact copy (a backup) of the file it reads.
  const std::string& bytes() const { return data_; }

 private:
  std::string TakeToken();
  std::string data_;
  size_t pos_ = 0;
  size_t end_ = 0;  // first byte not read: the file's size or its Ctrl-Z
  bool open_ = false;
  std::string path_;
};

// A text file opened for writing (created anew or appended to). Output is buffered; lines end in
// CR LF. Write errors (a full disk) throw IoError 101 no later than Close.
class TextWriter {
 public:
  enum class Mode { kCreate, kAppend };
  TextWriter() = default;
  TextWriter(const FileSystem& fs, std::string_view dos_path, Mode mode = Mode::kCreate) {
    Open(fs, dos_path, mode);
  }
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void Open(const FileSystem& fs, std::string_view dos_path, Mode mode = Mode::kCreate);
  void Write(std::string_view text);
  void WriteChar(char c) {
    buffer_.push_back(c);
    if (buffer_.size() >= kFlushAt) Flush();
  }
  void WriteLine(std::string_view text = {});
  void Flush();
  // Flushes and asks the host to put the data on the disk (fsync).
  void Sync();
  void Close();
  bool is_open() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }

 private:
  static constexpr size_t kFlushAt = 1 << 16;
  std::FILE* file_ = nullptr;
  std::string buffer_;
  std::string path_;
};

// The names in one directory, read once, so that many names in it resolve as HostPath resolves
// them without a directory scan per name: a name is taken as written when an entry of that name
// exists, else the entry that matches it without regard to case (the first in name order) when
// that entry still exists, else as written (a file about to be created).
class DirectoryNames {
 public:
  // `dos_directory`: a drive, a directory ending in a backslash, both, or empty for the current
  // directory, as it is put in front of file names.
  DirectoryNames(const FileSystem& fs, std::string_view dos_directory);
  std::string HostPath(std::string_view name) const;

 private:
  std::string prefix_;                          // host directory with a final slash, or empty
  std::map<std::string, std::string> entries_;  // upper-cased name -> first entry of that name
};

// A file of fixed-size records addressed by record number (0 is the first), as the DOS run-time's
// typed and untyped files were.
class RecordFile {
 public:
  enum class Mode {
    kReadOnly,     // must exist
    kReadWrite,    // must exist
    kCreate,       // created anew, emptied if it exists
    kOpenOrCreate  // read/write; created empty when missing
  };
  RecordFile() = default;
  RecordFile(const FileSystem& fs, std::string_view dos_path, size_t record_size, Mode mode) {
    Open(fs, dos_path, record_size, mode);
  }
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  void Open(const FileSystem& fs, std::string_view dos_path, size_t record_size, Mode mode);
  int TryOpen(const FileSystem& fs, std::string_view dos_path, size_t record_size, Mode mode);
  void Close();
  bool is_open() const { return file_ != nullptr; }

  int64_t SizeBytes();
  int64_t RecordCount() { return SizeBytes() / static_cast<int64_t>(record_size_); }
  void Seek(int64_t record);
  int64_t Position();  // record number of the next read or write
  // Reads `count` whole records into `data`; fewer than asked throws IoError 100 (read past end).
  void Read(void* data, size_t count = 1);
  // Reads up to `count` records; returns how many whole records were read.
  size_t ReadSome(void* data, size_t count);
  void Write(const void* data, size_t count = 1);
  void Sync();
  size_t record_size() const { return record_size_; }

 private:
  std::FILE* file_ = nullptr;
  size_t record_size_ = 1;
  std::string path_;
};

}  // namespace platform
