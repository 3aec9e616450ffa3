#include "elemsync/durable_write.hpp"

namespace elemsync {
namespace {

void WriteAndSync(const platform::FileSystem& fs, const std::string& dos_path,
                  std::string_view bytes) {
  platform::TextWriter writer(fs, dos_path, platform::TextWriter::Mode::kCreate);
  writer.Write(bytes);
  writer.Sync();
  writer.Close();
}

// After a failure: the temporary file may be partly written; it must not linger.
void DiscardQuietly(const platform::FileSystem& fs, const std::string& dos_path) {
  try {
    if (fs.Size(dos_path).has_value()) fs.Erase(dos_path);
  } catch (const platform::IoError&) {
    // The failure being reported matters more; a leftover temporary file is overwritten next time.
  }
}

}  // namespace

std::string TemporaryPathFor(std::string_view dos_path) { return std::string(dos_path) + ".$$$"; }

void ReplaceFileContents(const platform::FileSystem& fs, const std::string& dos_path,
                         std::string_view bytes) {
  const std::string temporary = TemporaryPathFor(dos_path);
  try {
    WriteAndSync(fs, temporary, bytes);
    fs.ReplaceFile(temporary, dos_path);
  } catch (const platform::IoError& e) {
    DiscardQuietly(fs, temporary);
    throw platform::IoError(e.code(), dos_path);
  }
}

void ReplaceKeepingBackup(const platform::FileSystem& fs, const std::string& file_path,
                          const std::string& backup_path, std::string_view old_bytes,
                          std::string_view new_bytes) {
  const std::string new_temporary = TemporaryPathFor(file_path);
  const std::string backup_temporary = TemporaryPathFor(backup_path);
  try {
    WriteAndSync(fs, new_temporary, new_bytes);
    WriteAndSync(fs, backup_temporary, old_bytes);
    fs.ReplaceFile(backup_temporary, backup_path);
    fs.ReplaceFile(new_temporary, file_path);
  } catch (const platform::IoError& e) {
    DiscardQuietly(fs, new_temporary);
    DiscardQuietly(fs, backup_temporary);
    throw platform::IoError(e.code(), file_path);
  }
}

}  // namespace elemsync
