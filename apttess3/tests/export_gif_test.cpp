// The export batch file as the user runs it: `sh STEM.BAT` starts rawtogif, whose GIF holds the
// exported greys pixel for pixel.
#include <gif_lib.h>

#include <cstdlib>

#include "apttess3/tests/scenario_support.hpp"

namespace apttess3::testing {
namespace {

// The GIF's pixels as grey values (rawtogif's palette is the grey ramp); empty when unreadable.
std::vector<uint8_t> DecodeGif(const std::string& path, int& width, int& height) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  std::vector<uint8_t> grey;
  if (gif == nullptr) return grey;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1) {
    const SavedImage& image = gif->SavedImages[0];
    const ColorMapObject* map =
        image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    width = image.ImageDesc.Width;
    height = image.ImageDesc.Height;
    grey.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < grey.size(); ++i) {
      const GifColorType c = map->Colors[image.RasterBits[i]];
      grey[i] = (c.Red == c.Green && c.Green == c.Blue) ? c.Red : 0;
    }
  }
  DGifCloseFile(gif, &error);
  return grey;
}

TEST_F(ViewerScenario, BatchFileMakesAGifOfTheExportedPicture) {
  // Map, grid, caption and a contrast stretch, so that the picture holds every kind of grey.
  Run(std::string(kOpenDemo) + "M G T P <Right> <Right> <Up> <Esc> S\n<Esc>\n<Esc>\n");
  ASSERT_TRUE(fs::exists("22035N9A.BAT"));
  const std::string command =
      "PATH='" + std::string(ORBKIT_BINARY_DIR) + "/bin':\"$PATH\" sh 22035N9A.BAT >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  int width = 0, height = 0;
  const std::vector<uint8_t> gif = DecodeGif("22035N9A.GIF", width, height);
  EXPECT_EQ(width, kWidth);
  EXPECT_EQ(height, kHeight);
  EXPECT_TRUE(gif == ReadBytes("22035N9A.RAW"));
}

// Every export prefix the viewer takes reaches rawtogif as the viewer used it: the batch file,
// run by sh, finds the raw picture where the viewer put it (a drive as ORBKIT_DRIVE_D says).
TEST_F(ViewerScenario, BatchFileFindsTheRawPictureForEveryAcceptedPrefix) {
  fs::create_directories("d");
  const std::string drive_dir = (dir_ / "d").string();
  drives_['D'] = drive_dir;
  for (const char* prefix : {"", "D:", "D:\\", "d:x", "x.", "a_b", "1-2", ".."}) {
    SCOPED_TRACE(prefix);
    WriteText("APTTESS3.CFG", "2\r\n0\r\n480\r\n1\r\n1\r\nSATLIST.DAT\r\n\r\n\r\nDEMO.RSA\r\n" +
                                  std::string(prefix) + "\r\nN\r\n");
    const RunResult r = Run(std::string(kOpenDemo) + "G S\n<Esc>\n<Esc>\n");
    ASSERT_EQ(r.Bells(), 0) << "the prefix was refused";
    ASSERT_TRUE(fs::exists("22035N9A.BAT"));
    const std::string command = "ORBKIT_DRIVE_D='" + drive_dir + "' PATH='" +
                                std::string(ORBKIT_BINARY_DIR) +
                                "/bin':\"$PATH\" sh 22035N9A.BAT >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    int width = 0, height = 0;
    const std::vector<uint8_t> gif = DecodeGif("22035N9A.GIF", width, height);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    const platform::FileSystem files({{'D', drive_dir}});
    const std::string raw = files.HostPath(std::string(prefix) + "22035N9A.RAW");
    EXPECT_TRUE(gif == ReadBytes(raw)) << raw;
    for (const std::string& name :
         {raw, std::string("22035N9A.BAT"), std::string("22035N9A.GIF")}) {
      fs::remove(name);
    }
  }
}

}  // namespace
}  // namespace apttess3::testing
