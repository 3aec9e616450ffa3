// The standard options of every installed program, run as built (build/bin) without a terminal:
// --help and --version on standard output with exit code 0, an unknown option refused on standard
// error with exit code 2, and help texts that agree with the README and the docs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "platform/testing/run_executable.hpp"

namespace {

namespace fs = std::filesystem;
using platform::testing::ReadWholeFile;
using platform::testing::RunExecutable;
using ::testing::HasSubstr;
using ::testing::StartsWith;

struct ProgramCase {
  std::string name;
  std::string doc_page;                    // docs/ page the help names
  std::string demo;                        // demo/ folder the help names, if any
  std::vector<std::string> help_mentions;  // files, variables and options it must explain
  bool full_screen = false;                // a program of the kit rather than a tool
};

const std::vector<ProgramCase>& Programs() {
  static const std::vector<ProgramCase> cases = {
      {"orbwatch",
       "orbwatch.md",
       "orbwatch",
       {"ORBWATCH.HDR", "ORBWATCH.CFG", "*.TLE", "*.OBS", "ECI", "VRD", "ORBKIT_KEYS",
        "ORBKIT_CLOCK"},
       true},
      {"emeplan", "emeplan.md", "", {"MOON.DAT", "PRINTER.TXT", "ORBKIT_PRINTER"}, true},
      {"apttess3",
       "apttess3.md",
       "apttess3",
       {"APTTESS3.CFG", "*.RSA", "*.WDB", "STEM.BAT", "rawtogif", "ORBKIT_VIDEO", "ORBKIT_FRAME"},
       true},
      {"elemsync",
       "elemsync.md",
       "elemsync",
       {"ELEMSYNC.CFG", "ELEMSYNC.CAT", "*.TLE", "*.BAK", "ORBKIT_DRIVE_X"},
       true},
      {"gfxtest", "gfxtest.md", "gfxtest", {"BGRY.PAL", "ORBKIT_VIDEO", "ORBKIT_FRAME_LOG"}, true},
      {"rawtogif",
       "tools.md",
       "",
       {"STEM WIDTH HEIGHT [PREFIX]", ".RAW", "STEM.GIF", "ORBKIT_DRIVE_X"}},
      {"wdbconvert", "tools.md", "", {"-o OUT", "-b", "-x DUMP", "standard input"}},
      {"wdbdump", "tools.md", "", {"--records", "--gmt", "COUNTRY.PNT"}},
      {"build-maps", "tools.md", "", {"-r RES", "-R BOX", "-c PROGRAM", "GSHHG", "gmt"}},
      {"aptimport", "aptimport.md", "", {"IMAGE.png", "OUT.RSA", "--sat", "--elements"}},
      {"omm2tle", "omm2tle.md", "", {"-o OUT", "CSV", "JSON", "XML", "standard input"}},
  };
  return cases;
}

std::string Executable(const std::string& name) {
  return std::string(ORBKIT_BINARY_DIR) + "/bin/" + name;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string CaseName(const ::testing::TestParamInfo<ProgramCase>& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

class StandardOptions : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(StandardOptions, HelpExplainsTheProgramOnStandardOutput) {
  const ProgramCase& p = GetParam();
  const auto run = RunExecutable(Executable(p.name), {"--help"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_THAT(run.out, StartsWith("Usage: " + p.name + " "));
  EXPECT_THAT(run.out, HasSubstr("--help"));
  EXPECT_THAT(run.out, HasSubstr("--version"));
  for (const std::string& m : p.help_mentions) EXPECT_THAT(run.out, HasSubstr(m));
  EXPECT_THAT(run.out, HasSubstr("Documentation: " ORBKIT_TEST_DOC_DIR "/" + p.doc_page));
  EXPECT_THAT(run.out, HasSubstr("docs/" + p.doc_page));
  if (!p.demo.empty()) {
    EXPECT_THAT(run.out, HasSubstr(ORBKIT_TEST_DEMO_DIR "/" + p.demo));
  }
  // It reads well in an 80-column terminal, as the programs' own screens do.
  for (const std::string& line : Lines(run.out)) EXPECT_LE(line.size(), 79u) << line;
}

TEST_P(StandardOptions, VersionIsTheProjectVersion) {
  const ProgramCase& p = GetParam();
  const auto run = RunExecutable(Executable(p.name), {"--version"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, p.name + " " ORBKIT_TEST_VERSION "\n");
  EXPECT_EQ(run.err, "");
}

TEST_P(StandardOptions, UnknownOptionIsRefusedWithTheHint) {
  const ProgramCase& p = GetParam();
  for (const std::string option : {"--no-such-option", "-Q"}) {
    const auto run = RunExecutable(Executable(p.name), {option});
    EXPECT_EQ(run.exit_code, 2) << option;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, p.name + ": unknown option '" + option + "'\nTry '" + p.name +
                           " --help' for more information.\n");
  }
}

// Every variable a help text names is one the README's table explains, and every docs page and
// demo folder it names exists.
TEST_P(StandardOptions, HelpAgreesWithTheReadmeAndTheDocs) {
  const ProgramCase& p = GetParam();
  const std::string help = RunExecutable(Executable(p.name), {"--help"}).out;
  const std::string readme = ReadWholeFile(fs::path(ORBKIT_SOURCE_DIR) / "README.md");
  const std::regex variable("ORBKIT_[A-Z_]+");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), variable);
       it != std::sregex_iterator(); ++it) {
    EXPECT_THAT(readme, HasSubstr("`" + it->str())) << it->str() << " is not in the README";
  }
  EXPECT_TRUE(fs::exists(fs::path(ORBKIT_SOURCE_DIR) / "docs" / p.doc_page));
  if (!p.demo.empty()) {
    EXPECT_TRUE(fs::is_directory(fs::path(ORBKIT_SOURCE_DIR) / "demo" / p.demo));
  }
}

INSTANTIATE_TEST_SUITE_P(Kit, StandardOptions, ::testing::ValuesIn(Programs()), CaseName);

std::vector<ProgramCase> FullScreenPrograms() {
  std::vector<ProgramCase> programs;
  for (const ProgramCase& p : Programs()) {
    if (p.full_screen) programs.push_back(p);
  }
  return programs;
}

class WithoutArguments : public ::testing::TestWithParam<ProgramCase> {};

// Without arguments a program starts as it always did: here, with no terminal, it says so.
TEST_P(WithoutArguments, TheProgramStartsAsBefore) {
  const ProgramCase& p = GetParam();
  const auto run = RunExecutable(Executable(p.name), {});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_THAT(run.err, StartsWith(p.name + ": needs a terminal"));
}

INSTANTIATE_TEST_SUITE_P(Kit, WithoutArguments, ::testing::ValuesIn(FullScreenPrograms()),
                         CaseName);

// Each installed program has its case above: a new tool gets its options checked too.
TEST(StandardOptionsTable, CoversEveryInstalledProgram) {
  std::set<std::string> installed, tested;
  std::istringstream list(ORBKIT_INSTALLED_PROGRAMS);
  for (std::string name; std::getline(list, name, ',');) installed.insert(name);
  for (const ProgramCase& p : Programs()) tested.insert(p.name);
  EXPECT_EQ(installed, tested);
}

// Positional arguments of the tools are still theirs: "--" ends the options, and a standard
// option found anywhere before it wins.
TEST(StandardOptionsTools, DoubleDashEndsTheOptions) {
  const auto help = RunExecutable(Executable("wdbdump"), {"FILE", "--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_THAT(help.out, StartsWith("Usage: wdbdump"));
  const auto operand = RunExecutable(Executable("wdbdump"), {"--", "--help"});
  EXPECT_EQ(operand.exit_code, 1);  // a map file named "--help" that is not there
  EXPECT_THAT(operand.err, HasSubstr("cannot read --help"));
}

}  // namespace
