// Run-time I/O errors with the classic numeric codes. The code is the program's exit code.
#pragma once

#include <string>

#include "platform/program_exit.hpp"

namespace platform {

namespace io {
constexpr int kFileNotFound = 2, kPathNotFound = 3, kTooManyOpenFiles = 4, kAccessDenied = 5,
              kInvalidHandle = 6, kInvalidDrive = 15, kDiskReadError = 100, kDiskWriteError = 101,
              kFileNotAssigned = 102, kFileNotOpen = 103, kFileNotOpenForInput = 104,
              kFileNotOpenForOutput = 105, kInvalidNumericFormat = 106, kDiskFull = 101,
              kDeviceWriteFault = 160, kDeviceReadFault = 161, kHardwareFailure = 162;
}  // namespace io

// Short English text of a code ("file not found").
std::string IoErrorText(int code);
// The code for a host errno value.
int IoCodeFromErrno(int err);

class IoError : public ProgramExit {
 public:
  // `path` names the file for the user: the host's path (the file layer gives that), else the
  // name as the program has it. `host_error` is the errno of the failure where one is known, for
  // a program that says it in the host's words (strerror).
  IoError(int code, std::string path, int host_error = 0);
  const std::string& path() const { return path_; }
  int host_error() const { return host_error_; }

 private:
  std::string path_;
  int host_error_;
};

}  // namespace platform
