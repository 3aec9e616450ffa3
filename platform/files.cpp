/*
 * Turns DOS path names into host paths and carries out file work on them: queries, wildcard
 * listing, erasing and renaming, whole-file text reading, buffered text writing and record access.
 * A name first goes through FileSystem::HostPath, which maps the drive and the slashes and then
 * has ResolveCase match it against the disk. DirectoryNames does the case matching from a single
 * directory scan instead. When a host call fails, OpenErrorCode usually turns errno into the
 * classic code and Shown picks the path for the error. The file classes set path_ before they try
 * to open, so a failed Open can name the file.
 */
#include "platform/files.hpp"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>

namespace platform {
namespace {

// stat follows links, so a link to a directory counts as one. A failed stat, as for an empty path,
// gives false.
bool IsDirectory(const std::string& host) {
  struct stat st {};
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// lstat looks at the link itself, so a link whose target is missing still counts: its name is
// taken.
bool EntryExists(const std::string& host) {
  struct stat st {};
  return lstat(host.c_str(), &st) == 0;
}

// An empty `dir` gives the bare name; adding a slash would turn a relative path into an absolute
// one.
std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// Finds `name` in `dir` without regard to case; the first match in name order wins.
bool FindCaseInsensitive(const std::string& dir, const std::string& name, std::string& found) {
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  bool any = false;
  while (dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, name.c_str()) != 0) continue;
    // readdir gives no fixed order, so the smallest spelling by byte value is kept: of "Readme"
    // and "README" it is "README", whichever comes first.
    if (!any || found.compare(e->d_name) > 0) found.assign(e->d_name);
    any = true;
  }
  closedir(d);
  return any;
}

// Matches each path component as written, or else without regard to case; once a component
// cannot be found the rest is kept as written (the file may be about to be created).
std::string ResolveCase(const std::string& path) {
  if (path.empty()) return path;
  std::string current = path[0] == '/' ? "/" : "";
  size_t pos = path[0] == '/' ? 1 : 0;
  bool resolving = true;
  // The bound includes path.size() because a trailing slash leaves `pos` there; the empty last
  // part then ends the loop.
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    const std::string part = path.substr(pos, next - pos);
    pos = next + 1;
    // Doubled slashes give empty parts, which are dropped: "a//b" resolves as "a/b".
    if (part.empty()) {
      if (next == path.size()) break;
      continue;
    }
    std::string candidate = Join(current, part);
    // The exact spelling is tried first, so a directory is scanned only when that entry is
    // missing.
    if (resolving && part != "." && part != ".." && !EntryExists(candidate)) {
      std::string found;
      if (FindCaseInsensitive(current, part, found)) {
        candidate = Join(current, found);
      } else {
        // From here on `current` names something that does not exist, so looking up later
        // components in it would be pointless.
        resolving = false;
      }
    }
    current = candidate;
    if (next == path.size()) break;
  }
  // The loop drops a trailing slash, so it is put back here; the root already ends in one.
  if (path.size() > 1 && path.back() == '/' && current.back() != '/') current += '/';
  return current;
}

// toupper is undefined for negative values, which a plain char above 127 may have, hence the cast
// to unsigned char.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// The name an error gives the user: the file as the host names it (slashes, the drive's
// directory), or the name as given when it maps to nothing.
std::string Shown(const std::string& host, std::string_view dos_path) {
  return host.empty() ? std::string(dos_path) : host;
}

}  // namespace

// Works on the text alone: "a/b.txt" gives "a", "/x" gives "/" and "x" gives ".".
std::string HostDirectoryOf(const std::string& host_path) {
  const size_t slash = host_path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return host_path.substr(0, slash);
}

// The host reports ENOENT both for a missing file and for a missing directory above it. Checking
// the parent tells them apart: "data/x.txt" is "path not found" only when "data" is no directory.
int OpenErrorCode(int err, const std::string& host_path) {
  if (err == ENOENT && !IsDirectory(HostDirectoryOf(host_path))) return io::kPathNotFound;
  return IoCodeFromErrno(err);
}

