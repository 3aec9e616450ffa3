/*
 * Checks the layer that lets DOS-style names and rules work on host files: name lookup, wildcards,
 * text and record files, error codes and printer output. Each test runs inside a scratch directory
 * of its own, so bare names such as T.TXT resolve there. Put lays down exact bytes, the platform
 * classes work on them, and the result is compared through Get, a return value or the code and
 * path of an IoError. The host's file names must be case-sensitive, since one test keeps ECI1.TXT
 * and eci1.txt side by side.
 */
#include "platform/files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/printer.hpp"
#include "platform/replace_file.hpp"
#include "platform/testing/scratch_directory.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  // The mixed case matters: DATA\SUB can reach Data/Sub only by a lookup that ignores case.
  void SetUp() override { fs::create_directories(root_ / "Data" / "Sub"); }
  // Binary mode keeps CR, LF and Ctrl-Z as given. The parent directory must exist, as an ofstream
  // creates none.
  static void Put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // A file that cannot be opened reads as empty text, so a missing file and an empty one look the
  // same here.
  static std::string Get(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Must stay declared before root_, whose initialiser reads its path. Because it is entered,
  // relative names land in it, and its destructor returns to the previous directory before
  // removing it.
  const testing::ScratchDirectory scratch_{"files_test", testing::ScratchDirectory::Enter::kYes};
  const fs::path root_ = scratch_.path();
};

TEST_F(FilesTest, DosPathsMapToHostPaths) {
  Put("Data/Sub/User.Tle", "x");
  // Drive C stands for Data, so C:\SUB\USER.TLE becomes that directory plus Sub/User.Tle, each
  // part then taking the case found on disk.
  FileSystem files({{'C', (root_ / "Data").string()}});
  struct Case {
    const char* dos;
    std::string host;
  };
  const Case cases[] = {
      {"DATA\\SUB\\USER.TLE", "Data/Sub/User.Tle"},  // backslashes, case
      {"data/sub/user.tle", "Data/Sub/User.Tle"},
      {"C:\\SUB\\USER.TLE", (root_ / "Data/Sub/User.Tle").string()},  // mapped drive
      {"c:sub\\user.tle", (root_ / "Data/Sub/User.Tle").string()},
      {"D:\\DATA\\SUB\\USER.TLE", "/DATA/SUB/USER.TLE"},  // unmapped drive: dropped
      {"DATA\\NEW.TXT", "Data/NEW.TXT"},                  // missing file: kept as written
      {"DATA\\MISSING\\X.TXT", "Data/MISSING/X.TXT"},
  };
  for (const Case& c : cases) EXPECT_EQ(files.HostPath(c.dos), c.host) << c.dos;
}

TEST_F(FilesTest, WildcardMatching) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // The pattern has to cover the whole name, ignoring case. "*.*" also takes a name without a dot,
  // and each "?" needs exactly one character: five of them fit 25544 but not 2554.
  const Case cases[] = {
      {"*.TLE", "user.tle", true},
      {"*.TLE", "USER.TLE.BAK", false},
      {"*.TLE", "TLE", false},
      {"*.*", "README", true},
      {"*", "a.b.c", true},
      {"SAT?????.D*", "SAT25544.D26", true},
      {"SAT?????.D*", "SAT2554.D26", false},
      {"?", "", false},
      {"A*B*C", "AxxBxxC", true},
      {"A*B*C", "AxxBxx", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
  }
}

TEST_F(FilesTest, FindFilesInNameOrderWithDirectoriesOnlyWhenAsked) {
  Put("Data/b.tle", "");
  Put("Data/A.TLE", "");
  Put("Data/c.obs", "");
  Put("Data/.hidden.tle", "");
  fs::create_directory("Data/Dir.tle");
  FileSystem files;
  // The flag governs names with a leading dot as well as directories. The order ignores case: by
  // byte value Dir.tle would come before b.tle.
  EXPECT_EQ(files.FindFiles("DATA\\*.TLE", false), (std::vector<std::string>{"A.TLE", "b.tle"}));
  EXPECT_EQ(files.FindFiles("data\\*.tle", true),
            (std::vector<std::string>{".hidden.tle", "A.TLE", "b.tle", "Dir.tle"}));
  // A directory that does not exist gives an empty list, not an IoError.
  EXPECT_TRUE(files.FindFiles("NOWHERE\\*.TLE", true).empty());
  EXPECT_TRUE(files.FindFiles("*.XYZ", true).empty());
}

