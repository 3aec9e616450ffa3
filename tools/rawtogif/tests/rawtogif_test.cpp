/*
 * Exercises the converter on real files: a typical test puts a raw file in a scratch directory,
 * calls Run in this process, then checks the exit code, the messages, the directory listing and
 * the GIF as giflib decodes it. One test goes through sh and the built program instead, to cover
 * argument passing and the environment. The fixture changes the current directory of the process,
 * since Run writes there, so these tests must not run at the same time on threads of one process.
 */
#include "tools/rawtogif/rawtogif.hpp"

#include <gif_lib.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/command_line.hpp"
#include "platform/testing/scratch_directory.hpp"

namespace rawtogif {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Stays at zero sizes and empty vectors when decoding fails, so comparisons with a real picture
// fail as well.
struct DecodedGif {
  int width_px = 0, height_px = 0;
  std::vector<GifColorType> palette;
  std::vector<uint8_t> pixels;
};

// Decodes with giflib's reader, independent of the writer under test.
DecodedGif DecodeGif(const fs::path& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) {
    ADD_FAILURE() << "cannot open " << path << ": " << GifErrorString(error);
    return {};
  }
  DecodedGif d;
  // DGifSlurp loads the whole file, which makes the image count and the pixels available below.
  if (DGifSlurp(gif) != GIF_OK) {
    ADD_FAILURE() << "cannot decode " << path << ": " << GifErrorString(gif->Error);
  } else if (gif->ImageCount != 1) {
    ADD_FAILURE() << path << " holds " << gif->ImageCount << " images";
  } else {
    const SavedImage& image = gif->SavedImages[0];
    // In a GIF an image's own colour table takes precedence over the global one, so either
    // placement is accepted.
    const ColorMapObject* map =
        image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    d.width_px = image.ImageDesc.Width;
    d.height_px = image.ImageDesc.Height;
    // The logical screen must be exactly as large as the image, with no border around it.
    EXPECT_EQ(gif->SWidth, d.width_px);
    EXPECT_EQ(gif->SHeight, d.height_px);
    if (map) d.palette.assign(map->Colors, map->Colors + map->ColorCount);
    // Copied out because DGifCloseFile frees the raster and the colour tables.
    d.pixels.assign(image.RasterBits,
                    image.RasterBits + static_cast<size_t>(d.width_px) * d.height_px);
  }
  DGifCloseFile(gif, &error);
  return d;
}

// Every grey value appears: byte (x, y) = (x + 7 y) mod 256.
std::vector<uint8_t> TestPicture(int width_px, int height_px) {
  std::vector<uint8_t> p(static_cast<size_t>(width_px) * height_px);
  for (int y = 0; y < height_px; ++y) {
    // Each row starts 7 higher than the one above, so shifted or swapped rows show up: (0, 1) is 7
    // and (255, 1) is 262 mod 256 = 6. Small pictures hold fewer values; 8 x 4 stops at 28.
    for (int x = 0; x < width_px; ++x) p[static_cast<size_t>(y) * width_px + x] = (x + 7 * y) % 256;
  }
  return p;
}

class RawtogifTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Working one level below the root lets a test place other directories, such as "exports",
    // outside the current one.
    fs::create_directories(root_ / "work");
    old_cwd_ = fs::current_path();
    fs::current_path(root_ / "work");
  }
  // Leaves the scratch directory before the fixture's members are destroyed.
  void TearDown() override { fs::current_path(old_cwd_); }
  static void Put(const fs::path& p, const std::vector<uint8_t>& bytes) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // converter opens it.
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  static void PutText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  int RunWith(const std::vector<std::string>& args, const platform::DriveMap& drives = {}) {
    // Both streams are emptied first, so a test sees the output of its latest run alone.
    out_.str("");
    err_.str("");
    return rawtogif::Run(args, drives, out_, err_);
  }
  static std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to compare with a literal
    // list. Subdirectories are listed too.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Must be declared before root_, which is initialised from it; members are initialised in order
  // of declaration.
  const platform::testing::ScratchDirectory scratch_{"rawtogif_test"};
  const fs::path root_ = scratch_.path();
  fs::path old_cwd_;
  std::ostringstream out_, err_;
};