std::string FollowLinks(std::string host_path) {
  constexpr int kMaxLinks = 40;  // the kernel's own limit on a chain of links
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat st {};
    if (lstat(host_path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::vector<char> to(static_cast<size_t>(PATH_MAX) + 1);
    const ssize_t n = readlink(host_path.c_str(), to.data(), PATH_MAX);
    if (n <= 0) break;
    // readlink does not end its result with a null, so the string is built from the returned
    // length.
    const std::string link(to.data(), static_cast<size_t>(n));
    // A relative target counts from the directory that holds the link: "/a/l" pointing to "b"
    // leads to "/a/b".
    host_path = link.front() == '/' ? link : HostDirectoryOf(host_path) + "/" + link;
  }
  return host_path;
}

// With C mapped to "/srv/c", "C:\DATA\X.TXT" is cut to "DATA\X.TXT", gets its slashes turned and
// is joined to "/srv/c/DATA/X.TXT" before the case of each component is resolved.
std::string FileSystem::HostPath(std::string_view dos_path) const {
  std::string_view rest = dos_path;
  std::string base;
  if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
    const auto it = drives_.find(Upper(rest[0]));
    // The prefix goes even when the drive has no mapping, so "D:X.TXT" then means "X.TXT" in the
    // current directory.
    rest.remove_prefix(2);
    if (it != drives_.end()) {
      // An empty mapping stands for the current directory. It becomes "." because an empty `base`
      // means no mapping further down.
      base = it->second.empty() ? std::string(".") : it->second;
      // The mapped directory takes the place of the drive's root, so "C:\X" and "C:X" lead to the
      // same path.
      if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) rest.remove_prefix(1);
    }
  }
  std::string p(rest);
  std::replace(p.begin(), p.end(), '\\', '/');
  return ResolveCase(base.empty() ? p : Join(base, p));
}

bool FileSystem::Exists(std::string_view dos_path) const {
  const std::string host = HostPath(dos_path);
  // Directories are ruled out first, since fopen can succeed on one in read mode.
  if (host.empty() || IsDirectory(host)) return false;
  std::FILE* f = std::fopen(host.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

bool FileSystem::DirectoryExists(std::string_view dos_path) const {
  const std::string host = HostPath(dos_path);
  // An empty host path, as from a drive without a mapping and nothing after it, means the current
  // directory.
  return IsDirectory(host.empty() ? "." : host);
}

bool FileSystem::IsReadOnly(std::string_view dos_path) const {
  const std::string host = HostPath(dos_path);
  struct stat st {};
  if (host.empty() || stat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  // access adds what the mode bits alone do not show, such as a file only its owner may write or a
  // read-only file system.
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(host.c_str(), W_OK) != 0;
}

std::optional<int64_t> FileSystem::Size(std::string_view dos_path) const {
  struct stat st {};
  if (stat(HostPath(dos_path).c_str(), &st) != 0) return std::nullopt;
  return static_cast<int64_t>(st.st_size);
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // Matched character by character, "*.*" would demand a dot and miss a name such as "MAKEFILE".
  if (pattern == "*.*" || pattern == "*") return true;
  // Iterative glob with backtracking to the last star.
  size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      // On a mismatch the last star takes one more character and matching resumes after it. For
      // "*B.TXT" and "ABB.TXT" the star first takes "A", the "." then fails against the second
      // "B", and the star grows to "AB", after which the rest fits.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Stars left at the end match nothing; other pattern characters left over mean the name was too
  // short.
  return p == pattern.size();
}

std::vector<std::string> FileSystem::FindFiles(std::string_view dos_pattern,
                                               bool any_attribute) const {
  // The cut keeps the separator with the directory: "C:\DATA\*.TXT" splits into "C:\DATA\" and
  // "*.TXT", and "C:*.TXT" into "C:" and "*.TXT".
  const size_t cut = dos_pattern.find_last_of("\\/:");
  const std::string_view dir_part =
      cut == std::string_view::npos ? std::string_view{} : dos_pattern.substr(0, cut + 1);
  const std::string_view name_pattern =
      cut == std::string_view::npos ? dos_pattern : dos_pattern.substr(cut + 1);
  std::vector<std::string> names;
  if (name_pattern.empty()) return names;
  const std::string dir = dir_part.empty() ? std::string() : HostPath(dir_part);
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  // A directory that cannot be opened gives an empty list, not an error.
  if (!d) return names;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (!any_attribute) {
      if (name[0] == '.' || IsDirectory(Join(dir, name))) continue;  // hidden, directory
    }
    if (WildcardMatch(name_pattern, name)) names.push_back(name);
  }
  closedir(d);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const int c = strcasecmp(a.c_str(), b.c_str());
    // Names that differ only in case compare equal above, so the byte order decides and the result
    // does not depend on the order of readdir.
    return c != 0 ? c < 0 : a < b;
  });
  return names;
}

