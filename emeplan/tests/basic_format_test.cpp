/*
 * Pins down the number and text formatting and the reading of typed numbers that the screens rely
 * on, character by character, blanks included. Most tests walk a table of inputs with the exact
 * expected text and print the input on a mismatch, so a failing row can be found. A new edge case
 * needs only another row.
 */
#include "emeplan/basic_format.hpp"

#include <gtest/gtest.h>

namespace emeplan {
namespace {

struct NumberCase {
  float value;
  const char* bare;
};

// The rows sit around the switch to exponent form: 9999999 stays plain while 12345678 is rounded
// to seven digits with an exponent. Small values stay plain while seven decimals hold them, as
// .00001 does and 1E-08 does not. Negative zero loses its sign.
TEST(BareNumber, SevenDigitsNoLeadingZeroNoTrailingZeros) {
  const NumberCase cases[] = {
      {36, "36"},
      {115, "115"},
      {7.5f, "7.5"},
      {.5f, ".5"},
      {-10.7f, "-10.7"},
      {144, "144"},
      {40.8f, "40.8"},
      {0, "0"},
      {-0.0f, "0"},
      {1234567, "1234567"},
      {9999999, "9999999"},
      {12345678, "1.234568E+07"},
      {1e7f, "1E+07"},
      {.001f, ".001"},
      {.0123456789f, "1.234568E-02"},
      {1e30f, "1E+30"},
      {-1e-5f, "-.00001"},
      {1e-8f, "1E-08"},
      {2003, "2003"},
      {-3.4e38f, "-3.4E+38"},
      {.1f, ".1"},
      {123.456f, "123.456"},
  };
  for (const auto& c : cases) EXPECT_EQ(BareNumber(c.value), c.bare) << c.value;
}

TEST(FreeNumber, LeadingBlankOrMinusAndTrailingBlank) {
  EXPECT_EQ(FreeNumber(36), " 36 ");
  EXPECT_EQ(FreeNumber(-10.7f), "-10.7 ");
  EXPECT_EQ(FreeNumber(.5f), " .5 ");
  EXPECT_EQ(FreeNumber(0), " 0 ");
}

// The width counts the sign position and the trailing blank, so \" 52.52083 \" fills 10 exactly.
// It is a wish, not a limit: 12345 comes out seven wide in a room of six.
TEST(FreeNumberWithin, FewerDigitsOnlyWhereTheyMakeItFit) {
  const struct {
    float value;
    size_t width;
    const char* text;
  } cases[] = {
      {52.52083f, 10, " 52.52083 "},      // fits: as FreeNumber
      {-179.9583f, 10, "-179.9583 "},     // exactly the room
      {-1.234567e-5f, 10, "-.0000123 "},  // not -1.234567E-05: rounded, the fixed form fits
      {1.234567e-5f, 10, " .0000123 "},
      {-1.234567e-9f, 10, "-1.23E-09 "},
      {12.34567f, 6, " 12.3 "},  // a day typed with decimals
      {9.99999f, 4, " 10 "},     // rounding carries into the next digit
      {33.33333f, 8, " 33.333 "},
      {12345, 6, " 12345 "},  // no rounding shortens a whole number: kept whole
      {1234567, 6, " 1234567 "},
  };
  for (const auto& c : cases) EXPECT_EQ(FreeNumberWithin(c.value, c.width), c.text) << c.value;
}

struct UsingCase {
  const char* format;
  float value;
  const char* text;
};

// Ties round away from zero: 2.5 gives 3 and -2.5 gives -3. Width is judged after rounding, so
// 99.96 becomes 100.0 and gets the % mark in \"##.#\". A zero before the point is dropped when
// room is short, as in \"-.5\".
TEST(Using, RoundsRightAlignsAndOverflows) {
  const UsingCase cases[] = {
      {"##.#", .5f, " 0.5"},
      {"#####", 144, "  144"},
      {"####.#", 169.34f, " 169.3"},
      {"####", -23.4f, " -23"},
      {"#####", -23.6f, "  -24"},
      {" ######", 2166000, " %2166000"},
      {" ######", 999999, " 999999"},
      {"##.#", 99.96f, "%100.0"},
      {"#### ", 30, "  30 "},
      {"#", 2.5f, "3"},
      {"##", -2.5f, "-3"},
      {"#", -2.5f, "%-3"},
      {"##.#", .25f, " 0.3"},
      {"#.#", -.5f, "-.5"},
      {"####.#", 1e30f, "%1E+30"},
      {" ##.# ", -0.04f, " -0.0 "},
      {"  ###.# ", 359.96f, "  360.0 "},
      {"   ###  ", 15.5f, "    16  "},
      {"##.#", 144, "%144.0"},
      {"####", 0, "   0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Using(c.format, c.value), c.text) << c.format << " " << c.value;
}

TEST(UsingText, FirstNineCharactersPadded) {
  EXPECT_EQ(UsingText("UPDGESNVJ", 9), "UPDGESNVJ");
  EXPECT_EQ(UsingText("GNVJ", 9), "GNVJ     ");
  EXPECT_EQ(UsingText("ABCDEFGHIJK", 9), "ABCDEFGHI");
  EXPECT_EQ(UsingText("", 9), "         ");
}

// Blank text is 0, not a refusal, and the latitude prompt depends on that. Too small a number
// becomes 0, but one too large for a float, 1e39, is refused.
TEST(ParseInputNumber, AcceptsBasicNumbersOnly) {
  struct Case {
    const char* text;
    std::optional<float> value;
  };
  const Case cases[] = {
      {"", 0.0f},
      {"   ", 0.0f},
      {"36", 36.0f},
      {" -10.7 ", -10.7f},
      {".5", .5f},
      {"1e3", 1000.0f},
      {"1D2", 100.0f},
      {"+5", 5.0f},
      {"1E+30", 1e30f},
      {"1e-50", 0.0f},
      {"1e-99999", 0.0f},
      {"5.", 5.0f},
      {"abc", std::nullopt},
      {"1,2", std::nullopt},
      {"1e", std::nullopt},
      {"1e39", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"12abc", std::nullopt},
      {"1 2", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInputNumber(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace emeplan
