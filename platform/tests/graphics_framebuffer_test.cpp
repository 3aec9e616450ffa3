// The drawing operations on the headless framebuffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/font8x8.hpp"
#include "platform/framebuffer.hpp"

namespace platform {
namespace {

// The result is a copy, so later drawing cannot change a picture saved for comparison. The buffer
// is read as width() * height() bytes, one per pixel, with no gap between rows.
std::vector<uint8_t> Pixels(const Framebuffer& fb) {
  return std::vector<uint8_t>(fb.pixels(), fb.pixels() + fb.width() * fb.height());
}

// Every pixel of colour `colour`, as (x, y) pairs in row order.
std::vector<std::pair<int, int>> PixelsOf(const Framebuffer& fb, uint8_t colour) {
  std::vector<std::pair<int, int>> out;
  // MaxX() and MaxY() are the last valid coordinates, not the size, so both loops include them.
  for (int y = 0; y <= fb.MaxY(); ++y) {
    for (int x = 0; x <= fb.MaxX(); ++x) {
      if (fb.GetPixel(x, y) == colour) out.emplace_back(x, y);
    }
  }
  return out;
}

// A picture with every colour index, so exclusive-or and copy mistakes show.
void FillPattern(Framebuffer& fb) {
  for (int y = 0; y <= fb.MaxY(); ++y) {
    // The cast keeps the low eight bits: at (100, 50), 700 + 650 = 1350 is stored as 70. As 7 is
    // odd, 256 neighbouring pixels of a row hold each index once.
    for (int x = 0; x <= fb.MaxX(); ++x) fb.PutPixel(x, y, static_cast<uint8_t>(x * 7 + y * 13));
  }
}

TEST(GraphicsModes, OpenSetsTheSizeAndClearsTheScreen) {
  const int expected[5][2] = {{320, 200}, {640, 400}, {640, 480}, {800, 600}, {1024, 768}};
  // One object goes through all five modes, so Close must leave it fit for another Open, and Open
  // must set colour and write mode afresh.
  Framebuffer fb;
  for (int mode = 0; mode < 5; ++mode) {
    ASSERT_EQ(fb.Open(mode), kGraphicsOk);
    EXPECT_TRUE(fb.is_open());
    EXPECT_EQ(fb.MaxX(), expected[mode][0] - 1);
    EXPECT_EQ(fb.MaxY(), expected[mode][1] - 1);
    // The count of colour 0 pixels equals the whole area only if no other colour is left anywhere.
    EXPECT_EQ(PixelsOf(fb, 0).size(), static_cast<size_t>(expected[mode][0] * expected[mode][1]));
    EXPECT_EQ(fb.GetColor(), 255);
    EXPECT_EQ(fb.GetWriteMode(), WriteMode::kCopy);
    fb.Close();
    EXPECT_FALSE(fb.is_open());
  }
}

TEST(GraphicsModes, SetModeSwitchesAnOpenScreen) {
  Framebuffer fb;
  ASSERT_EQ(fb.Open(0), kGraphicsOk);
  fb.PutPixel(1, 1, 9);
  fb.SetMode(3);
  EXPECT_EQ(fb.mode(), 3);
  EXPECT_EQ(fb.MaxX(), 799);
  EXPECT_EQ(fb.MaxY(), 599);
  // The pixel drawn in mode 0 must not survive the switch, although the screen was never closed in
  // between.
  EXPECT_EQ(fb.GetPixel(1, 1), 0);
  fb.SetMode(7);  // ignored
  EXPECT_EQ(fb.mode(), 3);
}

TEST(GraphicsModes, StartFailuresGiveACodeAndAMessage) {
  Framebuffer fb;
  EXPECT_EQ(fb.Open(5), kGraphicsInvalidMode);
  EXPECT_EQ(fb.Open(-1), kGraphicsInvalidMode);
  EXPECT_FALSE(fb.is_open());
  EXPECT_NE(fb.ErrorMessage(kGraphicsInvalidMode).find("mode"), std::string::npos);

  // From here even a valid mode number fails to open, and the text given is what ErrorMessage
  // returns for the not-detected code.
  fb.SetUnavailable("no display here");
  EXPECT_EQ(fb.Open(0), kGraphicsNotDetected);
  EXPECT_FALSE(fb.is_open());
  EXPECT_EQ(fb.ErrorMessage(kGraphicsNotDetected), "no display here");
}

TEST(GraphicsPixels, PutAndGetClipAtTheEdges) {
  Framebuffer fb;
  fb.Open(0);
  fb.PutPixel(0, 0, 1);
  fb.PutPixel(319, 199, 2);
  // Each coordinate needs its own check. As a flat offset, (320, 0) would be pixel (0, 1) and (-1,
  // 5) would be pixel (319, 4), both inside the buffer.
  fb.PutPixel(320, 0, 3);
  fb.PutPixel(-1, 5, 3);
  fb.PutPixel(5, 200, 3);
  EXPECT_EQ(fb.GetPixel(0, 0), 1);
  EXPECT_EQ(fb.GetPixel(319, 199), 2);
  // The whole screen is searched, because a badly clipped pixel would turn up somewhere other than
  // where it was asked for.
  EXPECT_TRUE(PixelsOf(fb, 3).empty());
  EXPECT_EQ(fb.GetPixel(-1, 0), 0);
  EXPECT_EQ(fb.GetPixel(0, 200), 0);
  // Pixels are copied whatever the write mode.
  fb.SetWriteMode(WriteMode::kXor);
  // Exclusive-or would leave 1 ^ 6 = 7 here, so reading back 6 shows a plain copy.
  fb.PutPixel(0, 0, 6);
  EXPECT_EQ(fb.GetPixel(0, 0), 6);
}

// The two slope-1/2 cases run in opposite directions but share one pixel list, so the result may
// not depend on which end comes first. In the steep case the halves are rounded on the distance
// from the top end: at y = 1 that distance is 0.5, taken as 1, which gives x = 2 - 1 = 1.
TEST(GraphicsLines, PixelsOfShortLinesAsWorkedByHand) {
  struct Case {
    int x1, y1, x2, y2;
    std::vector<std::pair<int, int>> pixels;  // in row order
  };
  // Slope 1/2: y = x / 2 rounded, halves up.
  const Case cases[] = {
      {2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
      {4, 1, 4, 4, {{4, 1}, {4, 2}, {4, 3}, {4, 4}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {4, 2, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {0, 4, 2, 0, {{2, 0}, {1, 1}, {1, 2}, {0, 3}, {0, 4}}},
      {7, 7, 7, 7, {{7, 7}}},
  };
  for (const Case& c : cases) {
    Framebuffer fb;
    fb.Open(0);
    fb.SetColor(5);
    fb.Line(c.x1, c.y1, c.x2, c.y2);
    std::vector<std::pair<int, int>> want = c.pixels;
    // PixelsOf yields pixels by y and then by x. Sorting the same way keeps the comparison
    // independent of the order in which the table lists them.
    std::sort(want.begin(), want.end(), [](auto a, auto b) {
      return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    EXPECT_EQ(PixelsOf(fb, 5), want) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
}

TEST(GraphicsLines, ExclusiveOrTwiceLeavesTheScreenAsBefore) {
  Framebuffer fb;
  fb.Open(0);
  FillPattern(fb);
  const std::vector<uint8_t> before = Pixels(fb);
  fb.SetWriteMode(WriteMode::kXor);
  fb.SetColor(0xA5);
  // The list mixes lines on the screen, lines that cross it from outside and a single point. The
  // ends at -2000000000 and 2000000000 lie 4000000000 apart, more than a 32-bit int can hold, so
  // the line arithmetic has to be wider than its arguments.
  const int lines[][4] = {{0, 0, 319, 199},
                          {319, 0, 0, 199},
                          {10, 50, 300, 51},
                          {-50, -20, 400, 300},
                          {160, -100000, 161, 100000},
                          {-2000000000, 100, 2000000000, 101},
                          {5, 5, 5, 5}};
  for (const auto& l : lines) fb.Line(l[0], l[1], l[2], l[3]);
  // Without this check, a Line that drew nothing at all would also pass the comparison after the
  // second round.
  EXPECT_NE(Pixels(fb), before);
  // The second time with the ends swapped: the same pixels whichever end comes first.
  for (const auto& l : lines) fb.Line(l[2], l[3], l[0], l[1]);
  EXPECT_EQ(Pixels(fb), before);

  // The moving cross of the video test: drawn and drawn again at each step.
  for (int k = 1; k <= 15; ++k) {
    // Centres run from 20 to 300 and the arms reach 5 pixels, so every cross is wholly on screen
    // and none touches its neighbour. The centre pixel (c, 55) belongs to both strokes: it is
    // flipped twice in a pass and four times in all, which restores it like the rest.
    const int c = 20 * k;
    for (int pass = 0; pass < 2; ++pass) {
      fb.Line(c, 50, c, 60);
      fb.Line(c - 5, 55, c + 5, 55);
    }
  }
  EXPECT_EQ(Pixels(fb), before);
}

TEST(GraphicsLines, FarAwayEndPointsDrawTheVisiblePart) {
  Framebuffer fb;
  fb.Open(0);
  fb.SetColor(4);
  fb.Line(-2000000000, 10, 2000000000, 10);
  for (int x = 0; x < 320; ++x) ASSERT_EQ(fb.GetPixel(x, 10), 4) << x;
  // The loop proves that row 10 is filled; the total proves that nothing was drawn outside it.
  EXPECT_EQ(PixelsOf(fb, 4).size(), 320u);
  // A steep line through (100, 0) and (101, 199)-ish, given by far-away ends: x = 100 + y / 2000
  // rounded, so x is 100 all the way down the screen.
  fb.ClearDevice();
  // The colour is not set again, so this also relies on ClearDevice leaving the drawing colour at
  // 4.
  fb.Line(100, 0, 1100, 2000000);
  // One pixel for each of the 200 rows: at y = 199 the offset is only 199 / 2000, about 0.1, which
  // rounds to 0.
  EXPECT_EQ(PixelsOf(fb, 4).size(), 200u);
  for (int y = 0; y < 200; ++y) EXPECT_EQ(fb.GetPixel(100, y), 4) << y;
}

TEST(GraphicsLines, LineToDrawsFromTheCurrentPositionAndMovesIt) {
  Framebuffer fb;
  fb.Open(0);
  fb.SetColor(2);
  fb.MoveTo(10, 10);
  fb.LineTo(20, 10);
  // This line starts where the previous one ended, so (20, 10) is written twice. It adds only rows
  // 11 to 15, hence the 5 in the count below.
  fb.LineTo(20, 15);
  EXPECT_EQ(fb.GetX(), 20);
  EXPECT_EQ(fb.GetY(), 15);
  EXPECT_EQ(PixelsOf(fb, 2).size(), 11u + 5u);  // the corner once
  EXPECT_EQ(fb.GetPixel(10, 10), 2);
  EXPECT_EQ(fb.GetPixel(20, 15), 2);
}

TEST(GraphicsLines, StylesAndThickness) {
  Framebuffer fb;
  fb.Open(0);
  fb.SetColor(3);
  fb.SetLineStyle(LineStyle::kUser, 0xF0F0, kNormalWidth);
  fb.Line(0, 0, 15, 0);
  // The pattern is expected from its high end, four pixels on and four off. The off pixels are
  // left alone and stay 0.
  for (int x = 0; x < 16; ++x) EXPECT_EQ(fb.GetPixel(x, 0), x % 8 < 4 ? 3 : 0) << x;
  // The pattern argument counts only for the user style: it is 0 here, yet the dots still appear,
  // two on and two off.
  fb.SetLineStyle(LineStyle::kDotted, 0, kNormalWidth);  // 0xCCCC
  fb.Line(0, 2, 7, 2);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(fb.GetPixel(x, 2), x % 4 < 2 ? 3 : 0) << x;
  fb.SetLineStyle(LineStyle::kSolid, 0, kThickWidth);
  fb.Line(10, 20, 30, 20);  // rows 19 to 21
  fb.Line(50, 30, 50, 40);  // columns 49 to 51
  // The patterned lines give 8 and 4 pixels. The thick ones give 21 x 3 and 11 x 3, so thickness
  // widens a line without lengthening it; the sum is 108.
  EXPECT_EQ(PixelsOf(fb, 3).size(), 8u + 4u + 21u * 3 + 11u * 3);
  EXPECT_EQ(fb.GetPixel(30, 21), 3);
  EXPECT_EQ(fb.GetPixel(51, 40), 3);
}

TEST(GraphicsRectangles, OutlineOnly) {
  Framebuffer fb;
  fb.Open(0);
  fb.SetColor(255);
  fb.Rectangle(263, 32, 5, 20);  // corners in any order
  // 259 x 13 pixels: two rows of 259 and two columns of 11 between them.
  EXPECT_EQ(PixelsOf(fb, 255).size(), 2u * 259 + 2u * 11);
  for (int x = 5; x <= 263; ++x) {
    EXPECT_EQ(fb.GetPixel(x, 20), 255);
    EXPECT_EQ(fb.GetPixel(x, 32), 255);
  }
  for (int y = 20; y <= 32; ++y) {
    EXPECT_EQ(fb.GetPixel(5, y), 255);
    EXPECT_EQ(fb.GetPixel(263, y), 255);
  }
  // One pixel inside the outline, then one just beyond each of two opposite corners.
  EXPECT_EQ(fb.GetPixel(6, 21), 0);
  EXPECT_EQ(fb.GetPixel(4, 20), 0);
  EXPECT_EQ(fb.GetPixel(264, 32), 0);
}

TEST(GraphicsRectangles, WholeScreenFrameAndExclusiveOr) {
  Framebuffer fb;
  fb.Open(1);
  // No colour has been set, so this draws in 255, the colour that Open selects. The side columns
  // add 398 pixels each because the top and bottom rows already hold the corners.
  fb.Rectangle(0, 0, fb.MaxX(), fb.MaxY());
  EXPECT_EQ(PixelsOf(fb, 255).size(), 2u * 640 + 2u * 398);
  // In exclusive-or mode each outline pixel is written once: the corners are set, not cleared.
  fb.SetWriteMode(WriteMode::kXor);
  fb.SetColor(0x0F);
  fb.Rectangle(10, 10, 20, 20);
  EXPECT_EQ(fb.GetPixel(10, 10), 0x0F);
  EXPECT_EQ(fb.GetPixel(20, 20), 0x0F);
  // Drawing it again takes the outline away, which also leaves no 0x0F pixels behind to disturb
  // the count of 11 below.
  fb.Rectangle(10, 10, 20, 20);
  EXPECT_EQ(fb.GetPixel(10, 10), 0);
  // A rectangle of one row is a line, each pixel once.
  fb.Rectangle(30, 5, 40, 5);
  EXPECT_EQ(PixelsOf(fb, 0x0F).size(), 11u);
}

TEST(GraphicsText, GlyphPixelsInTheCurrentColour) {
  Framebuffer fb;
  fb.Open(0);
  // A background other than 0 shows whether text paints its whole cell: the unset pixels of a
  // glyph must still be 9 afterwards.
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) fb.PutPixel(x, y, 9);
  }
  fb.SetColor(14);
  // The first glyph covers x = 10 to 17 and the second 18 to 25. Where char is signed, \xDB is
  // negative, so the font lookup must treat it as an unsigned byte.
  fb.OutTextXY(10, 20, "A\xDB");
  // "A" of the console font; code 219 is the full block.
  const char* a[8] = {"..###...", ".##.##..", "##...##.", "#######.",
                      "##...##.", "##...##.", "##...##.", "........"};
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      EXPECT_EQ(fb.GetPixel(10 + col, 20 + row), a[row][col] == '#' ? 14 : 9)
          << "A at " << col << "," << row;
      EXPECT_EQ(fb.GetPixel(18 + col, 20 + row), 14) << "block at " << col << "," << row;
    }
  }
  EXPECT_EQ(fb.GetPixel(26, 20), 9);
  EXPECT_EQ(Graphics::TextWidth("Screen now in 320 x 200 mode"), 8 * 28);
}

TEST(GraphicsText, ClippedAtTheEdgesAndOutTextMoves) {
  Framebuffer fb;
  fb.Open(0);
  fb.SetColor(1);
  fb.OutTextXY(316, 196, "\xDB\xDB");  // only the top-left 4 x 4 of the first block is on screen
  EXPECT_EQ(PixelsOf(fb, 1).size(), 16u);
  fb.OutTextXY(-4, -4, "\xDB");
  // This block starts off screen at the top left and adds its bottom-right 4 x 4 pixels, another
  // 16.
  EXPECT_EQ(PixelsOf(fb, 1).size(), 32u);
  fb.MoveTo(100, 100);
  fb.OutText("ab");
  // Two characters of 8 pixels move x from 100 to 116; y stays on the same line.
  EXPECT_EQ(fb.GetX(), 116);
  EXPECT_EQ(fb.GetY(), 100);
}

// Characters of a string are drawn eight pixels apart with no gap, so a frame looks unbroken only
// if the strokes reach the edge of the cell.
TEST(GraphicsFont, BoxDrawingCharactersJoin) {
  // Double lines: columns 2-3 and 5-6, rows 2 and 4; the corner of a double frame closes.
  const Glyph8x8& top_left = kFont8x8[0xC9];  // ╔
  const uint8_t want[8] = {0x00, 0x00, 0x3F, 0x30, 0x37, 0x36, 0x36, 0x36};
  for (int row = 0; row < 8; ++row) EXPECT_EQ(top_left[row], want[row]) << row;
  // Blank codes.
  for (int code : {0, 32, 255}) {
    for (uint8_t bits : kFont8x8[code]) EXPECT_EQ(bits, 0) << code;
  }
}

TEST(GraphicsImages, GetAndPutRoundTrip) {
  Framebuffer fb;
  fb.Open(2);
  FillPattern(fb);
  // Both corners belong to the image: 163 - 100 + 1 = 64 columns and 89 - 50 + 1 = 40 rows.
  const Graphics::Image saved = fb.GetImage(100, 50, 163, 89);
  EXPECT_EQ(saved.width, 64);
  EXPECT_EQ(saved.height, 40);
  // The size is four bytes more than the 2560 pixels, so a buffer sized by width times height
  // alone would be too small.
  EXPECT_EQ(Graphics::ImageSize(100, 50, 163, 89), 4u + 64 * 40);
  const std::vector<uint8_t> before = Pixels(fb);
  fb.SetColor(1);
  // The saved area is painted over first, so only PutImage can bring the picture back.
  for (int y = 50; y < 90; ++y) fb.Line(100, y, 163, y);
  fb.PutImage(100, 50, saved);
  EXPECT_EQ(Pixels(fb), before);

  fb.ClearDevice();
  // The image is put at another place, since it is not tied to where it was taken. The expected
  // values still come from the source coordinates (100 + x, 50 + y).
  fb.PutImage(10, 20, saved);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 64; ++x) {
      ASSERT_EQ(fb.GetPixel(10 + x, 20 + y), static_cast<uint8_t>((100 + x) * 7 + (50 + y) * 13));
    }
  }
}

TEST(GraphicsImages, OffScreenPartsReadAsZeroAndAreClipped) {
  Framebuffer fb;
  fb.Open(0);
  FillPattern(fb);
  // Clipping does not shrink the image. Pixels are stored by row, so index 5 is row 1, column 1,
  // which is (319, 199), while index 2 is (320, 198), off the screen.
  const Graphics::Image corner = fb.GetImage(318, 198, 321, 201);  // 4 x 4, 2 x 2 on screen
  ASSERT_EQ(corner.pixels.size(), 16u);
  EXPECT_EQ(corner.pixels[0], fb.GetPixel(318, 198));
  EXPECT_EQ(corner.pixels[5], fb.GetPixel(319, 199));
  EXPECT_EQ(corner.pixels[2], 0);
  EXPECT_EQ(corner.pixels[15], 0);
  fb.ClearDevice();
  fb.PutImage(-2, -2, corner);
  EXPECT_EQ(fb.GetPixel(0, 0), 0);  // the off-screen part of the image was 0 too
  EXPECT_EQ(fb.GetPixel(1, 0), 0);
  // Moved by one, image pixel (1, 1) lands on (0, 0). Its pattern value is 2233 + 2587 = 4820,
  // kept as 212, so it differs from the 0 found there before.
  fb.PutImage(-1, -1, corner);
  EXPECT_EQ(fb.GetPixel(0, 0), corner.pixels[5]);
}

TEST(GraphicsRows, WriteRowCopiesAndClips) {
  Framebuffer fb;
  fb.Open(4);
  std::vector<uint8_t> row(800);
  for (int i = 0; i < 800; ++i) row[i] = static_cast<uint8_t>(i);
  // 224 + 800 = 1024, so the row ends exactly at the right edge and nothing is clipped.
  fb.WriteRow(224, 767, row.data(), 800);  // the viewer's ascending pass on the widest mode
  for (int i = 0; i < 800; ++i) ASSERT_EQ(fb.GetPixel(224 + i, 767), static_cast<uint8_t>(i));
  EXPECT_EQ(fb.GetPixel(223, 767), 0);
  // The ten values left of the screen must be skipped, not shifted: x = 0 shows row[10], and the
  // twentieth value ends at x = 9.
  fb.WriteRow(-10, 0, row.data(), 20);
  EXPECT_EQ(fb.GetPixel(0, 0), 10);
  EXPECT_EQ(fb.GetPixel(9, 0), 19);
  EXPECT_EQ(fb.GetPixel(10, 0), 0);
  fb.WriteRow(1000, 1, row.data(), 800);
  // Only 24 columns remain from x = 1000, so the last one shows row[23].
  EXPECT_EQ(fb.GetPixel(1023, 1), 23);
  fb.WriteRow(0, 768, row.data(), 800);
  fb.WriteRow(0, -1, row.data(), 800);
  fb.WriteRow(0, 2, row.data(), 0);
  EXPECT_EQ(fb.GetPixel(0, 2), 0);
}

TEST(GraphicsPalette, ReadBackAsSetKeptToSixBits) {
  Framebuffer fb;
  fb.Open(0);
  Palette p{};
  for (int i = 0; i < 256; ++i) {
    // Red and green stay within 0 to 63, but blue runs up to 255 to exceed six bits: 200, for
    // example, must come back as 200 & 63 = 8.
    p[i] = {static_cast<uint8_t>(i / 4), static_cast<uint8_t>(63 - i / 4), static_cast<uint8_t>(i)};
  }
  fb.SetPalette(p);
  const Palette back = fb.GetPalette();
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(back[i][0], i / 4);
    EXPECT_EQ(back[i][1], 63 - i / 4);
    EXPECT_EQ(back[i][2], i & 63) << i;  // as the 6-bit DAC keeps it
  }
  // A mode starts with the default palette: black, the text colours, white at 255.
  fb.SetMode(1);
  // The palette set above must be gone, so a caller has to set its own again after each mode
  // change.
  const Palette d = fb.GetPalette();
  EXPECT_EQ(d[0], (std::array<uint8_t, 3>{0, 0, 0}));
  EXPECT_EQ(d[1], (std::array<uint8_t, 3>{0, 0, 42}));
  EXPECT_EQ(d[14], (std::array<uint8_t, 3>{63, 63, 21}));
  EXPECT_EQ(d[255], (std::array<uint8_t, 3>{63, 63, 63}));
}

// Scaling by 255 / 63 takes full intensity to 255, where a shift by two bits would stop at 252.
TEST(GraphicsPalette, SixBitComponentsScaleToEightBits) {
  EXPECT_EQ(Scale6To8(0), 0);
  EXPECT_EQ(Scale6To8(63), 255);
  EXPECT_EQ(Scale6To8(21), 85);   // 21 x 255 / 63 = 85
  EXPECT_EQ(Scale6To8(32), 130);  // 129.52 rounded
  EXPECT_EQ(Scale6To8(42), 170);
}

}  // namespace
}  // namespace platform