void FileSystem::Erase(std::string_view dos_path) const {
  const std::string host = HostPath(dos_path);
  // IsDirectory follows links, so a link to a directory is refused too, while unlink on a link to
  // a file removes just the link.
  if (IsDirectory(host)) throw IoError(io::kAccessDenied, Shown(host, dos_path));
  if (unlink(host.c_str()) != 0) throw IoError(OpenErrorCode(errno, host), Shown(host, dos_path));
}

void FileSystem::Rename(std::string_view dos_from, std::string_view dos_to) const {
  const std::string from = HostPath(dos_from);
  const std::string to = HostPath(dos_to);
  // Checked ahead of the rename so that a missing source is reported under its own name; a failure
  // of the rename itself is reported under the target's.
  if (!EntryExists(from)) throw IoError(OpenErrorCode(ENOENT, from), Shown(from, dos_from));
  // The host's rename would silently replace an existing target file. Identical paths are let
  // through.
  if (EntryExists(to) && from != to) throw IoError(io::kAccessDenied, Shown(to, dos_to));
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    throw IoError(OpenErrorCode(errno, to), Shown(to, dos_to));
  }
}

void FileSystem::MakeDirectory(std::string_view dos_path) const {
  const std::string host = HostPath(dos_path);
  // Creates the last component only: a missing parent comes back as "path not found". The
  // process's umask narrows the 0777.
  if (mkdir(host.c_str(), 0777) != 0)
    throw IoError(OpenErrorCode(errno, host), Shown(host, dos_path));
}

