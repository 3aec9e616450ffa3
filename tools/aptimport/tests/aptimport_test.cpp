// The whole conversion, read back through the viewer's own image-file reader and registration:
// a point of the earth lands where the synthetic frame put it, the header holds what was asked,
// every PNG form of the same frame gives the same file, the telemetry and the empty columns are
// where they belong, the pass direction comes from the orbit, the file name can stand in for
// --start and --sat, and bad input leaves nothing behind.
#include "tools/aptimport/aptimport.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "apttess3/image_file.hpp"
#include "apttess3/pass_time.hpp"
#include "apttess3/registration.hpp"
#include "apttess3/screen_mapping.hpp"
#include "apttess3/tests/demo_pass.hpp"
#include "platform/files.hpp"
#include "platform/testing/scratch_directory.hpp"
#include "tools/aptimport/tests/apt_frame.hpp"

namespace aptimport {
namespace {

namespace fs = std::filesystem;
using testing::Frame;
using testing::MakeFrame;
using testing::PngForm;
using testing::PngOptions;

// The demo pass of the viewer, descending over Ohio at 13:33 UT.
constexpr const char* kName = apttess3::testing::kDemoName;
constexpr const char* kLine1 = apttess3::testing::kDemoLine1;
constexpr const char* kLine2 = apttess3::testing::kDemoLine2;
const shared::JulianDate kFeb4 = apttess3::testing::kDemoDay;
constexpr double kStart_min = apttess3::testing::kDemoStart_min;
constexpr double kColumnsPerPixel = 1 / 1.3;

constexpr uint8_t kBackgroundA = 40, kBackgroundB = 180;

struct Outcome {
  int code = -1;
  std::string out, err;
};

class AptImport : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  Outcome Convert(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Outcome r;
    r.code = aptimport::Run(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }

  std::vector<uint8_t> Bytes(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  }

  void WriteText(const std::string& name, const std::vector<std::string>& lines) const {
    std::ofstream out(Path(name), std::ios::binary);
    for (const std::string& l : lines) out << l << "\r\n";
  }

  // Files in the directory besides `keep`: a run that failed must leave none.
  std::vector<std::string> OtherFiles(const std::vector<std::string>& keep) const {
    std::vector<std::string> other;
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string name = e.path().filename().string();
      if (std::find(keep.begin(), keep.end(), name) == keep.end()) other.push_back(name);
    }
    return other;
  }

