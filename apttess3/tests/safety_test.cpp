// What the viewer does when its input could do harm or its files cannot be written: an export
// prefix that a shell would run, a full disk, a read-only image, an empty satellite list, a long
// graphics error, more images than the list holds, and overlays beside the scanned swath.
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <set>

#include "apttess3/export.hpp"
#include "apttess3/tests/scenario_support.hpp"

namespace apttess3::testing {
namespace {

constexpr const char* kLeave = "<Esc>\n<Esc>\n";

// APTTESS3.CFG of the demo with another export prefix on line 10.
std::string ConfigWithPrefix(const std::string& prefix) {
  return "2\r\n0\r\n480\r\n1\r\n1\r\nSATLIST.DAT\r\n\r\n\r\nDEMO.RSA\r\n" + prefix + "\r\nN\r\n";
}

std::set<std::string> NamesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    names.insert(fs::relative(e.path(), dir).string());
  }
  return names;
}

TEST(ExportPrefix, OnlyNamesDrivesAndDirectoriesArePassed) {
  for (const char* safe :
       {"", "D:", "D:\\", "d:", "a:b", "x.", "a_b", "1-2", "x-", ".", "..", "...", "D:.", "D:_"}) {
    EXPECT_TRUE(SafeExportPrefix(safe)) << safe;
  }
  // Shell syntax, path syntax of the host, a parent directory, a colon that is no drive, blanks,
  // control or non-ASCII characters, a backslash the shell would drop, a dash first.
  for (const char* unsafe :
       {"`w`",  "|w",   ";w",     "&w",     ">w", "<w",    "$(w", "$w",  "'x'", "\"x",
        "(x)",  "*",    "?",      "~",      "#",  "!",     "%",   "=",   "{}",  "x/y",
        "/",    "..\\", "\\..\\", "D:..\\", ":",  "1:",    "ab:", "a b", "\t",  "\r",
        "\x7F", "\x84", "\xE9",   "R\\",    "\\", "\\R\\", ".\\", "-v",  "-"}) {
    EXPECT_FALSE(SafeExportPrefix(unsafe)) << unsafe;
  }
}

// The shell that runs the batch file drops a backslash ("R\" reaches rawtogif as "R", which
// reads another file than the viewer wrote), and rawtogif takes an argument that starts with '-'
// for an option: both are refused, each with its reason. The root of a drive, "D:\", means what
// "D:" means when the drive is mapped, and is refused when it is not (the host's root otherwise).
TEST(ExportPrefix, WhatTheShellOrRawtogifWouldChangeIsRefused) {
  const platform::FileSystem mapped({{'D', "/tmp/d"}}), unmapped;
  struct Case {
    const char* prefix;
    ExportPrefixCheck mapped, unmapped;
  };
  const Case cases[] = {
      {"D:", ExportPrefixCheck::kSafe, ExportPrefixCheck::kSafe},
      {"D:\\", ExportPrefixCheck::kSafe, ExportPrefixCheck::kBackslash},
      {"E:\\", ExportPrefixCheck::kBackslash, ExportPrefixCheck::kBackslash},
      {"R\\", ExportPrefixCheck::kBackslash, ExportPrefixCheck::kBackslash},
      {"\\", ExportPrefixCheck::kBackslash, ExportPrefixCheck::kBackslash},
      {"\\R", ExportPrefixCheck::kBackslash, ExportPrefixCheck::kBackslash},
      {"\\R\\", ExportPrefixCheck::kBackslash, ExportPrefixCheck::kBackslash},
      {".\\", ExportPrefixCheck::kBackslash, ExportPrefixCheck::kBackslash},
      {"\\..", ExportPrefixCheck::kBackslash, ExportPrefixCheck::kBackslash},
      {"D:\\R", ExportPrefixCheck::kBackslash, ExportPrefixCheck::kBackslash},
      {"-v", ExportPrefixCheck::kOptionDash, ExportPrefixCheck::kOptionDash},
      {"--", ExportPrefixCheck::kOptionDash, ExportPrefixCheck::kOptionDash},
      {"-", ExportPrefixCheck::kOptionDash, ExportPrefixCheck::kOptionDash},
      {"x-", ExportPrefixCheck::kSafe, ExportPrefixCheck::kSafe},
      {";w", ExportPrefixCheck::kRefused, ExportPrefixCheck::kRefused},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckExportPrefix(c.prefix, mapped), c.mapped) << c.prefix;
    EXPECT_EQ(CheckExportPrefix(c.prefix, unmapped), c.unmapped) << c.prefix;
  }
}