bool FileSystem::SameFile(std::string_view dos_a, std::string_view dos_b) const {
  const std::string a = FollowLinks(HostPath(dos_a)), b = FollowLinks(HostPath(dos_b));
  // The paths are compared first because files that do not exist have no inode to compare. Device
  // and inode then catch hard links and different routes to one file.
  if (a == b) return true;
  struct stat sa {
  }, sb{};
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// ---- TextReader ---------------------------------------------------------------------------

int TextReader::TryOpen(const FileSystem& fs, std::string_view dos_path) {
  Close();
  const std::string host = fs.HostPath(dos_path);
  path_ = Shown(host, dos_path);
  if (host.empty()) return io::kFileNotFound;
  if (IsDirectory(host)) return io::kAccessDenied;
  std::FILE* f = std::fopen(host.c_str(), "rb");
  if (!f) return OpenErrorCode(errno, host);
  data_.clear();
  char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data_.append(buf, n);
  // fread returns 0 both at the end and on an error. ferror tells them apart, and must be asked
  // before fclose ends the stream.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return io::kDiskReadError;
  // Reading stops at `end_`, while `data_` keeps everything: for "AB", a Ctrl-Z and "CD", `end_`
  // is 2 and bytes() still has all 5 characters.
  end_ = data_.find('\x1A');
  if (end_ == std::string::npos) end_ = data_.size();
  pos_ = 0;
  open_ = true;
  return 0;
}

void TextReader::Open(const FileSystem& fs, std::string_view dos_path) {
  const int code = TryOpen(fs, dos_path);
  if (code != 0) throw IoError(code, path_);
}

// path_ is kept, so a read after Close can still name the file in its error.
void TextReader::Close() {
  open_ = false;
  data_.clear();
  pos_ = end_ = 0;
}

// Also true for a closed reader, where both positions are 0.
bool TextReader::Eof() const { return pos_ >= end_; }

// Eof comes first because data_ must not be read at or past `end_`.
bool TextReader::Eoln() const { return Eof() || data_[pos_] == '\r' || data_[pos_] == '\n'; }

void TextReader::SkipLine() {
  while (!Eoln()) ++pos_;
  if (Eof()) return;
  if (data_[pos_] == '\r') {
    ++pos_;
    // The bound matters when a CR is the last byte before the end or a Ctrl-Z. CR LF counts as one
    // line end, and a lone CR or LF as one each.
    if (pos_ < end_ && data_[pos_] == '\n') ++pos_;
  } else {
    ++pos_;
  }
}

// Once at a line end it returns an empty string on every call until SkipLine or a number read
// moves on.
std::string TextReader::ReadChars(size_t count) {
  if (!open_) throw IoError(io::kFileNotOpen, path_);
  const size_t start = pos_;
  while (pos_ - start < count && !Eoln()) ++pos_;
  return data_.substr(start, pos_ - start);
}

// With `keep` 255, a line of 300 characters gives its first 255; SkipLine drops the other 45 with
// the line end.
std::string TextReader::ReadLine(size_t keep) {
  std::string line = ReadChars(keep);
  SkipLine();
  return line;
}

// Returns an empty string only at the end of the file. The blank or line end after the token stays
// unread, so a ReadLine after the last number on a line returns the rest of that same line.
std::string TextReader::TakeToken() {
  if (!open_) throw IoError(io::kFileNotOpen, path_);
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!Eof() && blank(data_[pos_])) ++pos_;
  const size_t start = pos_;
  while (!Eof() && !blank(data_[pos_])) ++pos_;
  return data_.substr(start, pos_ - start);
}

long TextReader::ReadInteger() {
  const std::string token = TakeToken();
  if (token.empty()) return 0;
  std::string_view t = token;
  // from_chars accepts a minus sign but no plus sign.
  if (t[0] == '+') t.remove_prefix(1);
  long value = 0;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The whole token must convert: "12X" stops at the X and is refused, as are a lone "+" and a
  // value too large for long.
  if (t.empty() || ec != std::errc() || ptr != t.data() + t.size()) {
    throw IoError(io::kInvalidNumericFormat, path_);
  }
  return value;
}

double TextReader::ReadReal() {
  const std::string token = TakeToken();
  if (token.empty()) return 0;
  std::string_view t = token;
  // A lone "+" and forms such as "+-1" keep their plus, which makes from_chars refuse them below.
  if (t[0] == '+' && t.size() > 1 && t[1] != '-') t.remove_prefix(1);
  double value = 0;
  auto [ptr, ec] =
      std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
  if (t.empty() || ec != std::errc() || ptr != t.data() + t.size()) {
    throw IoError(io::kInvalidNumericFormat, path_);
  }
  return value;
}

// ---- TextWriter ---------------------------------------------------------------------------

TextWriter::~TextWriter() {
  // An exception leaving a destructor would end the program, so a failed final flush is dropped
  // here.
  try {
    Close();
  } catch (const IoError&) {
    // A destructor cannot report; callers that care call Close themselves.
  }
}

void TextWriter::Open(const FileSystem& fs, std::string_view dos_path, Mode mode) {
  Close();
  const std::string host = fs.HostPath(dos_path);
  path_ = Shown(host, dos_path);
  if (host.empty()) throw IoError(io::kFileNotFound, path_);
  if (IsDirectory(host)) throw IoError(io::kAccessDenied, path_);
  // Mode "ab" would create a missing file, but appending requires one that exists.
  if (mode == Mode::kAppend && !EntryExists(host)) {
    throw IoError(OpenErrorCode(ENOENT, host), path_);
  }
  file_ = std::fopen(host.c_str(), mode == Mode::kCreate ? "wb" : "ab");
  if (!file_) throw IoError(OpenErrorCode(errno, host), path_);
  buffer_.clear();
  // The room above kFlushAt lets a short write cross the limit without the buffer growing before
  // Flush empties it.
  buffer_.reserve(kFlushAt + 1024);
}