  const platform::testing::ScratchDirectory scratch_{"aptimport"};
  const fs::path dir_ = scratch_.path();
};

// The viewer's registration of an image file: the header read by the viewer's reader, the set
// chosen from the satellite's archive, the correction of byte 15 applied.
apttess3::Registration RegisterAsTheViewerDoes(const std::string& image, const std::string& dir,
                                               const apttess3::ScreenMapping& m) {
  const platform::FileSystem files;
  const apttess3::ImageHeader h = apttess3::ReadImageHeader(files, image);
  bool corrected = false;
  const apttess3::PassTime t = apttess3::PassTimeFromHeader(h, corrected);
  EXPECT_FALSE(corrected);
  apttess3::Registration reg;
  apttess3::SetUpOrbit(reg, files, dir + "/" + apttess3::ElementFileName(h.satellite, t),
                       h.satellite, apttess3::ImageDayJd(t), apttess3::TimeOfDay_min(t), m);
  EXPECT_TRUE(reg.ready) << reg.why_not;
  apttess3::SetTimeCorrection(reg, h.correction_half_s / 120.0, m);
  return reg;
}

// A bright square of pixels first_p .. first_p + 3 on lines first_L .. first_L + 2, for each
// channel its own, on a plain background.
struct Blob {
  int first_p, first_L;
  double centre_p() const { return first_p + 1.5; }
  double centre_L() const { return first_L + 1.0; }
  bool Holds(int L, int p) const {
    return p >= first_p && p < first_p + 4 && L >= first_L && L < first_L + 3;
  }
};
constexpr Blob kBlobA{300, 699}, kBlobB{640, 1100};

Frame BlobFrame() {
  return MakeFrame(
      1440, [](int L, int p) { return kBlobA.Holds(L, p) ? uint8_t{240} : kBackgroundA; },
      [](int L, int p) { return kBlobB.Holds(L, p) ? uint8_t{20} : kBackgroundB; });
}

// Centroid (column, line) of the file's departure from `background` around (column, line).
void Centroid(const std::vector<uint8_t>& file, double column, double line, uint8_t background,
              double& c_out, double& L_out) {
  double sum = 0, sc = 0, sl = 0;
  for (int L = static_cast<int>(line) - 6; L <= static_cast<int>(line) + 6; ++L) {
    for (int c = static_cast<int>(column) - 8; c <= static_cast<int>(column) + 8; ++c) {
      const double w = std::fabs(file[static_cast<size_t>(L) * 800 + c] - background);
      sum += w;
      sc += w * c;
      sl += w * L;
    }
  }
  ASSERT_GT(sum, 0) << "nothing near column " << column << ", line " << line;
  c_out = sc / sum;
  L_out = sl / sum;
}

struct Form {
  const char* name;
  PngOptions options;
};
const Form kForms[] = {
    {"grey8", {8, PngForm::kGrey, false}},
    {"grey16", {16, PngForm::kGrey, false}},
    {"grey8_half", {8, PngForm::kGrey, true}},
    {"grey16_half", {16, PngForm::kGrey, true}},
};

// The frame puts a blob at APT pixel 301.5, line 700 of channel A (and at 641.5, line 1101 of
// channel B). The viewer's forward mapping gives the earth point there; the file, registered by
// the viewer from its header and the satellite's archive, must map that point back onto the
// blob as the file holds it: column 3 + 301.5 / 1.3 = 234.9, line 700, within half a column and
// half a line.
TEST_F(AptImport, AKnownPointLandsWhereTheFrameHasIt) {
  WriteText("SAT33591.D22", {kLine1, kLine2});
  const Frame frame = BlobFrame();
  for (const Form& form : kForms) {
    for (const char channel : {'A', 'B'}) {
      const Blob blob = channel == 'A' ? kBlobA : kBlobB;
      const std::string png = Path(std::string(form.name) + ".png");
      testing::WriteFramePng(png, frame, form.options);
      const std::string out = Path(std::string("PASS_") + form.name + ".RS" + channel);
      const Outcome r = Convert(
          {png, out, "--sat", "33591", "--start", "2022-02-04T13:27:00", "--direction", "D"});
      ASSERT_EQ(r.code, 0) << r.err;

      // Where the frame put the blob on the earth, by the viewer's own mapping.
      const apttess3::ScreenMapping m =
          apttess3::SetUpScreenMapping(0, static_cast<int>(blob.centre_L()) - 240, false, 639, 479);
      apttess3::Registration made;
      apttess3::SetUpOrbitFromSet(made, kLine1, kLine2, kFeb4, kStart_min, m);
      ASSERT_TRUE(made.ready);
      const apttess3::GeodeticPoint g =
          apttess3::ImageToEarth(made, blob.centre_L(), blob.centre_p());

      apttess3::Registration reg = RegisterAsTheViewerDoes(out, dir_.string(), m);
      const apttess3::ImagePoint back = apttess3::EarthToImage(reg, g.lat_rad, g.lon_rad);
      ASSERT_TRUE(back.ok);
      const double want_column = 3 + back.p * kColumnsPerPixel;
      EXPECT_NEAR(want_column, 3 + blob.centre_p() / 1.3, 1.0) << form.name << channel;

      double c = 0, L = 0;
      Centroid(Bytes(out), 3 + blob.centre_p() / 1.3, blob.centre_L(),
               channel == 'A' ? kBackgroundA : kBackgroundB, c, L);
      EXPECT_NEAR(c, want_column, 0.5) << form.name << " channel " << channel;
      EXPECT_NEAR(L, back.L, 0.5) << form.name << " channel " << channel;
      EXPECT_NEAR(c, 3 + blob.centre_p() / 1.3, 0.25) << form.name << " channel " << channel;
    }
  }
}

// Bytes 2-15: day 4, month 2, 2022 = 230 + 256 x 7, minute 27, hour 13, 5.3 s = 11 half-seconds,
// pass, "33591", correction 0; bytes 0-1 are the picture's empty columns 0-1.
TEST_F(AptImport, HeaderBytes) {
  const std::string png = Path("pass.png");
  testing::WriteFramePng(png, BlobFrame());
  struct Case {
    std::vector<std::string> options;
    uint8_t pass;
  };
  const Case cases[] = {{{"--direction", "D"}, 'D'}, {{"--direction=a"}, 'A'}, {{}, 0}};
  for (const Case& k : cases) {
    std::vector<std::string> args = {png,     Path("PASS.RSA"), "--sat",
                                     "33591", "--start",        "2022-02-04T13:27:05.3"};
    args.insert(args.end(), k.options.begin(), k.options.end());
    const Outcome r = Convert(args);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<uint8_t> file = Bytes(Path("PASS.RSA"));
    ASSERT_EQ(file.size(), 1440u * 800);
    const uint8_t want[16] = {0, 0, 4, 2, 230, 7, 27, 13, 11, k.pass, '3', '3', '5', '9', '1', 0};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(file[i], want[i]) << "byte " << i;
    // Past the header, line 0 is picture as any other line.
    EXPECT_EQ(file[16], kBackgroundA);
  }
}

// The same frame in every form a decoder may write gives the same file, byte for byte: 8 and
// 16 bits, full and half width (the frame's words in equal pairs, as the half-width form holds
// them), grey, grey with alpha, RGB and palette.
TEST_F(AptImport, EveryFormOfTheSameFrameGivesTheSameFile) {
  const Frame frame = testing::PairedFrame(BlobFrame());
  const Form forms[] = {
      {"grey8", {8, PngForm::kGrey, false}},         {"grey16", {16, PngForm::kGrey, false}},
      {"grey8_half", {8, PngForm::kGrey, true}},     {"grey16_half", {16, PngForm::kGrey, true}},
      {"greyalpha", {8, PngForm::kGreyAlpha, true}}, {"rgb16", {16, PngForm::kRgb, false}},
      {"palette", {8, PngForm::kPalette, true}},
  };
  for (const char channel : {'A', 'B'}) {
    std::vector<uint8_t> first;
    for (const Form& form : forms) {
      const std::string png = Path(std::string(form.name) + ".png");
      testing::WriteFramePng(png, frame, form.options);
      const std::string out = Path(std::string("P.RS") + channel);
      ASSERT_EQ(Convert({png, out, "--sat", "33591", "--start", "2022-02-04T13:27:00"}).code, 0);
      const std::vector<uint8_t> file = Bytes(out);
      ASSERT_EQ(file.size(), 1440u * 800) << form.name;
      if (first.empty()) {
        first = file;
      } else {
        EXPECT_TRUE(file == first) << form.name << " differs from " << forms[0].name;
      }
    }
  }
}

// Columns 3-701 hold the picture (nothing of the sync and space beside it), 702-736 the
// channel's telemetry wedges (eight lines each), 0-2 and 737-799 nothing.
TEST_F(AptImport, PictureTelemetryAndEmptyColumns) {
  const Frame frame = MakeFrame(
      256, [](int, int) { return uint8_t{90}; }, [](int, int) { return uint8_t{170}; });
  const std::string png = Path("plain.png");
  testing::WriteFramePng(png, frame);
  for (const char channel : {'A', 'B'}) {
    const std::string out = Path(std::string("P.RS") + channel);
    ASSERT_EQ(Convert({png, out, "--sat", "33591", "--start", "2022-02-04T13:27:00"}).code, 0);
    const std::vector<uint8_t> file = Bytes(out);
    ASSERT_EQ(file.size(), 256u * 800);
    for (int L = 1; L < 256; ++L) {
      for (int c = 0; c < 800; ++c) {
        const int want = c < 3      ? 0
                         : c <= 701 ? (channel == 'A' ? 90 : 170)
                         : c <= 736 ? testing::TelemetryGrey(L, channel == 'B')
                                    : 0;
        ASSERT_EQ(file[static_cast<size_t>(L) * 800 + c], want)
            << "channel " << channel << " line " << L << " column " << c;
      }
    }
    // Wedge 16 tells the channels apart: wedge 2's grey (63) for A, wedge 4's (127) for B.
    EXPECT_EQ(file[120 * 800 + 720], channel == 'A' ? 63 : 127);
  }
}

// Some decoders turn a northbound pass by 180 degrees: it is turned back, so the file is that of
// the frame as received, and line 0 keeps the time of the first line received.
TEST_F(AptImport, TurnedPictureIsTurnedBack) {
  const Frame frame = BlobFrame();
  testing::WriteFramePng(Path("plain.png"), frame);
  testing::WriteFramePng(Path("turned.png"), testing::TurnedFrame(frame));
  const std::vector<std::string> rest = {"--sat", "33591", "--start", "2022-02-04T13:27:00"};
  std::vector<std::string> a = {Path("plain.png"), Path("PLAIN.RSA")};
  std::vector<std::string> b = {Path("turned.png"), Path("TURNED.RSA")};
  a.insert(a.end(), rest.begin(), rest.end());
  b.insert(b.end(), rest.begin(), rest.end());
  const Outcome plain = Convert(a), turned = Convert(b);
  ASSERT_EQ(plain.code, 0) << plain.err;
  ASSERT_EQ(turned.code, 0) << turned.err;
  EXPECT_EQ(plain.err, "");
  EXPECT_NE(turned.err.find("turned by 180 degrees"), std::string::npos) << turned.err;
  EXPECT_TRUE(Bytes(Path("PLAIN.RSA")) == Bytes(Path("TURNED.RSA")));
}

TEST_F(AptImport, RowsNotLinedUpWithTheSyncAreConvertedWithAWarning) {
  Frame frame = BlobFrame();
  std::rotate(frame.words.begin(), frame.words.begin() + 300, frame.words.end());
  testing::WriteFramePng(Path("shifted.png"), frame);
  const Outcome r = Convert(
      {Path("shifted.png"), Path("S.RSA"), "--sat", "33591", "--start", "2022-02-04T13:27:00"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.err.find("warning: sync A lies at word 1780 of the rows"), std::string::npos)
      << r.err;
}

// The direction from the orbit: the pass descends over Ohio at 13:33 (the middle of a picture
// starting at 13:27); half an orbit (51 minutes) later the satellite climbs from its southernmost
// point (about 14:10) to the equator (about 14:35), so a picture whose middle is 14:31 ascends.
TEST_F(AptImport, PassDirectionFromTheElementSets) {
  testing::WriteFramePng(Path("pass.png"), BlobFrame());
  WriteText("weather.tle", {"NOAA 15 [B]             ",
                            "1 25338U 98030A   22035.81625231  .00000074  00000+0  49513-4 0  9997",
                            "2 25338  98.6603  66.9840 0009739 329.0683  30.9923 14.26087342234368",
                            kName, kLine1, kLine2});
  WriteText("SAT33591.D22", {kLine1, kLine2});
  struct Case {
    const char* elements;
    const char* start;
    uint8_t pass;
  };
  const Case cases[] = {{"weather.tle", "2022-02-04T13:27:00", 'D'},
                        {"SAT33591.D22", "2022-02-04T13:27:00", 'D'},
                        {"weather.tle", "2022-02-04T14:25:00", 'A'},
                        {"SAT33591.D22", "2022-02-04T14:25:00", 'A'}};
  for (const Case& k : cases) {
    const Outcome r = Convert({Path("pass.png"), Path("P.RSA"), "--sat", "33591", "--start",
                               k.start, "--elements", Path(k.elements)});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Bytes(Path("P.RSA"))[9], k.pass) << k.elements << " " << k.start;
    EXPECT_NE(r.err.find(std::string("pass ") + static_cast<char>(k.pass)), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("epoch 22035.82042733"), std::string::npos) << r.err;
  }
  // A direction given is kept, with a warning when the orbit says otherwise.
  const Outcome r =
      Convert({Path("pass.png"), Path("P.RSA"), "--sat", "33591", "--start", "2022-02-04T13:27:00",
               "--elements", Path("weather.tle"), "--direction", "A"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Bytes(Path("P.RSA"))[9], 'A');
  EXPECT_NE(r.err.find("makes the pass descending; --direction A is kept"), std::string::npos)
      << r.err;
}

// The track turns at its northernmost point a quarter orbit (25.5 minutes) before the
// descending equator crossing (about 13:44), near 13:18: a picture from 13:12 to 13:24 holds
// it. A set five weeks from the picture may have the satellite anywhere in its orbit.
TEST_F(AptImport, DoubtfulDirectionsAreSaid) {
  testing::WriteFramePng(Path("pass.png"), BlobFrame());
  WriteText("SAT33591.D22", {kLine1, kLine2});
  struct Case {
    const char* start;
    const char* says;
  };
  const Case cases[] = {
      {"2022-02-04T13:12:00", "warning: the ground track turns within the picture"},
      {"2022-03-10T13:27:00", "33.7 days before the picture"},
      {"2022-03-10T13:27:00", "warning: that set is far from the picture's time"},
      {"2022-02-04T13:27:00", "0.3 days after the picture"},
  };
  for (const Case& k : cases) {
    const Outcome r = Convert({Path("pass.png"), Path("P.RSA"), "--sat", "33591", "--start",
                               k.start, "--elements", Path("SAT33591.D22")});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.err.find(k.says), std::string::npos) << k.start << ": " << r.err;
  }
}

TEST_F(AptImport, StartAndSatelliteFromTheFileName) {
  const std::string png = Path("noaa19_20220204_132705_137100000Hz.png");
  testing::WriteFramePng(png, BlobFrame());
  const Outcome r = Convert({png, Path("P.RSA")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("satellite 33591 (NOAA 19) from the frequency \"137100000Hz\""),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("start 2022-02-04 13:27:05 UT from \"20220204_132705\""), std::string::npos)
      << r.err;
  const std::vector<uint8_t> file = Bytes(Path("P.RSA"));
  const uint8_t want[16] = {0, 0, 4, 2, 230, 7, 27, 13, 10, 0, '3', '3', '5', '9', '1', 0};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(file[i], want[i]) << "byte " << i;

  // What is given wins over the name.
  const Outcome given =
      Convert({png, Path("P.RSA"), "--sat", "25338", "--start", "2022-02-04T08:00:00"});
  ASSERT_EQ(given.code, 0) << given.err;
  EXPECT_EQ(given.err, "");
  EXPECT_EQ(Bytes(Path("P.RSA"))[7], 8);
  EXPECT_EQ(Bytes(Path("P.RSA"))[10], '2');
}

// A PNG of a header and nothing else, as a picture of 0 rows (which libpng refuses to write) or
// one too tall for the viewer needs no more.
std::string HeaderOnlyPng(uint32_t rows) {
  auto be32 = [](uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 8), static_cast<char>(v)};
  };
  auto chunk = [&](const std::string& type, const std::string& data) {
    const std::string body = type + data;
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    return be32(static_cast<uint32_t>(data.size())) + body + be32(static_cast<uint32_t>(crc));
  };
  const std::string ihdr = be32(2080) + be32(rows) + std::string{8, 0, 0, 0, 0};
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IEND", "");
}

