// Files put in place only when complete: the new contents are written under a temporary name
// beside the file (its name + ".$$$") and renamed over it in one step, so that a kill, a full
// disk or an I/O error never leaves a half-written file under the name, nor costs a complete
// file of an earlier run.
//
// The new file takes what the user gave the one it replaces: its mode (a private file stays
// private) and, where the process may set them, its owner and group (a group that cannot be kept
// gets none of the old group's rights, as the new file's group is another). A new name gets what
// a newly created file gets. Errors are IoError naming the file as the host does (the program's
// name for it when that maps to nothing), with the host's errno: a directory in the way or a file
// without write permission 5, a missing directory 3, writing, syncing and closing 101 (162 for a
// failing device), the rename the code of its failure.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/io_error.hpp"

namespace platform {

struct ReplaceOptions {
  // The file is on the disk (fsync) before it is renamed, and the rename before Publish returns,
  // so that a power loss too finds all of the old contents or all of the new.
  bool durable = false;
  // A symbolic link under the name is followed to the file it names, which is replaced and the
  // link kept; a device or a pipe there is written in place, as no file can replace it. Else the
  // entry under the name, whatever it is, is replaced by the new file, and nothing it points to
  // is touched.
  bool follow_links = true;
  // The host file whose mode, owner and group the new file takes; empty: the file replaced.
  std::string attributes_of;
};

// One file written in parts: Open, Write, Finish (closes it), Publish (puts it in place). Given
// up before Publish (Discard, the destructor, or an error), the temporary file is removed and the
// file under the name is as it was.
class ReplacingWriter {
 public:
  static constexpr size_t kBlockBytes = 1 << 18;

  ReplacingWriter() = default;
  ~ReplacingWriter() { Discard(); }
  ReplacingWriter(const ReplacingWriter&) = delete;
  ReplacingWriter& operator=(const ReplacingWriter&) = delete;

  // `host_path` is where the program's name `name` for the file resolves
  // (FileSystem::HostPath, DirectoryNames::HostPath); errors name `name` only when it is empty.
  // A temporary file left by a killed run is replaced.
  void Open(const std::string& host_path, std::string name, const ReplaceOptions& options = {});
  void Write(std::string_view bytes);
  // Writes `text` and empties it once it holds a block: the caller gathers text and hands it
  // over in large blocks.
  void WriteIfFull(std::string& text) {
    if (text.size() >= kBlockBytes) {
      Write(text);
      text.clear();
    }
  }
  void Finish();
  // Renames the file to its name. Without `durable` an earlier file of the name is swapped with
  // it in one step (where the file system cannot, moved aside to its name + ".$$~" first) and
  // removed, or with `keep_earlier` its host path is returned for the caller to remove
  // (RemoveHostFile) when it likes: removing a large file is the slow part of replacing it, and a
  // rename straight over it makes some file systems (ext4) write the new one out at once.
  std::string Publish(bool keep_earlier = false);
  void Discard() noexcept;
  const std::string& path() const { return shown_; }     // as errors name the file
  const std::string& target() const { return target_; }  // the host file replaced

 private:
  [[noreturn]] void Fail(int code, int host_error);
  [[noreturn]] void FailOpening(int err);  // creating or renaming: 3 for a missing directory
  [[noreturn]] void FailWriting(int err);  // writing, syncing, closing: 101, or 162 for EIO
  int fd_ = -1;
  bool in_place_ = false;  // a device or pipe: no temporary file
  bool durable_ = false;
  std::string shown_, target_, temporary_;
};

// The whole file at once: Open, Write, Publish.
void ReplaceFileContents(const std::string& host_path, std::string name, std::string_view bytes,
                         const ReplaceOptions& options = {});

// Removes a file by its host path, quietly (an earlier file kept by Publish).
void RemoveHostFile(const std::string& host_path) noexcept;

}  // namespace platform