TEST_F(FilesTest, TextLinesEndInCrLfLfOrCrAndCtrlZEndsTheFile) {
  // All three line ends are mixed on purpose, and the doubled CR LF after "four" makes the one
  // empty line. The escape \x1A ends before the i of "ignored", which is no hex digit; a text
  // starting with a to f would be swallowed into it.
  Put("t.txt", "one\r\ntwo\nthree\rfour\r\n\r\nlast\x1Aignored\r\n");
  FileSystem files;
  TextReader r(files, "T.TXT");
  std::vector<std::string> lines;
  while (!r.Eof()) lines.push_back(r.ReadLine());
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four", "", "last"}));
  // The exact bytes stay available for a backup copy, even those after the Ctrl-Z.
  EXPECT_EQ(r.bytes(), "one\r\ntwo\nthree\rfour\r\n\r\nlast\x1Aignored\r\n");
}

TEST_F(FilesTest, LongLinesAreCutAndTheRestSkipped) {
  Put("t.txt", std::string(100, 'a') + "\r\nnext");
  FileSystem files;
  TextReader r(files, "t.txt");
  // The other 31 characters are dropped together with the line end, so the next call starts at
  // "next".
  EXPECT_EQ(r.ReadLine(69), std::string(69, 'a'));
  EXPECT_EQ(r.ReadLine(69), "next");
  EXPECT_TRUE(r.Eof());
  EXPECT_EQ(r.ReadLine(), "");  // reading at the end gives empty text
}

TEST_F(FilesTest, NumbersAreReadAsTheDosRunTimeDid) {
  Put("n.txt", "  12 -3\t+4\r\n 1.5e2 .25\r\nx7\r\n");
  FileSystem files;
  TextReader r(files, "n.txt");
  EXPECT_EQ(r.ReadInteger(), 12);
  EXPECT_EQ(r.ReadInteger(), -3);
  EXPECT_EQ(r.ReadInteger(), 4);
  // Line ends count as blanks before a number: this call steps over the CR LF that follows +4.
  EXPECT_DOUBLE_EQ(r.ReadReal(), 150.0);
  EXPECT_DOUBLE_EQ(r.ReadReal(), 0.25);
  try {
    r.ReadInteger();
    FAIL();
  } catch (const IoError& e) {
    EXPECT_EQ(e.code(), 106);
    EXPECT_NE(e.message().find("n.txt"), std::string::npos);
  }
  // The failed read has already passed over x7; with only the line end left, the result is 0 and
  // not another error.
  EXPECT_EQ(r.ReadInteger(), 0);  // at the end of the file
}

TEST_F(FilesTest, ReadCharsStopsAtTheLineEnd) {
  Put("s.obs", "Greenwich\r\n");
  FileSystem files;
  TextReader r(files, "s.obs");
  // Fewer than 25 characters are there, so nine come back and the line end stays unread until
  // SkipLine.
  EXPECT_EQ(r.ReadChars(25), "Greenwich");
  EXPECT_TRUE(r.Eoln());
  r.SkipLine();
  EXPECT_TRUE(r.Eof());
}

TEST_F(FilesTest, WriterUsesCrLfAndAppendNeedsAnExistingFile) {
  FileSystem files;
  {
    TextWriter w(files, "OUT.TXT");
    w.WriteLine("a");
    w.Write("b");
    w.WriteLine();
    w.Close();
  }
  {
    TextWriter w(files, "out.txt", TextWriter::Mode::kAppend);
    // There is no Close here: leaving the scope has to write the line out.
    w.WriteLine("c");
  }
  EXPECT_EQ(Get("OUT.TXT"), "a\r\nb\r\nc\r\n");
  try {
    // Append does not create the file, so a missing one fails with code 2.
    TextWriter w(files, "NONE.TXT", TextWriter::Mode::kAppend);
    FAIL();
  } catch (const IoError& e) {
    EXPECT_EQ(e.code(), 2);
  }
}

