// The viewer as a user runs it, on the demo data: the picture, the overlays, the export, the
// header rewrites and the commands with a cursor.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "apttess3/constants.hpp"
#include "apttess3/grey_map.hpp"
#include "apttess3/tests/scenario_support.hpp"

namespace apttess3::testing {
namespace {

constexpr const char* kLeaveViewer = "<Esc>\n<Esc>\n";  // back to the file list, then quit

std::vector<uint8_t> ImageLine(const std::vector<uint8_t>& image, int line) {
  return {image.begin() + line * 800, image.begin() + (line + 1) * 800};
}

TEST_F(ViewerScenario, PictureIsTheFileAsStored) {
  const RunResult r = Run(std::string(kOpenDemo) + kLeaveViewer);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.Row(24).substr(0, 21), "<Processing complete>");
  const std::vector<uint8_t> image = ReadBytes("DEMO.RSA");
  ASSERT_EQ(r.frame.width, kWidth);
  for (int y : {0, 100, 479}) {
    const std::vector<uint8_t> line = ImageLine(image, kDemoYOffset + y);
    for (int x = 0; x < kWidth; ++x) {
      ASSERT_EQ(r.frame.pixels[static_cast<size_t>(y) * kWidth + x], line[x]) << x << " " << y;
    }
  }
  EXPECT_EQ(r.Tones(1000), 3);  // the drawing's acknowledgement
  // The grey palette is the identity in 64 shades; the saved palette went back at the end.
  EXPECT_EQ(r.frame.palette, platform::DefaultPalette());
}

TEST_F(ViewerScenario, GridMapCaptionAndExport) {
  if (!HaveMaps()) GTEST_SKIP() << "no map files in demo/apttess3";
  const std::vector<uint8_t> header_before = ReadBytes("DEMO.RSA");
  const RunResult r = Run(std::string(kOpenDemo) + "M G T S\n" + kLeaveViewer);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.Bells(), 0);
  EXPECT_EQ(r.Tones(1000), 3 * 5);  // draw, map, grid, caption, export

  // The batch line: stem = date key 22035, N and 9 of "NOAA 19", letter A.
  const std::vector<uint8_t> bat = ReadBytes("22035N9A.BAT");
  EXPECT_EQ(std::string(bat.begin(), bat.end()), "rawtogif 22035N9A 640 480 \r\n");
  const std::vector<uint8_t> raw = ReadBytes("22035N9A.RAW");
  ASSERT_EQ(raw.size(), static_cast<size_t>(kWidth * kHeight));
  // With the identity grey map the raw file is the screen.
  EXPECT_TRUE(std::equal(raw.begin(), raw.end(), r.frame.pixels.begin()));

  auto at = [&](int x, int y) { return raw[static_cast<size_t>(y) * kWidth + x]; };
  // Scan markers in grey 200 at APT pixels 0 and 455: columns 3 and 353; dashes of six pixels
  // every ten rows (the caption covers rows 0-7 around column 353).
  for (int y = 10; y < 470; y += 10) {
    for (int dy = 0; dy <= 5; ++dy) {
      EXPECT_EQ(at(3, y + dy), 200) << y + dy;
      EXPECT_EQ(at(353, y + dy), 200) << y + dy;
    }
  }
  // Caption: 29 blocks of 8 pixels ("NOAA 19" + 22) centred: x = (639 - 232) / 2 = 203.
  for (int x = 203; x < 203 + 232; ++x) {
    for (int y = 0; y < 8; ++y) EXPECT_TRUE(at(x, y) == 0 || at(x, y) == 255) << x << " " << y;
  }
  EXPECT_NE(at(202, 4), 0);
  // The header was not touched (the pass time was not edited).
  EXPECT_EQ(ReadBytes("DEMO.RSA"), header_before);
}

