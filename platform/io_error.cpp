/*
 * Translates between host errno values, the classic I/O codes and their texts, and builds the
 * exception that ends a program with such a code. A host failure goes through IoCodeFromErrno to
 * get its code, and IoError puts the code, its text and the path into one message.
 */
#include "platform/io_error.hpp"

#include <cerrno>

namespace platform {

std::string IoErrorText(int code) {
  switch (code) {
    case io::kFileNotFound: return "file not found";
    case io::kPathNotFound: return "path not found";
    case io::kTooManyOpenFiles: return "too many open files";
    case io::kAccessDenied: return "file access denied";
    case io::kInvalidHandle: return "invalid file handle";
    case io::kInvalidDrive: return "invalid drive number";
    case io::kDiskReadError: return "disk read error";
    // Serves kDiskFull too, which has the same value 101; a case of its own would be a duplicate
    // label.
    case io::kDiskWriteError: return "disk write error (disk full?)";
    case io::kFileNotAssigned: return "file not assigned";
    case io::kFileNotOpen: return "file not open";
    case io::kFileNotOpenForInput: return "file not open for input";
    case io::kFileNotOpenForOutput: return "file not open for output";
    case io::kInvalidNumericFormat: return "invalid numeric format";
    case io::kDeviceWriteFault: return "device write fault";
    case io::kDeviceReadFault: return "device read fault";
    case io::kHardwareFailure: return "hardware failure";
    default: return "I/O error";
  }
}

int IoCodeFromErrno(int err) {
  switch (err) {
    case ENOENT: return io::kFileNotFound;
    case ENOTDIR: return io::kPathNotFound;
    case EMFILE:
    case ENFILE: return io::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EEXIST: return io::kAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return io::kDiskWriteError;
    case EIO: return io::kHardwareFailure;
    case EBADF: return io::kInvalidHandle;
    // Any other errno, 0 included, becomes 5, so the result is never 0.
    default: return io::kAccessDenied;
  }
}

// Code 2 with path "A.DAT" gives "I/O error 2 (file not found): A.DAT". The base is built before
// the members, so the message has copied `path` by the time it is moved from.
IoError::IoError(int code, std::string path, int host_error)
    : ProgramExit(code,
                  "I/O error " + std::to_string(code) + " (" + IoErrorText(code) + "): " + path),
      path_(std::move(path)),
      host_error_(host_error) {}

}  // namespace platform