TEST_F(FilesTest, OpenErrorsCarryTheClassicCodes) {
  FileSystem files;
  fs::create_directory("ro");
  Put("ro/old.txt", "x");
  // Without the write bit no entry can be added to the directory, which the case for code 5 below
  // needs. The scratch directory restores the owner's rights before it is removed.
  fs::permissions("ro", fs::perms::owner_read | fs::perms::owner_exec);
  struct Case {
    std::function<void()> op;
    int code;
  };
  const bool root = geteuid() == 0;  // root may write anywhere
  // Code 2 is a missing file in an existing directory, 3 a missing directory on the way, and 5 a
  // refused access, which includes opening a directory as text.
  std::vector<Case> cases = {
      {[&] { TextReader r(files, "MISSING.TXT"); }, 2},
      {[&] { TextReader r(files, "NODIR\\MISSING.TXT"); }, 3},
      {[&] { TextWriter w(files, "NODIR\\NEW.TXT"); }, 3},
      {[&] { TextReader r(files, "DATA"); }, 5},
      {[&] { files.Erase("MISSING.TXT"); }, 2},
      {[&] { RecordFile f(files, "MISSING.DAT", 25, RecordFile::Mode::kReadOnly); }, 2},
  };
  if (!root) cases.push_back({[&] { TextWriter w(files, "ro\\new.txt"); }, 5});
  for (size_t i = 0; i < cases.size(); ++i) {
    try {
      cases[i].op();
      // ADD_FAILURE does not leave the test as FAIL would, so the remaining cases still run.
      ADD_FAILURE() << "case " << i << " did not fail";
    } catch (const IoError& e) {
      EXPECT_EQ(e.code(), cases[i].code) << "case " << i << ": " << e.message();
    }
  }
}