// The coastline, drawn through the inverse mapping, runs along the land/sea edge that the
// forward mapping put into the picture.
TEST_F(ViewerScenario, CoastlineFollowsTheShoreInThePicture) {
  if (!HaveMaps()) GTEST_SKIP() << "no map files in demo/apttess3";
  for (const char* name : {"ISLAND.WDB", "LAKE.WDB", "RIVER.WDB", "STATES.WDB", "COUNTRY.PNT"}) {
    fs::remove(name);
  }
  const RunResult r = Run(std::string(kOpenDemo) + "M\n" + kLeaveViewer);
  const std::vector<uint8_t> image = ReadBytes("DEMO.RSA");
  auto sample = [&](int x, int y) {
    return image[static_cast<size_t>(y + kDemoYOffset) * 800 + x];
  };
  int drawn = 0, on_shore = 0;
  for (int y = 2; y < kHeight - 2; ++y) {
    for (int x = 2; x < kWidth - 2; ++x) {
      if (r.frame.pixels[static_cast<size_t>(y) * kWidth + x] != 255 || sample(x, y) == 255)
        continue;
      ++drawn;
      int lo = 255, hi = 0;
      for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
          lo = std::min<int>(lo, sample(x + dx, y + dy));
          hi = std::max<int>(hi, sample(x + dx, y + dy));
        }
      }
      on_shore += lo < 70 && hi > 90;  // sea is 38-48 grey, land 105 and brighter
    }
  }
  EXPECT_GT(drawn, 300);
  EXPECT_GT(on_shore, drawn * 8 / 10) << on_shore << " of " << drawn;
}

TEST_F(ViewerScenario, ContrastIsExportedAsSeen) {
  const RunResult r = Run(std::string(kOpenDemo) + "P T <Esc> S\n" + kLeaveViewer);
  const std::vector<uint8_t> raw = ReadBytes("22035N9A.RAW");
  ASSERT_EQ(raw.size(), static_cast<size_t>(kWidth * kHeight));
  const std::vector<uint8_t> image = ReadBytes("DEMO.RSA");
  // Logarithmic defaults: 0 up to 32, then 255 log10(1 + 9 (e - 32) / 223), rounded.
  auto stretched = [](int e) {
    if (e <= 32) return 0;
    return static_cast<int>(std::lround(255 * std::log10(1 + 9.0 * (e - 32) / 223)));
  };
  for (int y : {5, 240, 470}) {
    for (int x = 0; x < kWidth; x += 7) {
      const int e = image[static_cast<size_t>(y + kDemoYOffset) * 800 + x];
      ASSERT_EQ(raw[static_cast<size_t>(y) * kWidth + x], stretched(e)) << x << " " << y;
    }
  }
  EXPECT_EQ(r.Tones(1000), 3 * 3);  // draw, contrast keys, export
}

TEST_F(ViewerScenario, ExportLettersSkipExistingPicturesAndAdvance) {
  WriteText("22035N9A.GIF", "GIF89a");
  Run(std::string(kOpenDemo) + "S S\n" + kLeaveViewer);
  EXPECT_FALSE(fs::exists("22035N9A.RAW"));
  EXPECT_TRUE(fs::exists("22035N9B.RAW"));
  EXPECT_TRUE(fs::exists("22035N9C.RAW"));
  const std::vector<uint8_t> bat = ReadBytes("22035N9C.BAT");
  EXPECT_EQ(std::string(bat.begin(), bat.end()), "rawtogif 22035N9C 640 480 \r\n");
}

// A later viewing of the same file starts again at letter A, but passes over the raw picture and
// batch file of an export whose GIF has not been made yet: the first export stays as it was.
TEST_F(ViewerScenario, ExportOfAnEarlierViewingIsKept) {
  const std::string view_again =
      "<Enter>\n<Enter> <Enter> <Enter> <Enter> <Enter>\n<Enter>\n";  // DEMO.RSA again
  Run(std::string(kOpenDemo) + "P T <Esc> S\n<Esc>\n" + view_again + "S\n" + kLeaveViewer);
  const std::vector<uint8_t> first = ReadBytes("22035N9A.RAW"), second = ReadBytes("22035N9B.RAW");
  ASSERT_EQ(first.size(), static_cast<size_t>(kWidth * kHeight));
  ASSERT_EQ(second.size(), first.size());
  // The first export has the logarithmic stretch (sample 32 and below black), the second not.
  const std::vector<uint8_t> image = ReadBytes("DEMO.RSA");
  int differ = 0;
  for (int y = 0; y < kHeight; y += 5) {
    for (int x = 0; x < kWidth; x += 5) {
      const size_t i = static_cast<size_t>(y) * kWidth + x;
      EXPECT_EQ(second[i], image[static_cast<size_t>(y + kDemoYOffset) * 800 + x]);
      differ += first[i] != second[i];
    }
  }
  EXPECT_GT(differ, 1000);
  const std::vector<uint8_t> bat = ReadBytes("22035N9A.BAT");
  EXPECT_EQ(std::string(bat.begin(), bat.end()), "rawtogif 22035N9A 640 480 \r\n");
}

