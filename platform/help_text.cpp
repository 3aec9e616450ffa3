/*
 * Builds the --help text as one string and finds the installed documentation and demo folders that
 * it names. ComposeHelp joins the sections in a fixed order, and the flags in ProgramHelp decide
 * which environment variables and exit codes are listed. The folders are looked up from the
 * running program's own location, with the configured path as the answer whenever a step fails, so
 * a failed lookup still yields a path to print. Each folder is looked up once, at first use, and
 * kept for the rest of the run.
 */
#include "platform/help_text.hpp"

#include <filesystem>
#include <string>
#include <system_error>

namespace platform {
namespace {

// An installed directory of the kit: `relative` (to the install prefix) below the prefix the
// running program is installed in, when it runs from that prefix's bin directory and the
// directory is there (an install with cmake --install --prefix into another place than the
// configured one); else the configured place `configured`.
std::string InstalledPlace(const char* configured, const char* relative) {
  namespace fs = std::filesystem;
  const fs::path bin = ORBKIT_BIN_RELDIR;
  // An absolute directory does not move with the prefix: `prefix / relative` would give `relative`
  // alone, and an absolute bin has a root that matches no directory name.
  if (bin.is_absolute() || fs::path(relative).is_absolute()) return configured;
  std::error_code ec;
  // On Linux this link names the running program's file; where it cannot be read, ec is set and
  // the configured place is used. With a bin directory of "bin" and a program at
  // /opt/kit/bin/orbwatch, the loop strips "bin" and leaves /opt/kit, below which `relative` is
  // then looked for.
  fs::path prefix = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (ec) return configured;
  // Up from the program's directory by the components of the bin directory, which must match.
  for (auto part = bin.end(); part != bin.begin();) {
    --part;
    // A trailing slash, as in "bin/", gives an empty last component, which would match no
    // directory name.
    if (part->empty()) continue;
    if (prefix.filename() != *part) return configured;
    prefix = prefix.parent_path();
  }
  const fs::path place = prefix / relative;
  // Passing ec makes a directory that cannot be examined count as absent instead of throwing.
  if (!fs::is_directory(place, ec)) return configured;
  return place.lexically_normal().string();
}

std::string Environment(const ProgramHelp& help) {
  std::string text =
      "Environment (unattended runs; the README's table says more):\n"
      "  ORBKIT_KEYS=FILE         keys come from FILE and nothing is drawn; when FILE\n"
      "                           is used up the run ends with exit code 98\n"
      "  ORBKIT_SCREEN=FILE       the last text screen, 25 lines of 80 characters\n"
      "  ORBKIT_SCREEN_ATTR=FILE  its colours, two hex digits a cell\n"
      "  ORBKIT_SCREEN_LOG=FILE   the screen, appended at every wait for a key\n"
      "  ORBKIT_SOUND_LOG=FILE    one line per tone and bell\n"
      "  ORBKIT_CLOCK=YYYY-MM-DDTHH:MM:SS\n"
      "                           a fixed clock (UTC)\n"
      "  ORBKIT_DRIVE_X=DIR       what the DOS drive X: means in path names\n";
  if (help.printer) {
    text +=
        "  ORBKIT_PRINTER=FILE or '|COMMAND'\n"
        "                           where printer output goes: appended to FILE or\n"
        "                           piped to COMMAND (default: appended to PRINTER.TXT)\n";
  }
  if (help.threads) {
    text +=
        "  ORBKIT_THREADS=N         threads for its work (default: the machine's\n"
        "                           cores; 1 keeps it on one core)\n";
  }
  if (help.graphics) {
    text +=
        "  ORBKIT_VIDEO=sdl|headless\n"
        "                           the graphics backend (default: the SDL2 window;\n"
        "                           headless in a run from ORBKIT_KEYS)\n"
        "  ORBKIT_FRAME=FILE.png    the picture as last seen at a wait for a key\n"
        "  ORBKIT_FRAME_LOG=DIR     every such picture: 0001.png, 0002.png, ...\n";
  }
  return text;
}

std::string ExitStatus(const ProgramHelp& help) {
  std::string text =
      "Exit status: 0 when done, 2 for an unknown option; a failed file operation\n"
      "ends the program with its DOS I/O error code (2 file not found, 3 path not\n"
      "found, 5 access denied, 101 disk full, 106 invalid number, ...); 98 when the\n"
      "key file is used up, 130 after Ctrl-C";
  // The text above stops without punctuation so that either ending fits.
  text += help.graphics ? "; 1 when the graphics cannot start.\n" : ".\n";
  return text;
}

}  // namespace

std::string_view InstalledDocDir() {
  // Static because the returned view points into this string, which must outlive the call.
  static const std::string place = InstalledPlace(ORBKIT_DOC_DIR, ORBKIT_DOC_RELDIR);
  return place;
}
std::string_view InstalledDemoDir() {
  static const std::string place = InstalledPlace(ORBKIT_DEMO_DIR, ORBKIT_DEMO_RELDIR);
  return place;
}

std::string HelpOptions() {
  return "  --help     print this text and exit\n"
         "  --version  print the program's name and the kit's version and exit\n";
}

std::string HelpDocumentation(std::string_view page) {
  return "Documentation: " + std::string(InstalledDocDir()) + "/" + std::string(page) +
         "\n  (docs/" + std::string(page) + " of the source tree; the README beside it)\n";
}

std::string ComposeHelp(const ProgramHelp& help) {
  std::string text = "Usage: " + std::string(help.name) + " [--help | --version]\n";
  // The summary has to end in '\n', or the next sentence would continue its last line.
  text += help.summary;
  text +=
      "A full-screen program for a terminal of at least 80 x 25 (UTF-8); it takes no\n"
      "other arguments.\n\n";
  text += "Options:\n" + HelpOptions() + "\n";
  text += "Files:\n" + std::string(help.files) + "\n";
  text += Environment(help) + "\n";
  text += ExitStatus(help) + "\n";
  text += HelpDocumentation(help.doc_page);
  if (!help.demo.empty()) {
    text += "Demo data: " + std::string(InstalledDemoDir()) + "/" + std::string(help.demo) +
            "\n  (copy it to a folder of your own and start the program there)\n";
  }
  return text;
}

}  // namespace platform
