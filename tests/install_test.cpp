// `cmake --install` into a fresh prefix, as a user or a package build does: the programs in bin/,
// their manual pages in share/man/man1, the docs and the licence in share/doc/orbkit, the demo
// data in share/orbkit/demo, and nothing else; the installed programs then work from there with
// nothing of the source or the build tree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "platform/testing/run_executable.hpp"
#include "platform/testing/scratch_directory.hpp"

namespace {

namespace fs = std::filesystem;
using platform::testing::ExecutableOptions;
using platform::testing::ReadWholeFile;
using platform::testing::RunExecutable;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const fs::path kSource = ORBKIT_SOURCE_DIR;

std::vector<std::string> InstalledPrograms() {
  std::vector<std::string> names;
  std::istringstream list(ORBKIT_INSTALLED_PROGRAMS);
  for (std::string name; std::getline(list, name, ',');) names.push_back(name);
  return names;
}

// Every regular file below `root`, as paths relative to it.
std::set<std::string> FilesBelow(const fs::path& root) {
  std::set<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (e.is_regular_file()) files.insert(fs::relative(e.path(), root).string());
  }
  return files;
}

// A plain environment: no build directory on the PATH, nothing of the kit's automation set.
const std::vector<std::string> kPlainEnvironment = {"PATH=/usr/bin:/bin"};

class InstalledKit : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(work_);
    const auto run = RunExecutable(CMAKE_COMMAND,
                                   {"--install", ORBKIT_BINARY_DIR, "--prefix", prefix_.string()});
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  }

  // Runs an installed program in the work directory (or `directory`) with a plain environment.
  platform::testing::ExecutableRun Installed(const std::string& name,
                                             const std::vector<std::string>& args,
                                             std::vector<std::string> environment = {},
                                             const fs::path& directory = {}) {
    environment.insert(environment.end(), kPlainEnvironment.begin(), kPlainEnvironment.end());
    return RunExecutable((prefix_ / "bin" / name).string(), args,
                         ExecutableOptions{directory.empty() ? work_ : directory, environment});
  }

  const platform::testing::ScratchDirectory root_{"installed_kit"};
  const fs::path prefix_ = root_.path() / "prefix", work_ = root_.path() / "work";
};

TEST_F(InstalledKit, PutsProgramsPagesDocsAndDemoDataInPlaceAndNothingElse) {
  std::set<std::string> want;
  for (const std::string& name : InstalledPrograms()) {
    want.insert("bin/" + name);
    if (ORBKIT_TEST_MANUAL_PAGES) want.insert("share/man/man1/" + name + ".1.gz");
    EXPECT_EQ(fs::status(prefix_ / "bin" / name).permissions() & fs::perms::owner_exec,
              fs::perms::owner_exec)
        << name;
  }
  for (const char* doc : {"README.md", "copyright", "changelog.gz"}) {
    want.insert(std::string("share/doc/orbkit/") + doc);
  }
  for (const auto& e : fs::directory_iterator(kSource / "docs")) {
    if (e.path().extension() == ".md") {
      want.insert("share/doc/orbkit/" + e.path().filename().string());
    }
  }
  // The demo data as in the source tree, but for the script that remakes it from the tests' data.
  for (const std::string& f : FilesBelow(kSource / "demo")) {
    if (fs::path(f).filename() == "make_demo.py") continue;
    want.insert("share/orbkit/demo/" + f);
    EXPECT_TRUE(ReadWholeFile(kSource / "demo" / f) ==
                ReadWholeFile(prefix_ / "share/orbkit/demo" / f))
        << f << " differs";
  }
  EXPECT_EQ(FilesBelow(prefix_), want);

  // No installed text names the source or the build tree.
  for (const std::string& f : FilesBelow(prefix_)) {
    const std::string bytes = ReadWholeFile(prefix_ / f);
    if (bytes.rfind("\x7f"
                    "ELF",
                    0) == 0 ||
        f.ends_with(".gz"))
      continue;
    EXPECT_THAT(bytes, ::testing::Not(HasSubstr(ORBKIT_SOURCE_DIR))) << f;
    EXPECT_THAT(bytes, ::testing::Not(HasSubstr(ORBKIT_BINARY_DIR))) << f;
  }
}

TEST_F(InstalledKit, EveryProgramAnswersVersionFromItsInstalledPlace) {
  for (const std::string& name : InstalledPrograms()) {
    const auto run = Installed(name, {"--version"});
    EXPECT_EQ(run.exit_code, 0) << name << ": " << run.err;
    EXPECT_EQ(run.out, name + " " ORBKIT_TEST_VERSION "\n");
  }
}