TEST_F(RawtogifTest, GifDecodesToTheSamePixelsWithAGreyPalette) {
  struct Size {
    int width_px, height_px;
  };
  // The viewer's smallest mode, a narrow and a wide strip (LZW code-size changes along a row).
  for (const Size s : {Size{320, 200}, Size{1, 1}, Size{4096, 3}, Size{3, 1000}}) {
    SCOPED_TRACE(std::to_string(s.width_px) + " x " + std::to_string(s.height_px));
    const std::vector<uint8_t> picture = TestPicture(s.width_px, s.height_px);
    // The same name serves all sizes, so rounds after the first also replace an existing GIF.
    Put("D0101NHA.RAW", picture);
    // An assertion, because after a failed run the GIF of the previous round would be decoded.
    ASSERT_EQ(RunWith({"D0101NHA", std::to_string(s.width_px), std::to_string(s.height_px), "\r"}),
              0)
        << err_.str();
    EXPECT_EQ(out_.str(), "rawtogif: wrote D0101NHA.GIF (" + std::to_string(s.width_px) + " x " +
                              std::to_string(s.height_px) + ")\n");
    const DecodedGif gif = DecodeGif("D0101NHA.GIF");
    EXPECT_EQ(gif.width_px, s.width_px);
    EXPECT_EQ(gif.height_px, s.height_px);
    // Must stop the test on a mismatch, as the loop below indexes 256 entries.
    ASSERT_EQ(gif.palette.size(), 256u);
    for (int i = 0; i < 256; ++i) {
      EXPECT_EQ(gif.palette[i].Red, i);
      EXPECT_EQ(gif.palette[i].Green, i);
      EXPECT_EQ(gif.palette[i].Blue, i);
    }
    EXPECT_TRUE(gif.pixels == picture);
  }
  // Nothing but the raw file and the GIF: no temporary file is left behind.
  EXPECT_EQ(Names("."), (std::vector<std::string>{"D0101NHA.GIF", "D0101NHA.RAW"}));
}

TEST_F(RawtogifTest, DrivePrefixReadsFromTheMappedDirectoryAndWritesHere) {
  fs::create_directories(root_ / "exports");
  const std::vector<uint8_t> picture = TestPicture(64, 10);
  Put(root_ / "exports" / "D0101NHA.RAW", picture);
  const platform::DriveMap drives{{'D', (root_ / "exports").string()}};
  // The raw file exists only in the mapped directory, so success proves the mapping was used. The
  // CR after "D:" must not hinder the lookup.
  ASSERT_EQ(RunWith({"D0101NHA", "064", "010", "D:\r"}, drives), 0) << err_.str();
  EXPECT_TRUE(DecodeGif("D0101NHA.GIF").pixels == picture);
  // The prefix steers reading alone; the GIF goes to the current directory.
  EXPECT_FALSE(fs::exists(root_ / "exports" / "D0101NHA.GIF"));

  // Without a mapping the drive is dropped: the raw file is looked for here.
  fs::remove("D0101NHA.GIF");
  // Fails because the raw file is still only in "exports". The message shows the name asked for,
  // then the name tried in brackets, then the hint.
  EXPECT_EQ(RunWith({"D0101NHA", "064", "010", "D:"}), kExitFileError);
  EXPECT_EQ(err_.str(),
            "rawtogif: cannot read D:D0101NHA.RAW (D0101NHA.RAW): No such file or directory "
            "(ORBKIT_DRIVE_D is not set, so the drive D: is dropped from the name)\n");
  // With the file here, the same arguments succeed, so an unmapped drive is not an error in
  // itself.
  Put("D0101NHA.RAW", picture);
  EXPECT_EQ(RunWith({"D0101NHA", "064", "010", "D:"}), 0) << err_.str();
}

TEST_F(RawtogifTest, NamesMatchWithoutRegardToCase) {
  const std::vector<uint8_t> picture = TestPicture(8, 4);
  // Both files have lower-case names while the run asks for capitals, so reading and replacing
  // each depend on the case-blind lookup.
  Put("d0101nha.raw", picture);
  PutText("d0101nha.gif", "old");
  ASSERT_EQ(RunWith({"D0101NHA", "008", "004"}), 0) << err_.str();
  // The old GIF of the same name in another case is replaced, not joined by a second one.
  EXPECT_EQ(Names("."), (std::vector<std::string>{"d0101nha.gif", "d0101nha.raw"}));
  EXPECT_TRUE(DecodeGif("d0101nha.gif").pixels == picture);
}