TEST_F(ViewerScenario, ExportSizeAndBatchLineOfEveryMode) {
  struct Mode {
    int downs, width, height;
  };
  // The mode menu opens on mode 2 (APTTESS3.CFG); Up twice reaches mode 0.
  for (const Mode m : {Mode{0, 320, 200}, Mode{1, 640, 400}, Mode{2, 640, 480}, Mode{3, 800, 600},
                       Mode{4, 1024, 768}}) {
    std::string keys = "<Enter>\n<Enter>\n<Up> <Up>";
    for (int i = 0; i < m.downs; ++i) keys += " <Down>";
    keys += " <Enter> <Enter> <Enter> <Enter> <Enter>\n<Enter>\nS\n";
    keys += kLeaveViewer;
    Run(keys);
    const std::string stem = "22035N9A";
    EXPECT_EQ(fs::file_size(stem + ".RAW"), static_cast<uintmax_t>(m.width * m.height));
    const std::vector<uint8_t> bat = ReadBytes(stem + ".BAT");
    EXPECT_EQ(std::string(bat.begin(), bat.end()), "rawtogif " + stem + " " +
                                                       std::to_string(m.width) + " " +
                                                       std::to_string(m.height) + " \r\n");
    fs::remove(stem + ".RAW");
    fs::remove(stem + ".BAT");
  }
}

TEST_F(ViewerScenario, WidestModeAscendingSitsAgainstTheRightEdgeMirrored) {
  // DEMO.RSB names no pass: choose NOAA 19 from the list and answer Yes, ascending.
  const std::string keys =
      "<Enter>\n<Right> <Enter>\n<Down> <Down> <Enter> <Enter> <Enter> <Enter> <Enter>\n"
      "<Down> <Enter>\n<Enter>\nY\n" +
      std::string(kLeaveViewer);
  const RunResult r = Run(keys);
  ASSERT_EQ(r.frame.width, 1024);
  const std::vector<uint8_t> image = ReadBytes("DEMO.RSB");
  // y offset 480 stays (1440 - 768 - 1 = 671 is the largest); row 767 shows line 480.
  for (int row : {0, 300, 767}) {
    const int line = kDemoYOffset + (767 - row);
    for (int x = 0; x < 224; ++x) ASSERT_EQ(r.frame.pixels[static_cast<size_t>(row) * 1024 + x], 0);
    for (int i = 0; i < 800; ++i) {
      ASSERT_EQ(r.frame.pixels[static_cast<size_t>(row) * 1024 + 224 + i],
                image[static_cast<size_t>(line) * 800 + 799 - i])
          << row << " " << i;
    }
  }
}

// Delta y is the step between the file lines of consecutive screen rows; rows whose line lies
// beyond the end of the file stay black.
TEST_F(ViewerScenario, DeltaYStepsThroughTheFileInBothOrientations) {
  struct Case {
    const char* keys;  // from the title to the picture
    bool ascending;
    int delta_y_lines;
  };
  const Case cases[] = {
      // DEMO.RSA, descending; y offset 0, delta y 4: line 4r on row r, lines end at row 360.
      {"<Enter>\n<Enter>\n<Enter> <Enter> 0 <Enter> <Enter> 4 <Enter>\n<Enter>\n", false, 4},
      // DEMO.RSB: NOAA 19, ascending; line 3r on row 479 - r.
      {"<Enter>\n<Right> <Enter>\n<Enter> <Enter> 0 <Enter> <Enter> 3 <Enter>\n<Down> <Enter>\n"
       "<Enter>\nY\n",
       true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta_y_lines);
    const RunResult r = Run(std::string(c.keys) + kLeaveViewer);
    const std::vector<uint8_t> image = ReadBytes(c.ascending ? "DEMO.RSB" : "DEMO.RSA");
    for (int i = 0; i < kHeight; i += 7) {
      const int row = c.ascending ? kHeight - 1 - i : i, line = c.delta_y_lines * i;
      for (int x = 0; x < kWidth; x += 31) {
        const uint8_t shown = r.frame.pixels[static_cast<size_t>(row) * kWidth + x];
        if (line >= kNominalLines) {
          ASSERT_EQ(shown, 0) << "row " << row;
        } else {
          const int column = c.ascending ? kWidth - 1 - x : x;
          ASSERT_EQ(shown, image[static_cast<size_t>(line) * 800 + column]) << "row " << row;
        }
      }
    }
  }
}

