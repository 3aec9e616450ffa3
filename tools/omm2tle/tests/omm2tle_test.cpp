// The whole run: command line, standard output and -o OUT, messages, exit codes, and what is
// written when records are faulty or refused.
#include "tools/omm2tle/omm2tle.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/scratch_directory.hpp"

namespace omm2tle {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The columns stand in the order in which Row writes its values; change the two together.
constexpr const char* kHeader =
    "NORAD_CAT_ID,OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,"
    "RA_OF_ASC_NODE,ARG_OF_PERICENTER,MEAN_ANOMALY,ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,"
    "MEAN_MOTION_DOT,MEAN_MOTION_DDOT\n";

// One CSV row of the ISS's values under catalogue number `number` and name `name`.
std::string Row(const std::string& number, const std::string& name,
                const std::string& mean_motion = "15.50103472") {
  // The values are not quoted, so `name` must hold no comma or quote. Tests pass another
  // `mean_motion` to make a row faulty.
  return number + "," + name + ",1998-067A,2026-11-23T13:21:07.641216," + mean_motion +
         ",0.0006703,51.6416,247.4627,130.5360,325.0288,999,56353,-0.000011606,-0.00002182,0\n";
}

// The set of Row(...) under the number field `field`, check digits worked out by hand.
std::string SetText(const std::string& name, const std::string& field, char check1, char check2) {
  return name + std::string(24 - name.size(), ' ') + "\r\n1 " + field +
         "U 98067A   26327.55633844 -.00002182  00000+0 -11606-4 0  999" + check1 + "\r\n2 " +
         field + "  51.6416 247.4627 0006703 130.5360 325.0288 15.5010347256353" + check2 + "\r\n";
}

// Runs the tool inside the test process on files in a scratch directory. Write lays out the input,
// Call runs the command line and keeps both streams in out_ and err_, and Read and Files show what
// was left on disk.
class Omm2tleRun : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(PathOf(name), std::ios::binary) << text;
  }

  std::string Read(const std::string& name) const {
    // A file that cannot be opened reads as empty text, so a missing output shows up as a failed
    // comparison.
    std::ifstream file(PathOf(name), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // The names in the directory, to see that no temporary file is left.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order. Sorting is by byte value, which puts capitals
    // first: "OUT.TLE" comes before "a.csv" in the expected lists.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Each call replaces out_ and err_, so a test with several calls checks each one by itself,
  // before the next.
  int Call(std::vector<std::string> args, const std::string& input = "") {
    for (std::string& a : args) {
      // The mark counts only at the start of an argument. Joined forms such as -oOUT and
      // --output=OUT therefore spell the path out with PathOf.
      if (a.rfind("@", 0) == 0) a = PathOf(a.substr(1));  // @NAME: a file of the directory
    }
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = omm2tle::Run(args, in, out, err);
    out_ = out.str();
    err_ = err.str();
    return code;
  }

  // Members are initialised in the order of their declaration: scratch_ must stand before dir_,
  // which takes its path.
  const platform::testing::ScratchDirectory scratch_{"omm2tle_run"};
  const fs::path dir_ = scratch_.path();
  std::string out_, err_;
};

TEST_F(Omm2tleRun, WritesTheSetsToStandardOutputAsDosText) {
  Write("a.csv", std::string(kHeader) + Row("25544", "ISS (ZARYA)") + Row("100000", "LOW END") +
                     Row("339999", "HIGH END"));
  EXPECT_EQ(Call({"@a.csv"}), 0);
  EXPECT_EQ(out_, SetText("ISS (ZARYA)", "25544", '0', '9') +
                      SetText("LOW END", "A0000", '0', '9') +
                      SetText("HIGH END", "Z9999", '6', '5'));
  EXPECT_EQ(err_, "");
}

// The JSON record writes the same values in other forms (130.536 for 130.5360, -2.182e-5 for
// -0.00002182) and must give the same columns. Its number 7530 is filled up to 07530. Standard
// input comes first in the output because "-" comes first in the arguments.
TEST_F(Omm2tleRun, ReadsStandardInputAndFilesOfEveryFormInTheirOrder) {
  Write("b.json", R"([{"NORAD_CAT_ID": 7530, "OBJECT_NAME": "AO-7", "OBJECT_ID": "1998-067A",
    "EPOCH": "2026-11-23T13:21:07.641216", "MEAN_MOTION": 15.50103472, "ECCENTRICITY": 0.0006703,
    "INCLINATION": 51.6416, "RA_OF_ASC_NODE": 247.4627, "ARG_OF_PERICENTER": 130.536,
    "MEAN_ANOMALY": 325.0288, "ELEMENT_SET_NO": 999, "REV_AT_EPOCH": 56353,
    "BSTAR": -1.1606e-5, "MEAN_MOTION_DOT": -2.182e-5, "MEAN_MOTION_DDOT": 0}])");
  EXPECT_EQ(Call({"-", "@b.json"}, std::string(kHeader) + Row("25544", "ISS (ZARYA)")), 0);
  EXPECT_EQ(out_, SetText("ISS (ZARYA)", "25544", '0', '9') + SetText("AO-7", "07530", '5', '4'));
}