// A GIF made private stays private when it is made again; a new one gets the umask's mode.
TEST_F(RawtogifTest, ReplacedGifKeepsItsMode) {
  // A fixed umask makes the expected mode independent of the caller: 0666 without 022 is 0644. It
  // belongs to the whole process, so it is put back at the end.
  const mode_t old_mask = umask(022);
  Put("PIC.RAW", TestPicture(8, 4));
  ASSERT_EQ(RunWith({"PIC", "008", "004"}), 0) << err_.str();
  EXPECT_EQ(fs::status("PIC.GIF").permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                     fs::perms::group_read |
                                                     fs::perms::others_read);
  // 0600 is not what this umask gives a new file, so finding it after the second run shows that
  // the mode was carried over.
  fs::permissions("PIC.GIF", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(RunWith({"PIC", "008", "004"}), 0) << err_.str();
  EXPECT_EQ(fs::status("PIC.GIF").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  umask(old_mask);
}

TEST_F(RawtogifTest, RawFileErrorsAreReportedAndWriteNothing) {
  EXPECT_EQ(RunWith({"D0101NHA", "640", "480"}), kExitFileError);
  EXPECT_EQ(err_.str(), "rawtogif: cannot read D0101NHA.RAW: No such file or directory\n");

  // One byte short: 640 * 480 - 1 = 307199.
  Put("D0101NHA.RAW", std::vector<uint8_t>(640 * 480 - 1));
  EXPECT_EQ(RunWith({"D0101NHA", "640", "480"}), kExitFileError);
  EXPECT_EQ(err_.str(),
            "rawtogif: D0101NHA.RAW holds 307199 bytes, but a 640 x 480 picture needs 307200 "
            "(the file is short)\n");

  // 64 bytes too many, 307264 in all, which must select the other hint.
  Put("D0101NHA.RAW", std::vector<uint8_t>(640 * 480 + 64));
  EXPECT_EQ(RunWith({"D0101NHA", "640", "480"}), kExitFileError);
  EXPECT_THAT(err_.str(), HasSubstr("holds 307264 bytes"));
  EXPECT_THAT(err_.str(), HasSubstr("(width or height wrong?)"));

  fs::remove("D0101NHA.RAW");
  // A directory under the raw file's name may open without error, so this covers the file type
  // check.
  fs::create_directory("D0101NHA.RAW");
  EXPECT_EQ(RunWith({"D0101NHA", "640", "480"}), kExitFileError);
  EXPECT_THAT(err_.str(), HasSubstr("not a regular file"));

  // The directory is still in the way, yet these runs end with the usage code, because arguments
  // are parsed before the file is touched.
  EXPECT_EQ(RunWith({"D0101NHA", "640"}), kExitUsage);
  EXPECT_THAT(err_.str(), ::testing::StartsWith("usage: rawtogif STEM WIDTH HEIGHT [PREFIX]\n"));
  EXPECT_EQ(RunWith({"D0101NHA", "640", "x"}), kExitUsage);
  EXPECT_EQ(err_.str(), "rawtogif: height \"x\" is not a whole number from 1 to 4096\n");
  // The one entry is the directory made above; none of the failed runs left a GIF.
  EXPECT_EQ(Names("."), (std::vector<std::string>{"D0101NHA.RAW"}));
}

TEST_F(RawtogifTest, UnwritableGifIsAnErrorAndLeavesNoTemporaryFile) {
  Put("PIC.RAW", TestPicture(16, 16));
  fs::create_directory("PIC.GIF");  // a directory in the way: even root cannot replace it
  EXPECT_EQ(RunWith({"PIC", "016", "016"}), kExitFileError);
  EXPECT_THAT(err_.str(), HasSubstr("rawtogif: cannot write PIC.GIF: "));
  // The success line is printed after the write, so a failed write prints nothing to the normal
  // output.
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(Names("."), (std::vector<std::string>{"PIC.GIF", "PIC.RAW"}));

  // A directory that does not exist any more cannot take the temporary file.
  const std::vector<uint8_t> bytes{1, 2, 3};
  try {
    // Called directly, since Run writes to the current directory and could not be given this path.
    WriteFileReplacing((root_ / "gone" / "PIC.GIF").string(), "PIC.GIF", bytes);
    ADD_FAILURE() << "wrote into a missing directory";
  } catch (const platform::ProgramExit& e) {
    EXPECT_EQ(e.code(), kExitFileError);
    // No "rawtogif: " here, as Run adds it when it prints the message.
    EXPECT_EQ(e.message(), "cannot write PIC.GIF: No such file or directory");
  }
}

// The batch file exactly as the viewer writes it, run by a POSIX shell with rawtogif on the PATH.
TEST_F(RawtogifTest, BatchFileWithCrLfRunsUnderSh) {
  const std::vector<uint8_t> picture = TestPicture(320, 200);
  fs::create_directories(root_ / "exports");
  Put("D0101NHA.RAW", picture);
  Put(root_ / "exports" / "D0101NHB.RAW", picture);
  // The space before CR LF makes sh pass the CR as an argument of its own, while in the second
  // batch file it sticks to "D:".
  PutText("D0101NHA.BAT", "rawtogif D0101NHA 320 200 \r\n");
  PutText("D0101NHB.BAT", "rawtogif D0101NHB 320 200 D:\r\n");
  // RAWTOGIF_BIN_DIR is a string literal macro, joined to its neighbours at compile time. The
  // single quotes keep paths with spaces whole, and the assignments apply to the one sh command
  // that follows.
  const std::string env = "PATH='" RAWTOGIF_BIN_DIR "':\"$PATH\" ORBKIT_DRIVE_D='" +
                          (root_ / "exports").string() + "' ";
  EXPECT_EQ(std::system((env + "sh D0101NHA.BAT >out.txt 2>&1").c_str()), 0);
  // Appends, so that out.txt holds the lines of both runs. D0101NHB.RAW lies only in "exports", so
  // this run works only if the program takes ORBKIT_DRIVE_D from its environment.
  EXPECT_EQ(std::system((env + "sh D0101NHB.BAT >>out.txt 2>&1").c_str()), 0);
  std::ifstream log("out.txt");
  const std::string text((std::istreambuf_iterator<char>(log)), {});
  EXPECT_EQ(text,
            "rawtogif: wrote D0101NHA.GIF (320 x 200)\n"
            "rawtogif: wrote D0101NHB.GIF (320 x 200)\n");
  EXPECT_TRUE(DecodeGif("D0101NHA.GIF").pixels == picture);
  EXPECT_TRUE(DecodeGif("D0101NHB.GIF").pixels == picture);

  // A failure reaches the shell as a non-zero status.
  PutText("D0101NHC.BAT", "rawtogif D0101NHC 320 200 \r\n");
  const int status = std::system((env + "sh D0101NHC.BAT 2>/dev/null").c_str());
  // std::system returns a wait status here, which must be decoded before it is compared. The exit
  // status of sh is that of the last command in the batch file.
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kExitFileError);
}

// The kit's options beside the positional arguments: an option rawtogif lacks is refused before
// anything is read; a negative number is left to the number check; after "--" a picture name may
// start with "-".
TEST_F(RawtogifTest, OptionsAreRefusedButOperandsAfterDoubleDashAreNot) {
  // The file exists with the right size, 8 bytes, so the first refusal can come only from the
  // leading "-".
  Put("-PIC.RAW", TestPicture(4, 2));
  EXPECT_EQ(RunWith({"-PIC", "4", "2"}), kExitUsage);
  EXPECT_EQ(err_.str(),
            "rawtogif: unknown option '-PIC'\nTry 'rawtogif --help' for more information.\n");
  // PIC.RAW does not exist, yet the complaint is about the width: numbers are checked before any
  // file is opened.
  EXPECT_EQ(RunWith({"PIC", "-4", "2"}), kExitUsage);
  EXPECT_EQ(err_.str(), "rawtogif: width \"-4\" is not a whole number from 1 to 4096\n");
  EXPECT_EQ(Names("."), (std::vector<std::string>{"-PIC.RAW"}));

  ASSERT_EQ(RunWith({"--", "-PIC", "4", "2"}), 0) << err_.str();
  EXPECT_TRUE(DecodeGif("-PIC.GIF").pixels == TestPicture(4, 2));

  // Still no PIC.RAW, but --version is answered first, even after operands, and the run succeeds.
  EXPECT_EQ(RunWith({"PIC", "4", "2", "--version"}), 0);
  EXPECT_EQ(out_.str(), "rawtogif " + std::string(platform::ProjectVersion()) + "\n");
}

}  // namespace
}  // namespace rawtogif