TEST_F(ViewerScenario, EditedPassTimeRewritesExactlyTheDateAndTimeBytes) {
  const std::vector<uint8_t> before = ReadBytes("DEMO.RSA");
  // Day up (4 -> 5), then to the minute field and down (27 -> 26).
  const std::string keys =
      "<Enter>\n<Enter>\n<Enter> <Enter> <Enter> <Enter> <Enter>\n"
      "<Up> <Right> <Right> <Right> <Right> <Down> <Enter>\n" +
      std::string(kLeaveViewer);
  const RunResult r = Run(keys);
  EXPECT_EQ(r.exit_code, 0);
  std::vector<uint8_t> expected = before;
  expected[2] = 5;
  expected[6] = 26;
  const std::vector<uint8_t> after = ReadBytes("DEMO.RSA");
  ASSERT_EQ(after.size(), expected.size());
  EXPECT_TRUE(after == expected);
  EXPECT_EQ(after[3], 2);    // month
  EXPECT_EQ(after[4], 230);  // 2022 = 230 + 256 x 7
  EXPECT_EQ(after[5], 7);
  EXPECT_EQ(after[7], 13);  // hour
}

TEST_F(ViewerScenario, StoreWritesPassSatelliteAndNudgedCorrection) {
  // DEMO.RSB: NOAA 19 from the list, descending; N from the centre to 10 rows lower (10 lines
  // later in a descending pass) lowers the correction by 10 half-seconds; U stores it all.
  const std::string keys =
      "<Enter>\n<Right> <Enter>\n<Enter> <Enter> <Enter> <Enter> <Enter>\n<Down> <Enter>\n"
      "<Enter>\nN\nN <Enter> <Down> <Down> <Down> <Down> <Down> <Down> <Down> <Down> <Down> <Down> "
      "<Enter> U\n" +
      std::string(kLeaveViewer);
  const std::vector<uint8_t> before = ReadBytes("DEMO.RSB");
  const RunResult r = Run(keys);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.Bells(), 0);  // registered from the list's NOAA 19
  std::vector<uint8_t> expected = before;
  expected[9] = 'D';
  for (int i = 0; i < 5; ++i) expected[10 + i] = static_cast<uint8_t>("33591"[i]);
  expected[15] = static_cast<uint8_t>(-10);
  EXPECT_TRUE(ReadBytes("DEMO.RSB") == expected);
}

// 0 takes a nudged correction back to 0, for the registration and for the header.
TEST_F(ViewerScenario, ZeroClearsTheCorrection) {
  const std::vector<uint8_t> before = ReadBytes("DEMO.RSA");
  ASSERT_EQ(before[15], 0);
  // PgDn: the second point 10 rows (lines) lower in a descending pass.
  Run(std::string(kOpenDemo) + "N <Enter> <PgDn> <Enter> U\n" + kLeaveViewer);
  EXPECT_EQ(ReadBytes("DEMO.RSA")[15], static_cast<uint8_t>(-10));
  const RunResult r = Run(std::string(kOpenDemo) + "0 U\n" + kLeaveViewer);
  EXPECT_EQ(r.Tones(1000), 3 * 3);  // draw, 0, U
  EXPECT_TRUE(ReadBytes("DEMO.RSA") == before);
}

TEST_F(ViewerScenario, AlignPutsTheLineUnderTheCursorOnAWholeMinute) {
  // The cursor starts on the centre row (479 div 2 = 239: line 719); five rows lower is line 724,
  // so the seconds become (120 - 4) / 2 = 58.0.
  const std::string keys =
      std::string(kOpenDemo) + "A <Down> <Down> <Down> <Down> <Down> <Enter>\n" + kLeaveViewer;
  const std::vector<uint8_t> before = ReadBytes("DEMO.RSA");
  Run(keys);
  std::vector<uint8_t> expected = before;
  expected[8] = 116;
  EXPECT_TRUE(ReadBytes("DEMO.RSA") == expected);
}

