// The command line of rawtogif, as the viewer's export batch file writes it:
//   rawtogif STEM WIDTH HEIGHT [PREFIX]
// The batch file ends in CR LF, so a POSIX shell hands the CR over glued to the last argument;
// trailing CRs are stripped from every argument.
#pragma once

#include <string>
#include <vector>

namespace rawtogif {

constexpr int kMaxSide_px = 4096;  // largest width or height accepted

struct Request {
  std::string stem;    // picture name without extension: reads PREFIX+STEM.RAW, writes STEM.GIF
  int width_px = 0;    // 1 .. kMaxSide_px
  int height_px = 0;   // 1 .. kMaxSide_px
  std::string prefix;  // export prefix put in front of the raw file's name, often a drive ("D:")

  std::string RawName() const { return prefix + stem + ".RAW"; }
  std::string GifName() const { return stem + ".GIF"; }
};

// The arguments after the program name. Throws platform::ProgramExit (code kExitUsage) with a
// message naming the faulty argument.
Request ParseArguments(const std::vector<std::string>& args);

constexpr int kExitUsage = 2;      // wrong arguments
constexpr int kExitFileError = 1;  // the raw file cannot be read or the GIF cannot be written

// "usage: ..." text for a wrong number of arguments.
std::string UsageText();

}  // namespace rawtogif