// Three kinds of fault in one run: a bad row, a file that does not parse and a file that is not
// there. The bad row costs only itself, and neither bad file stops the run.
TEST_F(Omm2tleRun, FaultyRecordsAreNamedAndTheGoodOnesStillGoToStandardOutput) {
  Write("a.csv", std::string(kHeader) + Row("25544", "ISS (ZARYA)") +
                     Row("25545", "BAD ONE", "fifteen") + Row("100000", "LOW END"));
  // The comma before the brace is the error; the brace is the 14th character, which is the column
  // the message must name.
  Write("c.json", "[{\"EPOCH\": 1,}]");
  EXPECT_EQ(Call({"@a.csv", "@c.json", "@missing.xml"}), kExitFaults);
  EXPECT_EQ(out_,
            SetText("ISS (ZARYA)", "25544", '0', '9') + SetText("LOW END", "A0000", '0', '9'));
  const std::string a = PathOf("a.csv"), c = PathOf("c.json"), m = PathOf("missing.xml");
  EXPECT_THAT(err_, HasSubstr("omm2tle: " + a +
                              ": line 3 (BAD ONE, 25545): MEAN_MOTION "
                              "\"fifteen\" is not a number\n"));
  EXPECT_THAT(err_, HasSubstr("omm2tle: " + c + ": not JSON: parse error at line 1, column 14"));
  EXPECT_THAT(err_, HasSubstr("omm2tle: cannot read " + m + ": No such file or directory\n"));
}

TEST_F(Omm2tleRun, WithOutputAFaultLeavesTheOldFileAsItWas) {
  // The second row has no name, so its message gives the number alone. Its 0 reads as a number but
  // is out of range.
  Write("a.csv", std::string(kHeader) + Row("25544", "ISS (ZARYA)") + Row("25545", "", "0"));
  Write("OUT.TLE", "yesterday's sets\r\n");
  EXPECT_EQ(Call({"-o", "@OUT.TLE", "@a.csv"}), kExitFaults);
  EXPECT_EQ(Read("OUT.TLE"), "yesterday's sets\r\n");
  // The sound set is not sent to standard output in place of the file.
  EXPECT_EQ(out_, "");
  EXPECT_THAT(err_, HasSubstr(": line 3 (25545): MEAN_MOTION \"0\" is outside"));
  EXPECT_THAT(err_, HasSubstr("omm2tle: " + PathOf("OUT.TLE") +
                              " not written because of the faults above\n"));
  EXPECT_EQ(Files(), (std::vector<std::string>{"OUT.TLE", "a.csv"}));

  EXPECT_EQ(Call({"-o", "@NEW.TLE", "@a.csv"}), kExitFaults);  // nor is a new one made
  EXPECT_EQ(Files(), (std::vector<std::string>{"OUT.TLE", "a.csv"}));
}