// A prefix a shell would run (or that leads elsewhere) is refused when the configuration is
// read: the file list says so, naming the file and the line, the pictures can still be viewed,
// and S writes nothing at all.
TEST_F(ViewerScenario, UnsafeExportPrefixIsRefusedAndNothingIsWritten) {
  for (const char* prefix :
       {"`w`", "|w", ";w", "&w", ">w", "$(w", "'x'", "\"x", "..\\", "x/y", "R\\", "\\", "-v"}) {
    SCOPED_TRACE(prefix);
    WriteText("APTTESS3.CFG", ConfigWithPrefix(prefix));
    const std::set<std::string> before = NamesIn(dir_);
    const RunResult r = Run(std::string(kOpenDemo) + "S <Space>\n" + kLeave);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.Row(22).find("APTTESS3.CFG line 10: export prefix"), std::string::npos)
        << r.Row(22);
    EXPECT_NE(r.Row(22).find("refused"), std::string::npos);
    EXPECT_EQ(NamesIn(dir_), before);
    EXPECT_EQ(r.Bells(), 1);          // the note on S
    EXPECT_EQ(r.Tones(1000), 3 * 1);  // the drawing; no export
  }
}

// The second row of the note says why a prefix is refused when it is not plain shell syntax.
TEST_F(ViewerScenario, RefusedExportPrefixSaysWhy) {
  struct Case {
    const char* prefix;
    const char* says;
  };
  const Case cases[] = {{"R\\", "(sh drops a \\ of the batch file: use a drive, D: with"},
                        {"D:\\", "(sh drops a \\ of the batch file"},  // D: not mapped here
                        {"-v", "(rawtogif would take a prefix that starts with - for an option)"},
                        {";w", "(allowed: letters, digits, . _ -, and a drive such as D:)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    WriteText("APTTESS3.CFG", ConfigWithPrefix(c.prefix));
    const RunResult r = Run("<Enter>\n");
    EXPECT_NE(r.Row(22).find("refused"), std::string::npos) << r.Row(22);
    EXPECT_EQ(r.Row(23).rfind(c.says, 0), 0u) << r.Row(23);
  }
}

TEST_F(ViewerScenario, SafeExportPrefixesStillExport) {
  fs::create_directories("d");
  drives_['D'] = (dir_ / "d").string();
  struct Case {
    const char* prefix;
    const char* raw;  // where the raw picture lands
  };
  const Case cases[] = {
      {"", "22035N9A.RAW"},       {"D:", "d/22035N9A.RAW"},   {"D:\\", "d/22035N9A.RAW"},
      {"x.", "x.22035N9A.RAW"},   {"a_b", "a_b22035N9A.RAW"}, {"1-2", "1-222035N9A.RAW"},
      {"D:x", "d/x22035N9A.RAW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    WriteText("APTTESS3.CFG", ConfigWithPrefix(c.prefix));
    const RunResult r = Run(std::string(kOpenDemo) + "S\n" + kLeave);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.Bells(), 0);
    EXPECT_EQ(r.Row(22).find("refused"), std::string::npos);
    EXPECT_EQ(fs::file_size(c.raw), static_cast<uintmax_t>(kWidth * kHeight));
    const std::vector<uint8_t> bat = ReadBytes("22035N9A.BAT");
    EXPECT_EQ(std::string(bat.begin(), bat.end()),
              "rawtogif 22035N9A 640 480 " + std::string(c.prefix) + "\r\n");
    fs::remove(c.raw);
    fs::remove("22035N9A.BAT");
  }
}

// Files may grow to `bytes` while it lives; a write beyond fails as on a full disk (the signal
// that would end the process is ignored meanwhile).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    handler_ = signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t handler_ = SIG_DFL;
};

// A 640 x 480 picture (307,200 bytes) does not fit: nothing is left behind, not even part of the
// raw file, the viewer goes on, and the letter is still free; the 320 x 200 one (64,000 bytes)
// that follows fits and takes it.
TEST_F(ViewerScenario, ExportOnAFullDiskLeavesNothingAndKeepsTheLetter) {
  const std::set<std::string> before = NamesIn(dir_);
  RunResult r;
  {
    const FileSizeLimit limit(100000);
    r = Run(std::string(kOpenDemo) + "S <Space>\n" +
            "<Enter>\n<Up> <Up> <Enter> <Enter> <Enter> <Enter> <Enter>\n<Enter>\nS\n" + kLeave);
  }
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.Bells(), 1);  // the note of the failed export
  std::set<std::string> written = NamesIn(dir_);
  for (const std::string& name : before) written.erase(name);
  EXPECT_EQ(written, (std::set<std::string>{"22035N9A.BAT", "22035N9A.RAW"}));
  EXPECT_EQ(fs::file_size("22035N9A.RAW"), 64000u);
  const std::vector<uint8_t> bat = ReadBytes("22035N9A.BAT");
  EXPECT_EQ(std::string(bat.begin(), bat.end()), "rawtogif 22035N9A 320 200 \r\n");
}

