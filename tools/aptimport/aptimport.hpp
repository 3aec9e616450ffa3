// aptimport: a decoded APT picture (PNG) into the viewer's image file (*.RSA, *.RSB).
//
//   picture rows -> APT lines (2080 words; half-width rows doubled) -> lined up with the sync
//   (a picture turned by 180 degrees is turned back) -> one channel resampled onto 800 columns
//   -> header (time of line 0, satellite, pass direction) -> OUT, through a temporary file.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace aptimport {

// The whole run; `args` are the arguments after the program name. Notes and errors go to `err`,
// the line saying what was written to `out`. Returns the exit code: 0, 1 (bad input) or 2
// (wrong usage).
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The viewer refuses more lines than its 16-bit line numbers reach.
constexpr int kMaxLines = 32767;

// Writes `bytes` to `path` through a temporary file beside it that takes the name only when
// complete. Throws platform::ProgramExit (code 1).
void WriteFileWhole(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace aptimport