// A refusal differs from a fault: the file is still written without the object, though the exit
// code is the same. The option may also follow the input files.
TEST_F(Omm2tleRun, WithOutputARefusedObjectIsNamedAndTheOthersAreWritten) {
  Write("a.csv", std::string(kHeader) + Row("339999", "HIGH END") + Row("340000", "TOO HIGH") +
                     Row("25544", "ISS (ZARYA)"));
  EXPECT_EQ(Call({"@a.csv", "-o", "@OUT.TLE"}), kExitFaults);
  EXPECT_EQ(Read("OUT.TLE"),
            SetText("HIGH END", "Z9999", '6', '5') + SetText("ISS (ZARYA)", "25544", '0', '9'));
  EXPECT_EQ(err_, "omm2tle: " + PathOf("a.csv") +
                      ": line 3 (TOO HIGH, 340000): catalogue number 340000 is above 339999, the "
                      "largest a TLE can hold (Alpha-5); not written\n");
  EXPECT_EQ(out_, "omm2tle: wrote 2 sets to " + PathOf("OUT.TLE") + "\n");
}

TEST_F(Omm2tleRun, OutputReplacesTheOldFileKeepingItsPermissions) {
  Write("a.csv", std::string(kHeader) + Row("25544", "ISS (ZARYA)"));
  Write("OUT.TLE", "old\r\n");
  // 0640 is neither the 0600 that mkstemp gives nor the 0644 usual for a new file, so the check
  // below passes only if the mode was really carried over.
  chmod(PathOf("OUT.TLE").c_str(), 0640);
  EXPECT_EQ(Call({"-o" + PathOf("OUT.TLE"), "@a.csv"}), 0);
  EXPECT_EQ(Read("OUT.TLE"), SetText("ISS (ZARYA)", "25544", '0', '9'));
  EXPECT_EQ(out_, "omm2tle: wrote 1 set to " + PathOf("OUT.TLE") + "\n");
  EXPECT_EQ(err_, "");
  struct stat st {};
  ASSERT_EQ(stat(PathOf("OUT.TLE").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Files(), (std::vector<std::string>{"OUT.TLE", "a.csv"}));

  EXPECT_EQ(Call({"--output=" + PathOf("NEW.TLE"), "@a.csv"}), 0);
  EXPECT_EQ(Read("NEW.TLE"), SetText("ISS (ZARYA)", "25544", '0', '9'));
}

// A link is written through and stays a link; a device (here behind a link) is written in place,
// never replaced by a file.
TEST_F(Omm2tleRun, OutputThroughALinkOrToADevice) {
  Write("a.csv", std::string(kHeader) + Row("25544", "ISS (ZARYA)"));
  Write("real.tle", "old\r\n");
  // The link's target is relative and is resolved from the link's own directory, not from the
  // working directory of the test.
  fs::create_symlink("real.tle", PathOf("OUT.TLE"));
  fs::create_symlink("/dev/null", PathOf("NULL.TLE"));
  EXPECT_EQ(Call({"-o", "@OUT.TLE", "@a.csv"}), 0);
  EXPECT_EQ(Read("real.tle"), SetText("ISS (ZARYA)", "25544", '0', '9'));
  EXPECT_EQ(Call({"-o", "@NULL.TLE", "@a.csv"}), 0);
  EXPECT_EQ(err_, "");
  for (const char* link : {"OUT.TLE", "NULL.TLE"}) EXPECT_TRUE(fs::is_symlink(PathOf(link)));
  EXPECT_EQ(fs::read_symlink(PathOf("NULL.TLE")), "/dev/null");
  EXPECT_EQ(Files(), (std::vector<std::string>{"NULL.TLE", "OUT.TLE", "a.csv", "real.tle"}));
}

TEST_F(Omm2tleRun, AnOutputThatCannotBeWritten) {
  Write("a.csv", std::string(kHeader) + Row("25544", "ISS (ZARYA)"));
  EXPECT_EQ(Call({"-o", "@no/such/dir/OUT.TLE", "@a.csv"}), kExitFaults);
  EXPECT_EQ(err_, "omm2tle: cannot write " + PathOf("no/such/dir/OUT.TLE") +
                      ": No such file or directory\n");
  // A directory now stands where the output should go. Only the start of the message is compared,
  // and the listing shows that no temporary file stays behind.
  fs::create_directory(dir_ / "OUT.TLE");
  EXPECT_EQ(Call({"-o", "@OUT.TLE", "@a.csv"}), kExitFaults);
  EXPECT_THAT(err_, HasSubstr("cannot write " + PathOf("OUT.TLE") + ": "));
  EXPECT_EQ(Files(), (std::vector<std::string>{"OUT.TLE", "a.csv"}));
}

TEST_F(Omm2tleRun, TheCommandLine) {
  EXPECT_EQ(Call({"--help"}), 0);
  EXPECT_THAT(out_, HasSubstr("Usage: omm2tle [-o OUT] FILE...\n"));
  // No x.csv was written for this test; the exit code 0 shows that --version is answered without
  // needing the file.
  EXPECT_EQ(Call({"x.csv", "--version"}), 0);
  EXPECT_THAT(out_, ::testing::MatchesRegex("omm2tle [0-9.]+\n"));

  const struct {
    std::vector<std::string> args;
    const char* message;
  } wrong[] = {
      {{}, "omm2tle: no input file (give FILE, or - for standard input)\n"},
      {{"-x", "a.csv"}, "omm2tle: unknown option '-x'\n"},
      {{"a.csv", "-o"}, "omm2tle: option '-o' needs a file name\n"},
      {{"-o", "A", "-o", "B", "a.csv"}, "omm2tle: only one output file may be given\n"},
      {{"--output=", "a.csv"}, "omm2tle: the output file name is empty\n"},
      {{"-o", "OUT"}, "omm2tle: no input file (give FILE, or - for standard input)\n"},
  };
  // A wrong command line ends with 2, a code of its own beside kExitFaults, and each message is
  // followed by the same hint.
  for (const auto& w : wrong) {
    EXPECT_EQ(Call(w.args), 2) << w.message;
    EXPECT_EQ(err_, std::string(w.message) + "Try 'omm2tle --help' for more information.\n");
    EXPECT_EQ(out_, "");
  }
  // After "--" a name that starts with a minus is a file.
  EXPECT_EQ(Call({"--", "-x.csv"}), kExitFaults);
  EXPECT_THAT(err_, HasSubstr("cannot read -x.csv"));
}

// Runs the built executable through a shell, to cover what Run alone does not: the real standard
// streams and the exit code of the process.
TEST_F(Omm2tleRun, TheProgramItself) {
  Write("a.csv", std::string(kHeader) + Row("25544", "ISS (ZARYA)"));
  const std::string program = std::string(ORBKIT_BINARY_DIR) + "/bin/omm2tle";
  const std::string command = program + " -o " + PathOf("OUT.TLE") + " - < " + PathOf("a.csv") +
                              " > " + PathOf("stdout.txt");
  // std::system returns a wait status, not the exit code. WEXITSTATUS means something only after
  // WIFEXITED has held, hence the ASSERT before it.
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Read("OUT.TLE"), SetText("ISS (ZARYA)", "25544", '0', '9'));
  const int refused = std::system((program + " --bad 2>/dev/null").c_str());
  ASSERT_TRUE(WIFEXITED(refused));
  EXPECT_EQ(WEXITSTATUS(refused), 2);
}

}  // namespace
}  // namespace omm2tle