TEST_F(ViewerScenario, ZoomWindowGivesThePictureBack) {
  const RunResult r =
      Run(std::string(kOpenDemo) + "S Z <Right> <PgDn> <Enter> <Esc> S\n" + kLeaveViewer);
  EXPECT_EQ(ReadBytes("22035N9A.RAW"), ReadBytes("22035N9B.RAW"));
  EXPECT_EQ(r.Tones(1000), 3 * 4);
}

TEST_F(ViewerScenario, ZoomMagnifiesThreeTimes) {
  // The cursor at the centre (319, 239) is not left of 639 div 2 nor above 479 div 2: the
  // window's centre is (60, 60) and the 117 x 117 magnification starts at (3, 3). The run ends
  // (its key script used up) while the window is shown.
  const RunResult r = Run(std::string(kOpenDemo) + "Z\n");
  EXPECT_EQ(r.exit_code, platform::kExitKeyScriptExhausted);
  const std::vector<uint8_t> image = ReadBytes("DEMO.RSA");
  auto at = [&](int x, int y) { return r.frame.pixels[static_cast<size_t>(y) * kWidth + x]; };
  // Each source pixel (319 + i, 239 + j), i, j in -19..19, is a 3 x 3 block.
  for (int j = -19; j <= 19; j += 6) {
    for (int i = -19; i <= 19; i += 5) {
      const int src = image[static_cast<size_t>(239 + j + kDemoYOffset) * 800 + 319 + i];
      for (int k = 0; k < 9; ++k) {
        const int x = 3 + (i + 19) * 3 + k % 3, y = 3 + (j + 19) * 3 + k / 3;
        ASSERT_EQ(at(x, y), src) << i << " " << j;
      }
    }
  }
  // Three frames of grey 200 around it: rows 0-2 from column 0 to 122.
  for (int x = 0; x <= 122; ++x) EXPECT_EQ(at(x, 1), 200);
}

TEST_F(ViewerScenario, LocateDrawsAMarkAndALabel) {
  Run(std::string(kOpenDemo) + "L <Enter> <Esc> S\n" + kLeaveViewer);
  const std::vector<uint8_t> raw = ReadBytes("22035N9A.RAW");
  auto at = [&](int x, int y) { return raw[static_cast<size_t>(y) * kWidth + x]; };
  ASSERT_EQ(raw.size(), static_cast<size_t>(kWidth * kHeight));
  // The plus sign at the centre (319, 239).
  for (int i = -2; i <= 2; ++i) {
    EXPECT_EQ(at(319 + i, 239), 200);
    EXPECT_EQ(at(319, 239 + i), 200);
  }
  // The label box: 10 blocks at (324, 244) and 9 pixels lower, black with white text (row 252
  // between the two rows of blocks is the picture's).
  int white = 0;
  for (int y = 244; y < 244 + 17; ++y) {
    if (y == 252) continue;
    for (int x = 324; x < 324 + 80; ++x) {
      ASSERT_TRUE(at(x, y) == 0 || at(x, y) == 255) << x << " " << y;
      white += at(x, y) == 255;
    }
  }
  EXPECT_GT(white, 40);
}

TEST_F(ViewerScenario, HomeAtTheFirstLineOnlyBeeps) {
  // y offset 0 typed in the dialog; Home then changes nothing.
  const std::string keys =
      "<Enter>\n<Enter>\n<Enter> <Enter> 0 <Enter> <Enter> <Enter>\n<Enter>\n<Home>\n" +
      std::string(kLeaveViewer);
  const RunResult r = Run(keys);
  EXPECT_EQ(r.Tones(1000), 6);  // the drawing and the beep; no second drawing
}

TEST_F(ViewerScenario, PanningDrawsTheNextHalfScreen) {
  const RunResult r = Run(std::string(kOpenDemo) + "<PgDn>\n" + kLeaveViewer);
  const std::vector<uint8_t> image = ReadBytes("DEMO.RSA");
  // Descending: PgDn moves 239 lines to later ones, 480 + 239 = 719.
  for (int x = 0; x < kWidth; x += 13) {
    EXPECT_EQ(r.frame.pixels[x], image[static_cast<size_t>(719) * 800 + x]);
  }
  EXPECT_EQ(r.Tones(1000), 6);
}