// An error names the file as the user finds it on the host: slashes, the real case of the
// directories, the drive's directory.
TEST_F(FilesTest, ErrorsNameTheHostPath) {
  FileSystem files({{'C', (root_ / "Data").string()}});
  struct Case {
    std::function<void()> op;
    std::string named;
  };
  // Parts that exist take their case from the disk and missing ones stay as written:
  // data\nodir\NEW.TXT is reported as Data/nodir/NEW.TXT.
  const std::vector<Case> cases = {
      {[&] { TextReader r(files, "DATA\\SUB\\MISSING.TXT"); }, "Data/Sub/MISSING.TXT"},
      {[&] { TextWriter w(files, "data\\nodir\\NEW.TXT"); }, "Data/nodir/NEW.TXT"},
      {[&] { RecordFile f(files, "C:\\SUB\\X.DAT", 1, RecordFile::Mode::kReadOnly); },
       (root_ / "Data/Sub/X.DAT").string()},
      {[&] { files.Erase("C:SUB\\NONE.TLE"); }, (root_ / "Data/Sub/NONE.TLE").string()},
      {[&] {
         ReplaceFileContents(files.HostPath("DATA\\NODIR\\NONE.TLE"), "DATA\\NODIR\\NONE.TLE", "x");
       },
       "Data/NODIR/NONE.TLE"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    try {
      cases[i].op();
      ADD_FAILURE() << "case " << i << " did not fail";
    } catch (const IoError& e) {
      EXPECT_EQ(e.path(), cases[i].named) << "case " << i;
      EXPECT_TRUE(e.message().ends_with("): " + cases[i].named)) << e.message();
    }
  }
}

TEST_F(FilesTest, RenameRefusesAnExistingTargetAndReplacingReplaces) {
  Put("a.tle", "new");
  Put("b.bak", "old");
  FileSystem files;
  try {
    files.Rename("A.TLE", "B.BAK");
    FAIL();
  } catch (const IoError& e) {
    EXPECT_EQ(e.code(), 5);
  }
  // This also needs the refused rename to have left a.tle in place, since Get would otherwise give
  // empty text.
  ReplaceFileContents(files.HostPath("B.BAK"), "B.BAK", Get("a.tle"));
  EXPECT_EQ(Get("b.bak"), "new");
  EXPECT_FALSE(fs::exists("b.bak.$$$"));
}

TEST_F(FilesTest, DirectoryNamesResolveAsHostPathResolves) {
  Put("Data/User.Tle", "x");
  Put("Data/ECI1.TXT", "x");
  Put("Data/eci1.txt", "x");  // two entries of one name: the first in name order is taken
  Put("Data/Gone.Txt", "x");
  FileSystem files({{'C', (root_ / "Data").string()}});
  for (const char* dir : {"DATA\\", "data/", "", "C:", "C:\\", "C:\\SUB\\", "NODIR\\"}) {
    const DirectoryNames names(files, dir);
    // Works only while "DATA\\" is first in the list, so that the file is still there when its
    // names are read. For GONE.TXT both lookups must then give the name as written, not the
    // remembered Gone.Txt.
    if (std::string(dir) == "DATA\\") fs::remove("Data/Gone.Txt");  // after the reading
    for (const char* name : {"USER.TLE", "user.tle", "Eci1.Txt", "ECI1.TXT", "eci1.txt", "NEW.TXT",
                             "GONE.TXT", "Sub", "SUB", "DATA", "x.tle"}) {
      EXPECT_EQ(names.HostPath(name), files.HostPath(std::string(dir) + name))
          << dir << " " << name;
    }
  }
  // The loop only shows that both lookups agree; this pins which of the two entries they take,
  // capitals sorting first.
  EXPECT_EQ(DirectoryNames(files, "DATA\\").HostPath("eci1.TXT"), "Data/ECI1.TXT");
}

TEST_F(FilesTest, ReadOnlyMeansNoWritePermissionBits) {
  Put("rw.tle", "x");
  Put("ro.tle", "x");
  fs::permissions("ro.tle", fs::perms::owner_read | fs::perms::group_read);
  FileSystem files;
  EXPECT_FALSE(files.IsReadOnly("RW.TLE"));
  EXPECT_TRUE(files.IsReadOnly("RO.TLE"));  // also for a user who may write anything
  EXPECT_FALSE(files.IsReadOnly("MISSING.TLE"));
  EXPECT_FALSE(files.IsReadOnly("DATA"));  // a directory
  fs::permissions("ro.tle", fs::perms::owner_all);
}

TEST_F(FilesTest, RecordFilesAddressRecordsByNumber) {
  FileSystem files;
  RecordFile f(files, "R.DAT", 4, RecordFile::Mode::kOpenOrCreate);
  // Two records of four bytes are written and the position moves to record 2. Seek(1) goes back
  // one, so CCCC replaces BBBB and the count stays 2.
  f.Write("AAAABBBB", 2);
  f.Seek(1);
  f.Write("CCCC");
  EXPECT_EQ(f.RecordCount(), 2);
  f.Seek(0);
  // Eight bytes for two records and a zero that ends the text for EXPECT_STREQ.
  char buf[9] = {};
  f.Read(buf, 2);
  EXPECT_STREQ(buf, "AAAACCCC");
  try {
    f.Read(buf, 1);  // past the end
    FAIL();
  } catch (const IoError& e) {
    EXPECT_EQ(e.code(), 100);
  }
  f.Close();
  Put("odd.dat", "12345");
  RecordFile g(files, "ODD.DAT", 4, RecordFile::Mode::kReadOnly);
  EXPECT_EQ(g.SizeBytes(), 5);
  // Only whole records count: 5 / 4 = 1. ReadSome likewise returns the one it finds where Read
  // would throw for two.
  EXPECT_EQ(g.RecordCount(), 1);
  EXPECT_EQ(g.ReadSome(buf, 2), 1u);
}

TEST_F(FilesTest, PrinterAppendsToAFileOrPipesToACommand) {
  {
    Printer p("print.txt");
    p.WriteLine("page one");
    p.FormFeed();
    p.Close();
  }
  {
    // A second Printer on the same file adds to it, so the form feed stays between the two pages.
    Printer p("print.txt");
    p.WriteLine("again");
  }
  EXPECT_EQ(Get("print.txt"), "page one\r\n\fagain\r\n");
  {
    Printer p("|cat > piped.txt");
    p.WriteLine("via pipe");
    // Close has to wait for the command to end, or piped.txt might be read before cat has written
    // it.
    p.Close();
  }
  EXPECT_EQ(Get("piped.txt"), "via pipe\r\n");
  // Construction succeeds even for a path that cannot be opened; the error comes with the first
  // write.
  Printer bad("no/such/dir/print.txt");
  EXPECT_THROW(bad.WriteLine("x"), IoError);
  Printer failing("|exit 3");
  try {
    failing.WriteLine("x");
    // The command's exit status is known only once it has ended, so a nonzero one surfaces as code
    // 160 by the time Close returns.
    failing.Close();
    FAIL();
  } catch (const IoError& e) {
    EXPECT_EQ(e.code(), 160);
  }
}

}  // namespace
}  // namespace platform
