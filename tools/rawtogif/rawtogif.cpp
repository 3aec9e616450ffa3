/*
 * Converts one raw picture: Run answers the common options, separates options from operands,
 * parses the operands, reads the raw file, encodes it in memory and writes the GIF last. The steps
 * signal failure by throwing platform::ProgramExit, which Run turns into an error line and an exit
 * code. Since writing comes last, a bad argument or raw file leaves an existing GIF untouched. The
 * drive map is a parameter, so a caller can supply one that does not come from the environment.
 */
#include "tools/rawtogif/rawtogif.hpp"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <stdexcept>

#include "platform/command_line.hpp"
#include "platform/program_exit.hpp"
#include "platform/replace_file.hpp"
#include "tools/rawtogif/grey_gif.hpp"
#include "tools/rawtogif/help_text.hpp"

namespace rawtogif {
namespace {

// The message carries no program name, because Run adds it. Callers rely on this not returning:
// ReadRawPicture uses its file right after the null check.
[[noreturn]] void FileFailure(const std::string& message) {
  throw platform::ProgramExit(kExitFileError, message);
}

// "D:PIC.RAW" or, when the name maps elsewhere, "D:PIC.RAW (/data/d/PIC.RAW)".
std::string Shown(const std::string& name, const std::string& host_path) {
  return host_path == name ? name : name + " (" + host_path + ")";
}

}  // namespace

platform::DriveMap DrivesFromEnvironment() {
  platform::DriveMap drives;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string name = std::string("ORBKIT_DRIVE_") + letter;
    const char* value = std::getenv(name.c_str());
    // An empty value counts as unset, so the letter stays out of the map and DriveHint can report
    // it.
    if (value && *value) drives[letter] = value;
  }
  return drives;
}

// For a prefix that names a drive nobody mapped: how to map it.
std::string DriveHint(const platform::DriveMap& drives, const std::string& prefix) {
  // The result is empty, adding nothing to the message, unless the prefix starts with a letter and
  // a colon. The cast matters because isalpha is undefined for negative char values.
  if (prefix.size() < 2 || prefix[1] != ':' ||
      !std::isalpha(static_cast<unsigned char>(prefix[0]))) {
    return {};
  }
  // The map's keys are capitals, so "d:" has to be looked up as D.
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(prefix[0])));
  if (drives.count(letter)) return {};
  return std::string(" (ORBKIT_DRIVE_") + letter + " is not set, so the drive " + letter +
         ": is dropped from the name)";
}

std::vector<uint8_t> ReadRawPicture(const platform::DriveMap& drives, const Request& request) {
  const platform::FileSystem files(drives);
  const std::string name = request.RawName();
  const std::string host = files.HostPath(name);
  const std::string shown = Shown(name, host.empty() ? "." : host);
  // One byte per pixel: 640 x 480 needs 307200 bytes.
  const size_t want =
      static_cast<size_t>(request.width_px) * static_cast<size_t>(request.height_px);

  std::FILE* f = host.empty() ? nullptr : std::fopen(host.c_str(), "rb");
  if (!f) {
    FileFailure("cannot read " + shown + ": " + std::strerror(errno) +
                DriveHint(drives, request.prefix));
  }
  struct stat st {};
  // Opening a directory for reading can succeed, so the type is checked on the open file.
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fclose(f);
    FileFailure("cannot read " + shown + ": not a regular file");
  }
  const auto size = static_cast<size_t>(st.st_size);
  // A longer file is refused too, and the check comes before the pixel buffer is allocated.
  if (size != want) {
    std::fclose(f);
    FileFailure(shown + " holds " + std::to_string(size) + " bytes, but a " +
                std::to_string(request.width_px) + " x " + std::to_string(request.height_px) +
                " picture needs " + std::to_string(want) +
                (size < want ? " (the file is short)" : " (width or height wrong?)"));
  }
  std::vector<uint8_t> pixels(want);
  const size_t got = std::fread(pixels.data(), 1, want, f);
  // The error flag must be read before fclose ends the stream. A short count without the flag
  // means the file shrank after the size check.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (got != want || failed) {
    FileFailure("cannot read " + shown + ": " +
                (failed ? std::strerror(errno) : "the file ended early"));
  }
  return pixels;
}

void WriteFileReplacing(const std::string& host_path, const std::string& shown_name,
                        const std::vector<uint8_t>& bytes) {
  try {
    platform::ReplaceFileContents(
        host_path, shown_name,
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
        {.durable = true});
  } catch (const platform::IoError& e) {
    // Translated to ProgramExit because that is the one type the outer handler in Run catches.
    FileFailure("cannot write " + shown_name + ": " + std::strerror(e.host_error()));
  }
}

int Run(const std::vector<std::string>& args, const platform::DriveMap& drives, std::ostream& out,
        std::ostream& err) {
  const std::string help = HelpText();
  const platform::CommandLine command_line{"rawtogif", help, true};
  // A code returned here ends the run before the operands are checked, so "PIC 4 2 --version"
  // prints the version and reads no picture.
  if (auto code = command_line.Handle(args, out, err)) return *code;
  // An argument such as "-v" is an option rawtogif does not have; "-5" is left to the number
  // check, whose message says more. After "--" every argument is an operand.
  std::vector<std::string> operands;
  bool options_end = false;
  for (const std::string& a : args) {
    if (!options_end && a == "--") {
      // Just the first "--" is swallowed; a second one becomes an operand. A lone "-" is an
      // operand as well, through the size test below.
      options_end = true;
    } else if (!options_end && a.size() > 1 && a[0] == '-' &&
               !std::isdigit(static_cast<unsigned char>(a[1]))) {
      return command_line.Refuse(a, err);
    } else {
      operands.push_back(a);
    }
  }
  try {
    const Request request = ParseArguments(operands);
    const std::vector<uint8_t> pixels = ReadRawPicture(drives, request);
    std::vector<uint8_t> gif;
    try {
      gif = EncodeGreyGif(request.width_px, request.height_px, pixels);
    } catch (const std::exception& e) {
      // Thrown from inside the inner handler, this reaches the outer catch. Without the
      // translation an encoder exception of another type would leave Run.
      FileFailure(std::string("cannot make ") + request.GifName() + ": " + e.what());
    }
    // The current directory; an existing file of the name in another letter case is replaced,
    // as the viewer finds GIF files without regard to case.
    const std::string host = platform::FileSystem(drives).HostPath(request.GifName());
    WriteFileReplacing(host, Shown(request.GifName(), host), gif);
    out << "rawtogif: wrote " << request.GifName() << " (" << request.width_px << " x "
        << request.height_px << ")\n";
    return 0;
  } catch (const platform::ProgramExit& e) {
    // A message that starts with "usage:" already names the program and is printed as it stands;
    // others get the "rawtogif: " prefix.
    const bool usage = e.message().rfind("usage:", 0) == 0;
    err << (usage ? "" : "rawtogif: ") << e.message() << "\n";
    return e.code();
  }
}

}  // namespace rawtogif