// Panning by half screens (239 rows, 319 columns on 640 x 480) up to the clamps: first lines up
// to 1440 - 479 - 1 = 960, first columns up to 799 - 639 = 160. Which key goes where depends on the
// pass: the picture of an ascending pass is turned, so PgUp and Ctrl-Left go to later lines and
// higher columns. A key that moves nothing only beeps.
TEST_F(ViewerScenario, PanningClampsAndTurnsWithThePass) {
  struct Case {
    const char* open;
    const char* pans;
    bool ascending;
    int x_offset_px, y_offset_lines;
  };
  const std::string open_rsb =
      "<Enter>\n<Right> <Enter>\n<Enter> <Enter> <Enter> <Enter> <Enter>\n<Down> <Enter>\n"
      "<Enter>\nY\n";
  const Case cases[] = {
      // 480 -> 719 -> 958 -> 960, then nothing; x 0 -> 160, then nothing.
      {kOpenDemo, "<PgDn> <PgDn> <PgDn> <PgDn> <Ctrl-Right> <Ctrl-Right>", false, 160, 960},
      // End asks for 1440 - 479 = 961, pulled back to 960; PgUp 960 -> 721; Ctrl-Left at 0 only
      // beeps.
      {kOpenDemo, "<End> <PgUp> <Ctrl-Left>", false, 0, 721},
      // Ascending: PgUp 480 -> 719, Ctrl-Left 0 -> 160, PgDn 719 -> 480 -> 241 -> 2.
      {open_rsb.c_str(), "<PgUp> <Ctrl-Left> <PgDn> <PgDn> <PgDn>", true, 160, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pans);
    const RunResult r = Run(std::string(c.open) + c.pans + "\n" + kLeaveViewer);
    const int keys = static_cast<int>(std::count(c.pans, c.pans + std::strlen(c.pans), '<'));
    EXPECT_EQ(r.Tones(1000), 3 * (1 + keys));  // each key beeps once, drawn or not
    const std::vector<uint8_t> image = ReadBytes(c.ascending ? "DEMO.RSB" : "DEMO.RSA");
    for (int row : {0, 200, 479}) {
      const int line = c.y_offset_lines + (c.ascending ? 479 - row : row);
      for (int x = 0; x < kWidth; x += 17) {
        const int column = c.x_offset_px + (c.ascending ? 639 - x : x);
        ASSERT_EQ(r.frame.pixels[static_cast<size_t>(row) * kWidth + x],
                  image[static_cast<size_t>(line) * 800 + column])
            << "row " << row << " x " << x;
      }
    }
  }
}

TEST_F(ViewerScenario, WithoutElementSetsTheOrbitCommandsSayWhy) {
  fs::remove("SAT33591.D22");
  const RunResult r = Run(std::string(kOpenDemo) + "G <Space> S\n" + kLeaveViewer);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.Bells(), 1);
  EXPECT_EQ(r.Tones(1000), 3 * 2);  // draw and export: no grid
  const std::vector<uint8_t> raw = ReadBytes("22035N9A.RAW");
  ASSERT_EQ(raw.size(), static_cast<size_t>(kWidth * kHeight));
  const std::vector<uint8_t> image = ReadBytes("DEMO.RSA");
  // The note was taken away again and no grid was drawn: the export is the picture.
  for (int y = 0; y < kHeight; y += 3) {
    for (int x = 0; x < kWidth; x += 3) {
      ASSERT_EQ(raw[static_cast<size_t>(y) * kWidth + x],
                image[static_cast<size_t>(y + kDemoYOffset) * 800 + x]);
    }
  }
}

TEST_F(ViewerScenario, EscapeStopsTheDrawing) {
  // Esc pressed while the 100th row is drawn: the rest of the screen stays black.
  const RunResult r = Run(std::string(kOpenDemo) + "<After:100> <Esc>\n" + kLeaveViewer);
  EXPECT_NE(r.frame.pixels[static_cast<size_t>(50) * kWidth + 100], 0);
  for (int x = 0; x < kWidth; ++x)
    EXPECT_EQ(r.frame.pixels[static_cast<size_t>(300) * kWidth + x], 0);
}

}  // namespace
}  // namespace apttess3::testing