// Text reaches the host only when 65536 bytes have gathered or on Flush, Sync or Close, so an
// error may belong to text from an earlier call.
void TextWriter::Write(std::string_view text) {
  if (!file_) throw IoError(io::kFileNotOpen, path_);
  buffer_.append(text);
  if (buffer_.size() >= kFlushAt) Flush();
}

void TextWriter::WriteLine(std::string_view text) {
  Write(text);
  // Write has already checked that the file is open. It may also have flushed, in which case the
  // line end starts the next buffer.
  buffer_.append("\r\n");
  if (buffer_.size() >= kFlushAt) Flush();
}

void TextWriter::Flush() {
  if (!file_) return;
  if (!buffer_.empty()) {
    const size_t n = std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    const bool ok = n == buffer_.size();
    // Emptied even after a failed write, so that a later Flush or Close does not send the same
    // bytes twice.
    buffer_.clear();
    if (!ok) throw IoError(io::kDiskWriteError, path_);
  }
  if (std::fflush(file_) != 0) throw IoError(io::kDiskWriteError, path_);
}

void TextWriter::Sync() {
  Flush();
  // fsync gives EINVAL for targets that cannot be synchronised, such as a pipe, and that is not
  // treated as a write error.
  if (file_ && fsync(fileno(file_)) != 0 && errno != EINVAL) {
    throw IoError(io::kDiskWriteError, path_);
  }
}

void TextWriter::Close() {
  if (!file_) return;
  std::FILE* f = file_;
  try {
    Flush();
  } catch (const IoError&) {
    // The stream is closed and file_ cleared before the error goes on, so the destructor's Close
    // finds nothing left to do.
    file_ = nullptr;
    std::fclose(f);
    throw;
  }
  file_ = nullptr;
  if (std::fclose(f) != 0) throw IoError(io::kDiskWriteError, path_);
}

// ---- DirectoryNames -----------------------------------------------------------------------

DirectoryNames::DirectoryNames(const FileSystem& fs, std::string_view dos_directory) {
  if (!dos_directory.empty()) prefix_ = fs.HostPath(dos_directory);
  if (!prefix_.empty() && prefix_.back() != '/') prefix_ += '/';
  DIR* d = opendir(prefix_.empty() ? "." : prefix_.c_str());
  // An unreadable directory leaves the map empty, and HostPath then returns names as written.
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string key = e->d_name;
    for (char& c : key) c = Upper(c);
    const auto [it, fresh] = entries_.emplace(std::move(key), e->d_name);
    // emplace keeps the entry already there, so a smaller spelling has to replace it by hand. This
    // is the same choice FindCaseInsensitive makes.
    if (!fresh && it->second.compare(e->d_name) > 0) it->second = e->d_name;
  }
  closedir(d);
}

std::string DirectoryNames::HostPath(std::string_view name) const {
  std::string as_written = prefix_ + std::string(name);
  // The disk is asked on each call, so a file created after the scan is still found under its
  // exact spelling.
  if (name.empty() || name == "." || name == ".." || EntryExists(as_written)) return as_written;
  std::string key(name);
  for (char& c : key) c = Upper(c);
  const auto it = entries_.find(key);
  if (it == entries_.end()) return as_written;
  std::string found = prefix_ + it->second;
  return EntryExists(found) ? found : as_written;  // gone since the directory was read
}

// ---- RecordFile ---------------------------------------------------------------------------

RecordFile::~RecordFile() {
  try {
    Close();
  } catch (const IoError&) {
    // A destructor cannot report; callers that care call Close themselves.
  }
}

