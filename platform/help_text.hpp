// The --help texts of the kit, in one layout: usage, what the program does, the options, the
// files it reads and writes, the environment variables of the automation interface (the README's
// table, in short), the exit status and where the documentation and the demo data are installed.
// The installed places are those of the configured install prefix (GNUInstallDirs:
// PREFIX/share/doc/orbkit and PREFIX/share/orbkit/demo), or of the prefix the program was
// installed into instead (cmake --install --prefix P), when it runs from P/bin.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string_view InstalledDocDir();   // docs/*.md and README.md
std::string_view InstalledDemoDir();  // the demo/ folder

// A full-screen program of the kit, which takes no arguments but the standard options.
struct ProgramHelp {
  std::string_view name;      // "orbwatch"
  std::string_view summary;   // what it does: whole lines, each ending in '\n'
  std::string_view files;     // the lines of the "Files" section, indented by two blanks
  bool printer = false;       // answers ORBKIT_PRINTER
  bool graphics = false;      // answers ORBKIT_VIDEO, ORBKIT_FRAME, ORBKIT_FRAME_LOG
  bool threads = false;       // runs its work on ORBKIT_THREADS threads
  std::string_view doc_page;  // "orbwatch.md"
  std::string_view demo;      // its folder of the demo data, empty when none
};

std::string ComposeHelp(const ProgramHelp& help);

// The lines for --help and --version, for tools that write their own texts.
std::string HelpOptions();

// "Documentation:" naming the installed `page` and docs/`page` of the source tree.
std::string HelpDocumentation(std::string_view page);

}  // namespace platform