// On a read-only image the pass time can be edited and A and U used: the header stays as it
// is, the program says so and goes on with the new values for the session.
TEST_F(ViewerScenario, ReadOnlyImageKeepsItsHeaderAndTheRunGoesOn) {
  const std::vector<uint8_t> before = ReadBytes("DEMO.RSA");
  fs::permissions("DEMO.RSA",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string edit_day =
      "<Enter>\n<Enter>\n<Enter> <Enter> <Enter> <Enter> <Enter>\n<Up> <Enter>\n";

  // The note under the pass time, which shows the edited day, waits for a key.
  const RunResult noted = Run(edit_day);
  EXPECT_EQ(noted.exit_code, platform::kExitKeyScriptExhausted);
  EXPECT_EQ(noted.Row(11).substr(40, 34), "Pass time: 05 Feb 2022, 13:27:00.0");
  EXPECT_EQ(noted.Row(15).substr(40, 39), "Read-only file: the header is unchanged");
  EXPECT_EQ(noted.Row(16).substr(40, 35), "(the change holds for this session)");
  EXPECT_EQ(noted.Row(24).substr(0, 27), "<Press any key to continue>");

  // Then the picture, A (align the seconds) and U (store): a note each, no acknowledgement.
  const RunResult r = Run(edit_day + "<Space>\nA <Down> <Enter> <Space> U <Space>\n" + kLeave);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.Bells(), 2);
  EXPECT_EQ(r.Tones(1000), 3 * 1);  // the drawing
  EXPECT_EQ(r.Row(24).substr(0, 21), "<Processing complete>");
  EXPECT_TRUE(ReadBytes("DEMO.RSA") == before);
}

// DEMO.RSB names no satellite, so the dialog asks for one; with an empty list it says so on a
// row of its own, and the keys meant for the list do not reach the pass-time editor.
TEST_F(ViewerScenario, EmptySatelliteListIsSaidOnItsOwnRowAndTakesTheListKeys) {
  WriteText("SATLIST.DAT", "");
  const std::string to_the_list =
      "<Enter>\n<Right> <Enter>\n<Enter> <Enter> <Enter> <Enter> <Enter>\n";
  const RunResult at_list = Run(to_the_list + "<Down> <Down>\n");
  EXPECT_EQ(at_list.exit_code, platform::kExitKeyScriptExhausted);
  EXPECT_EQ(at_list.Row(11).substr(0, 40), "Select satellite:" + std::string(23, ' '));
  EXPECT_EQ(at_list.Row(12).substr(0, 52), "The satellite list SATLIST.DAT is empty: CR to go on");

  const std::vector<uint8_t> before = ReadBytes("DEMO.RSB");
  const RunResult r = Run(to_the_list + "<Down> <Down> <Enter>\n<Enter>\nN\n" + kLeave);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(ReadBytes("DEMO.RSB") == before);
}

// The library's message can be long; the text screen shows one row of it, the exit message (on
// standard error) all of it.
TEST_F(ViewerScenario, GraphicsErrorFitsOneRow) {
  graphics_failure_ =
      "no display for the graphics window (x11 not available, wayland not available, kmsdrm not "
      "available); start it from a desktop session or on the Linux console";
  const RunResult r = Run(std::string(kOpenDemo), /*graphics_available=*/false);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.exit_message, "Graphics error: " + graphics_failure_);
  int row = 0;
  for (int i = 1; i <= 25; ++i) {
    if (r.Row(i).rfind("Graphics error: ", 0) == 0) row = i;
  }
  ASSERT_NE(row, 0) << r.screen;
  EXPECT_EQ(r.Row(row), ("Graphics error: " + graphics_failure_).substr(0, 76) + "... ");
  if (row < 25) {
    EXPECT_EQ(r.Row(row + 1), std::string(80, ' '));
  }
}

