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

}  // namespace
}  // namespace apttess3::testing
