// Reading the PNG forms decoders write: every grey form gives the same samples; colour only
// when its channels agree; damaged and foreign files are refused with a message.
#include "tools/aptimport/grey_png.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/program_exit.hpp"
#include "platform/testing/scratch_directory.hpp"
#include "tools/aptimport/tests/apt_frame.hpp"

namespace aptimport {
namespace {

namespace fs = std::filesystem;
using testing::PngForm;
using testing::PngOptions;

// Writes small PNG files into a scratch directory and reads them back through ReadPngSize and
// ReadGreyPng. Accepted pictures are compared sample by sample on the 16-bit scale, whatever form
// they were stored in. Refused ones go through Refusal, which turns the ProgramExit into its
// message so that a test can check the wording.
class GreyPng : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // 3 rows of 40 pixels, every grey 0-255 somewhere.
  static std::vector<uint16_t> Greys8() {
    std::vector<uint16_t> v(120);
    for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<uint16_t>((i * 67) % 256);
    v[0] = 0;
    // The steps of 67 modulo 256 would first reach 255 at i = 149, beyond these 120 pixels, so
    // white is planted by hand.
    v[1] = 255;
    return v;
  }

  // Calls the readers in the order size, then samples, and returns the message of whichever exits
  // first. The label IMG stands in for the path, so expected messages do not depend on the scratch
  // directory.
  std::string Refusal(const std::string& path) {
    try {
      ReadPngSize(path, "IMG");
      ReadGreyPng(path, "IMG");
    } catch (const platform::ProgramExit& e) {
      EXPECT_EQ(e.code(), 1);
      return e.message();
    }
    return "(accepted)";
  }

  // Must stay declared before dir_, which is initialised from it; members are built in declaration
  // order.
  const platform::testing::ScratchDirectory scratch_{"aptimport_png"};
  const fs::path dir_ = scratch_.path();
};

TEST_F(GreyPng, EveryGreyFormGivesTheSameSamples) {
  const std::vector<uint16_t> v8 = Greys8();
  std::vector<uint16_t> v16(v8.size()), want(v8.size());
  // Multiplying by 257 repeats the byte in both halves: 100 becomes 25700 (0x6464) and 255 becomes
  // 65535, so black and white keep the ends of the range.
  for (size_t i = 0; i < v8.size(); ++i) want[i] = v16[i] = static_cast<uint16_t>(257 * v8[i]);
  struct Case {
    const char* name;
    PngOptions options;
  };
  const Case cases[] = {
      {"grey8", {8, PngForm::kGrey}},
      {"grey16", {16, PngForm::kGrey}},
      {"greyalpha8", {8, PngForm::kGreyAlpha}},
      {"greyalpha16", {16, PngForm::kGreyAlpha}},
      {"rgb8", {8, PngForm::kRgb}},
      {"rgb16", {16, PngForm::kRgb}},
      {"rgba8", {8, PngForm::kRgba}},
      {"palette", {8, PngForm::kPalette}},
      {"interlaced16", {16, PngForm::kGrey, false, true}},
  };
  for (const Case& k : cases) {
    const std::string path = Path(std::string(k.name) + ".png");
    // The samples handed over must match the depth being written, while the expected result is the
    // 16-bit one for both.
    ASSERT_TRUE(testing::WritePngSamples(path, 40, 3, k.options.depth == 16 ? v16 : v8, k.options));
    const PngSize size = ReadPngSize(path, path);
    EXPECT_EQ(size.width, 40u) << k.name;
    EXPECT_EQ(size.height, 3u) << k.name;
    const GreyImage image = ReadGreyPng(path, path);
    EXPECT_EQ(image.width, 40) << k.name;
    EXPECT_EQ(image.height, 3) << k.name;
    EXPECT_EQ(image.samples, want) << k.name;
  }
}

// 16-bit values are kept whole, not cut to 8 bits.
TEST_F(GreyPng, SixteenBitSamplesKeepTheirLowByte) {
  std::vector<uint16_t> v(40 * 3);
  // The cast wraps past 65535 (i = 66 gives 471). The first sample, 7, would come back as 0 if the
  // reader cut to the high byte and widened it again.
  for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<uint16_t>(1000 * i + 7);
  const std::string path = Path("fine.png");
  ASSERT_TRUE(testing::WritePngSamples(path, 40, 3, v, {16, PngForm::kGrey}));
  EXPECT_EQ(ReadGreyPng(path, path).samples, v);
}

TEST_F(GreyPng, ColourPictureIsRefusedNamingThePixel) {
  // Grey 100 everywhere but row 2, column 5, whose green is 9.
  const std::string path = Path("colour.png");
  // Written with libpng directly, since WritePngSamples takes one grey per pixel and so cannot
  // make channels that differ.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 40;
  image.height = 3;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image), 100);
  // Rows and columns count from 0, three bytes a pixel, and + 1 selects green: 3 x 85 + 1 = byte
  // 256.
  rgb[3 * (2 * 40 + 5) + 1] = 9;
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr));
  const std::string message = Refusal(path);
  EXPECT_NE(message.find("IMG is a colour picture (row 2, column 5: red 100, green 9, blue 100)"),
            std::string::npos)
      << message;
}

TEST_F(GreyPng, ForeignAndDamagedFilesAreRefused) {
  const std::string good = Path("good.png");
  ASSERT_TRUE(testing::WritePngSamples(good, 40, 3, Greys8(), {}));
  std::ifstream in(good, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto write = [&](const std::string& name, const std::string& content) {
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before its path is returned.
    std::ofstream(Path(name), std::ios::binary) << content;
    return Path(name);
  };
  struct Case {
    std::string path;
    const char* says;
  };
  // Eight bytes are the PNG signature alone, which passes as PNG but has no header after it. For
  // the half file the expected text stops at the parenthesis, leaving the detail inside it open.
  const Case cases[] = {
      {write("text.png", "P5 2080 1440 255\n"), "IMG is not a PNG file"},
      {write("empty.png", ""), "IMG is not a PNG file"},
      {write("signature.png", bytes.substr(0, 8)), "IMG is a damaged PNG file (no image header)"},
      {write("cut.png", bytes.substr(0, bytes.size() / 2)), "IMG is a damaged PNG file ("},
      {Path("missing.png"), "cannot read IMG: No such file or directory"},
  };
  for (const Case& k : cases) {
    const std::string message = Refusal(k.path);
    // rfind with position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(message.rfind(k.says, 0), 0u) << k.path << ": " << message;
  }
}

}  // namespace
}  // namespace aptimport
