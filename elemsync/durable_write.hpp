// Replacing files so that no kill, power loss or full disk leaves one half written: the new
// contents go to a temporary file beside the target (the target's name + ".$$$"), are put on the
// disk (fsync), and only then renamed over the target in one step (and the rename made durable).
// At every instant the target holds either all of its old contents or all of the new ones.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.hpp"

namespace elemsync {

// The temporary file that stands in for `dos_path` while its new contents are written.
std::string TemporaryPathFor(std::string_view dos_path);

// Puts `bytes` into the file, created when missing. A failure (IoError, for example 101 on a full
// disk) leaves the file as it was, removes the temporary file and is reported for `dos_path`.
void ReplaceFileContents(const platform::FileSystem& fs, const std::string& dos_path,
                         std::string_view bytes);

// The update of an element-set file: `backup_path` gets `old_bytes` (the file's previous contents)
// and then `file_path` gets `new_bytes`, each replaced in one step, backup first, so that the old
// data is under one of the two names at every instant. A failure leaves both files whole, removes
// the temporary files and is reported for `file_path`.
void ReplaceKeepingBackup(const platform::FileSystem& fs, const std::string& file_path,
                          const std::string& backup_path, std::string_view old_bytes,
                          std::string_view new_bytes);

}  // namespace elemsync
