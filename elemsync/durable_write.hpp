// Replacing files so that no kill, power loss or full disk leaves one half written: the new
// contents go to a temporary file beside the target (the target's name + ".$$$"), are put on the
// disk (fsync), and only then renamed over the target in one step (and the rename made durable).
// At every instant the target holds either all of its old contents or all of the new ones.
//
// The new file keeps what the user gave the old one: its mode (a private file stays private) and,
// where the process may set them, its owner and group (when the group cannot be kept, its rights
// are not given to the process's group). A name that is a symbolic link stays a link: the file at
// the end of the link is replaced, its temporary file written beside it.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.hpp"

namespace elemsync {

// The temporary file that stands in for the host file `target` while its new contents are
// written.
std::string TemporaryPathFor(std::string_view target);

// The host file a DOS name stands for: its host path, or for a symbolic link the file the chain
// of links ends at (which need not exist yet).
std::string ReplacedFile(const platform::FileSystem& fs, std::string_view dos_path);

// Do the two names lead to one file (through links, or as the same file under two names)?
bool SameFile(const platform::FileSystem& fs, std::string_view dos_a, std::string_view dos_b);

// Puts `bytes` into the file, created when missing. A failure (IoError, for example 101 on a full
// disk) leaves the file as it was, removes the temporary file and is reported for `dos_path`.
void ReplaceFileContents(const platform::FileSystem& fs, const std::string& dos_path,
                         std::string_view bytes);

// The update of an element-set file: `backup_path` gets `old_bytes` (the file's previous contents)
// and then `file_path` gets `new_bytes`, each replaced in one step, backup first, so that the old
// data is under one of the two names at every instant. Both get the mode, owner and group of the
// file replaced. `file_path` is followed through links; `backup_path` is not: a link there is
// replaced by the backup, and the file it pointed to stays as it was. A failure leaves both files
// whole, removes the temporary files and is reported for `file_path`.
void ReplaceKeepingBackup(const platform::FileSystem& fs, const std::string& file_path,
                          const std::string& backup_path, std::string_view old_bytes,
                          std::string_view new_bytes);

}  // namespace elemsync
