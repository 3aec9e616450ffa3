// rawtogif: turns a picture exported by the viewer (a raw file of grey bytes) into a GIF file.
//   rawtogif STEM WIDTH HEIGHT [PREFIX]
// reads PREFIX + STEM + ".RAW" (a drive prefix such as "D:" means the directory in ORBKIT_DRIVE_D,
// and is dropped when that is not set) and writes STEM + ".GIF" in the current directory.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/files.hpp"
#include "tools/rawtogif/arguments.hpp"

namespace rawtogif {

// The whole run; `args` are the arguments after the program name, --help and --version
// answered as by every program of the kit. Messages go to `out` (the one line on success, the
// help text) and `err`; returns the exit code: 0, kExitUsage or kExitFileError.
int Run(const std::vector<std::string>& args, const platform::DriveMap& drives, std::ostream& out,
        std::ostream& err);

// What the drive letters mean, from ORBKIT_DRIVE_A .. ORBKIT_DRIVE_Z.
platform::DriveMap DrivesFromEnvironment();

// Reads the raw picture of `request`; throws platform::ProgramExit (kExitFileError) when the file
// cannot be read or does not hold exactly width x height bytes.
std::vector<uint8_t> ReadRawPicture(const platform::DriveMap& drives, const Request& request);

// Writes `bytes` to `host_path` through a temporary file in the same directory that replaces the
// old file only when complete, so a failed run never leaves a half-written GIF. Throws
// platform::ProgramExit (kExitFileError) naming `shown_name`.
void WriteFileReplacing(const std::string& host_path, const std::string& shown_name,
                        const std::vector<uint8_t>& bytes);

}  // namespace rawtogif