TEST_F(ViewerScenario, ImagesBeyondTheFortyEighthAreCounted) {
  for (int i = 0; i < 50; ++i) {
    WriteBytes("IMG" + shared::TwoDigits(i) + ".RSA", std::vector<uint8_t>(800, 0));
  }
  // DEMO.RSA, DEMO.RSB, IMG00 ... IMG45 are listed; IMG46 ... IMG49 are not.
  const RunResult r = Run("<Enter>\n");
  EXPECT_EQ(r.Row(16).substr(45, 9), "IMG45.RSA");
  EXPECT_EQ(r.screen.find("IMG46"), std::string::npos);
  EXPECT_NE(r.Row(24).find("4 images left out"), std::string::npos) << r.Row(24);
}

// Beside the swath the screen shows the picture as drawn: `drawn` gives it for (x, row).
template <typename Drawn>
void ExpectOnlyThePictureBesideTheSwath(const RunResult& r, int first_x, int last_x, Drawn drawn) {
  for (int row = 0; row < r.frame.height; ++row) {
    for (int x = 0; x < r.frame.width; ++x) {
      if (x >= first_x && x <= last_x) continue;
      ASSERT_EQ(r.frame.pixels[static_cast<size_t>(row) * r.frame.width + x], drawn(x, row))
          << "x " << x << " row " << row;
    }
  }
}

// The telemetry strip of a descending pass, panned into view on the 640 x 480 mode with x offset
// 160: APT pixel 908 is image column 908 x 9600 / 4160 / 3 + 3 = 701.46, screen column 541.
TEST_F(ViewerScenario, OverlaysStayOffTheTelemetryStrip) {
  if (!HaveMaps()) GTEST_SKIP() << "no map files in demo/apttess3";
  const RunResult r =
      Run("<Enter>\n<Enter>\n<Enter> 160 <Enter> <Enter> <Enter> <Enter>\n<Enter>\nM G H\n" +
          std::string(kLeave));
  EXPECT_EQ(r.exit_code, 0);
  ASSERT_EQ(r.frame.width, kWidth);
  const std::vector<uint8_t> image = ReadBytes("DEMO.RSA");
  ExpectOnlyThePictureBesideTheSwath(r, 0, 541, [&](int x, int row) {
    return image[static_cast<size_t>(kDemoYOffset + row) * 800 + 160 + x];
  });
}

// An ascending pass on the 1024 x 768 mode: APT pixel 908 (image column 701.46) is screen column
// 1023 - 701 = 322, pixel 0 (column 3) is 1020; left of column 224 the screen is black. Grid, map
// and labels stay within columns 322-1020.
TEST_F(ViewerScenario, OverlaysAndLabelsStayOverTheSwath) {
  if (!HaveMaps()) GTEST_SKIP() << "no map files in demo/apttess3";
  const std::string open_wide_ascending =
      "<Enter>\n<Right> <Enter>\n<Down> <Down> <Enter> <Enter> <Enter> <Enter> <Enter>\n"
      "<Down> <Enter>\n<Enter>\nY\n";
  // L: Ctrl-Left 20 times takes the cursor from the centre (511) to column 311.
  std::string locate = "L";
  for (int i = 0; i < 20; ++i) locate += " <Ctrl-Left>";
  locate += " <Enter> <Esc>\n";
  const RunResult r = Run(open_wide_ascending + "M G H " + locate + kLeave);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.Bells(), 1);  // L beside the swath: nothing to label
  ASSERT_EQ(r.frame.width, 1024);
  const std::vector<uint8_t> image = ReadBytes("DEMO.RSB");
  auto picture = [&](int x, int row) -> uint8_t {
    return x < 224 ? 0 : image[static_cast<size_t>(kDemoYOffset + 767 - row) * 800 + 1023 - x];
  };
  ExpectOnlyThePictureBesideTheSwath(r, 322, 1020, picture);
  // The overlays were drawn over the swath, up to its edges.
  int grid = 0, map = 0, at_edges = 0;
  for (int row = 0; row < 768; ++row) {
    for (int x = 322; x <= 1020; ++x) {
      const uint8_t p = r.frame.pixels[static_cast<size_t>(row) * 1024 + x];
      grid += p == 200 && picture(x, row) != 200;
      map += p == 255 && picture(x, row) != 255;
      at_edges += (x == 322 || x == 1020) && p != picture(x, row);
    }
  }
  EXPECT_GT(grid, 200);
  EXPECT_GT(map, 500);
  EXPECT_GT(at_edges, 0);
}

}  // namespace
}  // namespace apttess3::testing