// Installed into another prefix than the configured one, a program's --help names the docs and
// the demo data of the prefix it runs from, and they are there.
TEST_F(InstalledKit, HelpNamesTheDocsAndDemoDataOfItsOwnPrefix) {
  const std::string docs = (prefix_ / "share/doc/orbkit/").string();
  const std::string demo = (prefix_ / "share/orbkit/demo/").string();
  ASSERT_NE(docs, ORBKIT_TEST_DOC_DIR "/");
  for (const std::string& name : InstalledPrograms()) {
    const auto run = Installed(name, {"--help"});
    EXPECT_EQ(run.exit_code, 0) << name << ": " << run.err;
    std::istringstream lines(run.out);
    int named = 0;
    for (std::string line; std::getline(lines, line);) {
      for (const std::string& label :
           {std::string("Documentation: "), std::string("Demo data: ")}) {
        if (!line.starts_with(label)) continue;
        const std::string place = line.substr(label.size());
        EXPECT_THAT(place, StartsWith(label == "Documentation: " ? docs : demo)) << name;
        EXPECT_TRUE(fs::exists(place)) << name << ": " << place;
        ++named;
      }
    }
    EXPECT_GE(named, 1) << name << " names no documentation:\n" << run.out;
  }
}

TEST_F(InstalledKit, ChangelogAndCopyrightFollowDebian) {
  const auto changelog = RunExecutable(
      "/bin/sh", {"-c", "gzip -dc '" + (prefix_ / "share/doc/orbkit/changelog.gz").string() + "'"});
  ASSERT_EQ(changelog.exit_code, 0) << changelog.err;
  EXPECT_THAT(changelog.out, StartsWith("orbkit (" ORBKIT_TEST_VERSION ") "));
  const std::string copyright = ReadWholeFile(prefix_ / "share/doc/orbkit/copyright");
  EXPECT_THAT(copyright,
              StartsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/"));
  for (const char* licence : {"License: Expat", "License: LGPL-3+", "License: public-domain"}) {
    EXPECT_THAT(copyright, HasSubstr(licence));
  }
}

// The README's unattended example, on a copy of the installed demo data: ECI records of the first
// satellite of USER.TLE (OSCAR 7, 07530, element set 999) from 18:00 to 19:00 UT at one-minute
// steps: 61 records, each a CR LF line.
TEST_F(InstalledKit, OrbwatchRunsOnTheInstalledDemoData) {
  fs::copy(prefix_ / "share/orbkit/demo/orbwatch", work_, fs::copy_options::recursive);
  {
    std::ofstream keys(work_ / "keys.txt");
    keys << "<Enter> <Enter> <Space> <Enter>\n"
            "<Enter> <Right> <Right> <Right> <Up> <Enter> <Enter>\n";
  }
  const auto run =
      Installed("orbwatch", {}, {"ORBKIT_KEYS=keys.txt", "ORBKIT_CLOCK=2026-12-20T18:00:00"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  const std::string eci = ReadWholeFile(work_ / "OUTPUT" / "ECI07530.999");
  std::vector<std::string> lines;
  std::istringstream in(eci);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 61u) << eci;
  EXPECT_THAT(lines.front(), StartsWith("2026 Dec 20  18:00:00"));
  EXPECT_THAT(lines.back(), StartsWith("2026 Dec 20  19:00:00"));
  for (const std::string& line : lines) EXPECT_TRUE(line.ends_with("\r")) << line;
}

// The installed build-maps runs the wdbconvert installed beside it (none is on the PATH here).
TEST_F(InstalledKit, BuildMapsRunsTheInstalledConverter) {
  if (!fs::exists("/usr/bin/gmt"))
    GTEST_SKIP() << "gmt is not installed (Debian: apt-get install gmt)";
  const auto run = Installed("build-maps", {"-r", "crude", "-R", "-10/20/40/60", "-o", "."});
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  for (const char* name :
       {"COAST.WDB", "ISLAND.WDB", "LAKE.WDB", "RIVER.WDB", "STATES.WDB", "COUNTRY.PNT"}) {
    EXPECT_THAT(run.out, HasSubstr(std::string(name) + ": ")) << name;
    EXPECT_TRUE(fs::exists(work_ / name)) << name;
  }
}

}  // namespace