int RecordFile::TryOpen(const FileSystem& fs, std::string_view dos_path, size_t record_size,
                        Mode mode) {
  Close();
  // Position and RecordCount divide by the record size, so it must not be 0.
  record_size_ = record_size == 0 ? 1 : record_size;
  const std::string host = fs.HostPath(dos_path);
  path_ = Shown(host, dos_path);
  if (host.empty()) return io::kFileNotFound;
  if (IsDirectory(host)) return io::kAccessDenied;
  const char* how = "rb";
  switch (mode) {
    case Mode::kReadOnly: how = "rb"; break;
    case Mode::kReadWrite: how = "r+b"; break;
    case Mode::kCreate: how = "w+b"; break;
    // "w+b" empties an existing file, so it is used only when there is none.
    case Mode::kOpenOrCreate: how = EntryExists(host) ? "r+b" : "w+b"; break;
  }
  file_ = std::fopen(host.c_str(), how);
  if (!file_) return OpenErrorCode(errno, host);
  return 0;
}

void RecordFile::Open(const FileSystem& fs, std::string_view dos_path, size_t record_size,
                      Mode mode) {
  const int code = TryOpen(fs, dos_path, record_size, mode);
  if (code != 0) throw IoError(code, path_);
}

void RecordFile::Close() {
  if (!file_) return;
  std::FILE* f = file_;
  // Cleared before anything can throw, so a second Close or the destructor does not touch the
  // closed stream.
  file_ = nullptr;
  const bool flushed = std::fflush(f) == 0;
  // fclose stands first in the condition so that the stream is released even when the flush
  // failed.
  if (std::fclose(f) != 0 || !flushed) throw IoError(io::kDiskWriteError, path_);
}

int64_t RecordFile::SizeBytes() {
  if (!file_) throw IoError(io::kFileNotOpen, path_);
  // fstat sees only what the host has been given, so buffered writes are pushed out first.
  std::fflush(file_);
  struct stat st {};
  if (fstat(fileno(file_), &st) != 0) throw IoError(io::kDiskReadError, path_);
  return static_cast<int64_t>(st.st_size);
}

void RecordFile::Seek(int64_t record) {
  if (!file_) throw IoError(io::kFileNotOpen, path_);
  // Record 3 of a file with 128-byte records starts at byte 384. A position past the end is
  // accepted, and a write there extends the file.
  if (record < 0 || fseeko(file_, static_cast<off_t>(record * static_cast<int64_t>(record_size_)),
                           SEEK_SET) != 0) {
    throw IoError(io::kDiskReadError, path_);
  }
}

int64_t RecordFile::Position() {
  if (!file_) throw IoError(io::kFileNotOpen, path_);
  // Rounds down inside a record: byte 300 with 128-byte records is record 2.
  return static_cast<int64_t>(ftello(file_)) / static_cast<int64_t>(record_size_);
}

size_t RecordFile::ReadSome(void* data, size_t count) {
  if (!file_) throw IoError(io::kFileNotOpen, path_);
  // Switching between writing and reading needs a positioning call in between.
  fseeko(file_, 0, SEEK_CUR);
  // Only whole records count: 300 bytes left and 128-byte records give 2, however many more were
  // asked for. Reaching the end is no error here.
  const size_t n = std::fread(data, record_size_, count, file_);
  if (std::ferror(file_)) throw IoError(io::kDiskReadError, path_);
  return n;
}

// When it throws for too few records, `data` may already be partly filled and the position has
// moved.
void RecordFile::Read(void* data, size_t count) {
  if (ReadSome(data, count) != count) throw IoError(io::kDiskReadError, path_);
}

void RecordFile::Write(const void* data, size_t count) {
  if (!file_) throw IoError(io::kFileNotOpen, path_);
  // The positioning call needed when a write follows a read; an offset of 0 keeps the place.
  fseeko(file_, 0, SEEK_CUR);
  if (std::fwrite(data, record_size_, count, file_) != count) {
    throw IoError(io::kDiskWriteError, path_);
  }
}

void RecordFile::Sync() {
  // fflush must come first, as fsync covers only data the host already has. Without an open file
  // this does nothing, where Read and Write throw.
  if (file_ && (std::fflush(file_) != 0 || fsync(fileno(file_)) != 0)) {
    throw IoError(io::kDiskWriteError, path_);
  }
}

}  // namespace platform
