// What the viewer does with missing, damaged or unusual input: the messages, the exit codes, and
// never a crash or a hang.
#include <algorithm>

#include "apttess3/tests/scenario_support.hpp"

namespace apttess3::testing {
namespace {

constexpr const char* kLeave = "<Esc>\n<Esc>\n";

TEST_F(ViewerScenario, MissingConfiguration) {
  fs::remove("APTTESS3.CFG");
  const RunResult r = Run("<Enter>\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.Row(1).substr(40, 21), "APTTESS3.CFG missing!");
}

TEST_F(ViewerScenario, MissingSatelliteList) {
  fs::remove("SATLIST.DAT");
  const RunResult r = Run("<Enter>\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.Row(1).substr(40, 20), "SATLIST.DAT missing!");
}

TEST_F(ViewerScenario, ConfigurationNumberThatIsNoNumber) {
  WriteText("APTTESS3.CFG",
            "2\r\nzero\r\n0\r\n1\r\n1\r\nSATLIST.DAT\r\n\r\n\r\nDEMO.RSA\r\n\r\nN\r\n");
  const RunResult r = Run("<Enter>\n");
  EXPECT_EQ(r.exit_code, 106);
  EXPECT_NE(r.exit_message.find("APTTESS3.CFG"), std::string::npos);
}

TEST_F(ViewerScenario, ConfigurationLinesWithRemarksAndShortFile) {
  // Remarks after the values; the file ends after line 6 (the rest read as empty or 0).
  WriteText("APTTESS3.CFG", " 1   mode\r\n  0 x\r\n0\r\n1\r\n1\r\nSATLIST.DAT\r\n");
  const RunResult r = Run("<Enter>\n<Enter>\n<Enter>\n" + std::string(kLeave));
  EXPECT_EQ(r.Row(2).substr(27, 10), " 640 x 400");
  EXPECT_EQ(r.Attribute(28, 2), 0x70);  // mode 1 in reverse video
  EXPECT_EQ(r.Attribute(28, 1), 0x07);
  EXPECT_EQ(r.exit_code, platform::kExitKeyScriptExhausted);
}

TEST_F(ViewerScenario, NoImageFiles) {
  fs::remove("DEMO.RSA");
  fs::remove("DEMO.RSB");
  const RunResult r = Run("<Enter>\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.Row(1).substr(40, 20), "*.RS* files missing!");
}

TEST_F(ViewerScenario, NameNotEndingInAOrBEndsSilently) {
  fs::remove("DEMO.RSA");
  fs::remove("DEMO.RSB");
  WriteBytes("PASS.RSC", std::vector<uint8_t>(8000, 50));
  const RunResult r = Run("<Enter>\n<Enter>\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.Row(24).find("<Processing complete>"), std::string::npos);
}

TEST_F(ViewerScenario, TruncatedAndEmptyImageFilesAreRefused) {
  WriteBytes("EMPTY.RSA", {});
  WriteBytes("SHORT.RSA", std::vector<uint8_t>(100, 7));
  // The list: DEMO.RSA DEMO.RSB EMPTY.RSA SHORT.RSA; try the last two, then leave.
  const RunResult r = Run(
      "<Enter>\n<Right> <Right> <Enter> <Enter>\n<Right> <Right> <Right> <Enter> <Enter>\n<Esc>\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.Row(24).substr(0, 21), "<Processing complete>");
  EXPECT_EQ(ReadBytes("SHORT.RSA"), std::vector<uint8_t>(100, 7));
}

TEST_F(ViewerScenario, FileShorterThanTheScreenIsDrawnFromLineZero) {
  std::vector<uint8_t> image = ReadBytes("DEMO.RSA");
  image.resize(300 * 800);
  WriteBytes("DEMO.RSA", image);
  const RunResult r = Run(std::string(kOpenDemo) + kLeave);
  for (int x = 16; x < kWidth; x += 9) {
    EXPECT_EQ(r.frame.pixels[x], image[x]);  // row 0 is line 0
    EXPECT_EQ(r.frame.pixels[299 * kWidth + x], image[299 * 800 + x]);
    EXPECT_EQ(r.frame.pixels[static_cast<size_t>(300) * kWidth + x], 0);  // no line 300
  }
}

TEST_F(ViewerScenario, HeaderDateAndTimeOutOfRange) {
  std::vector<uint8_t> image = ReadBytes("DEMO.RSA");
  image[2] = 0;    // day
  image[3] = 13;   // month
  image[7] = 99;   // hour
  image[8] = 250;  // half-seconds
  WriteBytes("DEMO.RSA", image);
  const RunResult r = Run(std::string(kOpenDemo) + "T\n" + kLeave);
  EXPECT_EQ(r.exit_code, 0);
  // The file is left as it was: the pass time was not edited.
  EXPECT_EQ(ReadBytes("DEMO.RSA"), image);
}

TEST_F(ViewerScenario, HeaderOutOfRangeIsShownPulledIn) {
  std::vector<uint8_t> image = ReadBytes("DEMO.RSA");
  image[2] = 0;
  image[3] = 13;
  image[7] = 99;
  WriteBytes("DEMO.RSA", image);
  const RunResult r = Run("<Enter>\n<Enter>\n<Enter> <Enter> <Enter> <Enter> <Enter>\n");
  EXPECT_EQ(r.Row(11).substr(40, 34), "Pass time: 01 Dec 2022, 23:27:00.0");
  EXPECT_NE(r.Row(3).find("Header time out of range"), std::string::npos);
}

TEST_F(ViewerScenario, SatelliteListOfMoreThanTenLines) {
  std::string list;
  for (int i = 0; i < 12; ++i)
    list += "0000" + std::to_string(i % 10) + " SAT " + std::to_string(i) + "\r\n";
  WriteText("SATLIST.DAT", list);
  // DEMO.RSB asks for the satellite: ten entries on rows 11-20, nothing on row 21.
  const RunResult r = Run("<Enter>\n<Right> <Enter>\n<Enter> <Enter> <Enter> <Enter> <Enter>\n");
  EXPECT_EQ(r.exit_code, platform::kExitKeyScriptExhausted);
  EXPECT_EQ(r.Row(20).substr(18, 5), "SAT 9");
  EXPECT_EQ(r.Row(21).substr(18, 5), "     ");
}

TEST_F(ViewerScenario, SatelliteListNoteOnTheFileScreen) {
  std::string list;
  for (int i = 0; i < 11; ++i) list += "33591 NOAA 19\r\n";
  WriteText("SATLIST.DAT", list);
  const RunResult r = Run("<Enter>\n<Esc>\n");
  EXPECT_NE(r.Row(3).find("Satellite list: first 10 lines used"), std::string::npos);
}

TEST_F(ViewerScenario, EmptySatelliteListLeavesTheChoiceToTheHeader) {
  WriteText("SATLIST.DAT", "");
  // The empty list waits for its Enter, then the pass time for one.
  const RunResult r = Run(
      "<Enter>\n<Right> <Enter>\n<Enter> <Enter> <Enter> <Enter> <Enter>\n<Enter>\n<Enter>\nN\nG "
      "<Space> T\n" +
      std::string(kLeave));
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.Bells(), 1);  // no satellite, no orbit: G says why
}

TEST_F(ViewerScenario, GraphicsThatCannotStart) {
  const RunResult r = Run(std::string(kOpenDemo), /*graphics_available=*/false);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.exit_message, "Graphics error: no display");
  EXPECT_NE(r.screen.find("Graphics error: no display"), std::string::npos);
}

TEST_F(ViewerScenario, DamagedArchiveLeavesThePictureUnregistered) {
  WriteText("SAT33591.D22", "garbage\r\n1 33591\r\n2 33591\r\n");
  const RunResult r = Run(std::string(kOpenDemo) + "M <Space> L <Space> S\n" + kLeave);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.Bells(), 2);
  EXPECT_TRUE(fs::exists("22035N9A.RAW"));
}

}  // namespace
}  // namespace apttess3::testing