// Every refusal: its exit code, its message, no output file, no temporary file left, and an
// output file that existed before left as it was.
TEST_F(AptImport, BadInputIsRefusedAndLeavesNothingBehind) {
  testing::WriteFramePng(Path("good.png"), BlobFrame());
  testing::WriteFramePng(Path("narrow.png"), MakeFrame(
                                                 3, [](int, int) { return uint8_t{1}; },
                                                 [](int, int) { return uint8_t{1}; }));
  {
    std::vector<uint16_t> v(2000 * 2, 9);
    ASSERT_TRUE(testing::WritePngSamples(Path("wide2000.png"), 2000, 2, v, {}));
    std::vector<uint16_t> rgb(2080 * 2, 9);
    ASSERT_TRUE(testing::WritePngSamples(Path("ok_rgb.png"), 2080, 2, rgb, {8, PngForm::kRgb}));
  }
  std::ofstream(Path("zero.png"), std::ios::binary) << HeaderOnlyPng(0);
  std::ofstream(Path("tall.png"), std::ios::binary) << HeaderOnlyPng(32768);
  std::ofstream(Path("text.png"), std::ios::binary) << "not a picture\n";
  WriteText("other.tle", {"NOAA 15 [B]             ",
                          "1 25338U 98030A   22035.81625231  .00000074  00000+0  49513-4 0  9997",
                          "2 25338  98.6603  66.9840 0009739 329.0683  30.9923 14.26087342234368"});
  const std::vector<std::string> kept = {"good.png",   "narrow.png", "wide2000.png",
                                         "ok_rgb.png", "zero.png",   "tall.png",
                                         "text.png",   "other.tle",  "OLD.RSA"};
  const std::string good = Path("good.png");
  const std::vector<std::string> sat_start = {"--sat", "33591", "--start", "2022-02-04T13:27:00"};
  struct Case {
    std::vector<std::string> args;  // sat_start is added unless the case has its own
    int code;
    const char* says;
  };
  const Case cases[] = {
      {{Path("text.png"), Path("OLD.RSA")}, 1, "text.png is not a PNG file"},
      {{Path("nothing.png"), Path("OLD.RSA")}, 1, "cannot read"},
      {{Path("wide2000.png"), Path("OLD.RSA")}, 1, "wide2000.png is 2000 pixels wide"},
      {{Path("zero.png"), Path("OLD.RSA")}, 1, "holds no lines"},
      {{Path("tall.png"), Path("OLD.RSA")}, 1, "holds 32768 lines; the viewer reaches 32767"},
      {{good, Path("OLD.RSA"), "--sat", "33591", "--start", "1956-12-31T23:00:00"},
       1,
       "gives the year 1956"},
      {{good, Path("OLD.RSA"), "--sat", "33591", "--start", "2022-02-30T13:27:00"},
       1,
       "is not a date of the calendar"},
      {{good, Path("OLD.RSA"), "--channel", "C"}, 1, "unknown channel \"C\""},
      {{good, Path("OLD.RSX")}, 1, "must end in A or B"},
      {{good, Path("OLD.RSA"), "--direction", "N"}, 1, "unknown pass direction \"N\""},
      {{good, Path("OLD.RSA"), "--sat", "NOAA19", "--start", "2022-02-04T13:27:00"},
       1,
       "--sat \"NOAA19\" is not a catalogue number"},
      {{good, Path("OLD.RSA"), "--elements", Path("none.tle")}, 1, "cannot read the element sets"},
      {{good, Path("OLD.RSA"), "--elements", Path("other.tle")},
       1,
       "holds no element set of satellite 33591"},
      {{good, Path("nodir/P.RSA")}, 1, "cannot write"},
      {{good, Path("OLD.RSA"), "--frobnicate"}, 2, "unknown option '--frobnicate'"},
      {{good}, 2, "needs the picture and the output file"},
      {{good, Path("OLD.RSA"), Path("X.RSA")}, 2, "is one too many"},
      {{good, Path("OLD.RSA"), "--start", "2022-02-04T13:27:00", "--sat"},
       2,
       "--sat needs a value"},
      {{good, Path("OLD.RSA"), "--start", "2022-02-04T13:27:00"}, 2, "--sat NUMBER is needed"},
      {{good, Path("OLD.RSA"), "--sat", "33591"}, 2, "--start YYYY-MM-DDTHH:MM:SS is needed"},
  };
  for (const Case& k : cases) {
    std::ofstream(Path("OLD.RSA"), std::ios::binary) << "old contents";
    std::vector<std::string> args = k.args;
    bool own = false;
    for (const std::string& a : args) own = own || a == "--sat" || a == "--start";
    if (!own) args.insert(args.end(), sat_start.begin(), sat_start.end());
    const Outcome r = Convert(args);
    const std::string what = args.size() > 1 ? args[0] + " " + args[1] : args[0];
    EXPECT_EQ(r.code, k.code) << what << ": " << r.err;
    EXPECT_NE(r.err.find(k.says), std::string::npos) << what << ": " << r.err;
    EXPECT_EQ(r.err.rfind("aptimport: ", 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(OtherFiles(kept), std::vector<std::string>{}) << what;
    const std::vector<uint8_t> old = Bytes(Path("OLD.RSA"));
    EXPECT_EQ(std::string(old.begin(), old.end()), "old contents") << what;
  }
  // An RGB picture with equal channels is grey and converts.
  EXPECT_EQ(
      Convert({Path("ok_rgb.png"), Path("OK.RSA"), "--sat", "1", "--start", "2022-02-04T13:27:00"})
          .code,
      0);
}

TEST_F(AptImport, HelpVersionAndTheLineSayingWhatWasWritten) {
  const Outcome help = Convert({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out.rfind("Usage: aptimport IMAGE.png OUT.RSA|OUT.RSB", 0), 0u) << help.out;
  const Outcome version = Convert({"x.png", "--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out.rfind("aptimport ", 0), 0u);

  testing::WriteFramePng(Path("pass.png"), BlobFrame());
  const Outcome r = Convert({Path("pass.png"), Path("P.RSB"), "--sat", "33591", "--start",
                             "2022-02-04T13:27:00.5", "--direction", "D"});
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "aptimport: wrote " + Path("P.RSB") +
                       " (1440 lines, channel B, satellite 33591, 2022-02-04 13:27:00.5 UT, "
                       "descending pass)\n");
  EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace aptimport
