// Element-set text: field reading, the key columns, line checksum, validity test, and the real
// sets in tests/data (see the README there for where they come from).
#include "shared/element_set.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <fstream>
#include <locale>
#include <string>
#include <string_view>
#include <vector>

#include "shared/calendar.hpp"
#include "shared/numerics.hpp"
#include "shared/tests/keyed_line.hpp"

namespace shared {
namespace {

// The SGP4 test set of Hoots and Roehrich, Spacetrack Report No. 3 (1980), with checksums.
constexpr const char* kLine1 =
    "1 88888U          80275.98708465  .00073094  13844-3  66816-4 0    87";
constexpr const char* kLine2 =
    "2 88888  72.8435 115.9689 0086731  52.6988 110.5714 16.05824518  1058";

TEST(Field, TakesWhatTheLineHolds) {
  EXPECT_EQ(Field("abcdef", 2, 3), "bcd");
  EXPECT_EQ(Field("abc", 2, 5), "bc");
  EXPECT_EQ(Field("abc", 4, 2), "");
  EXPECT_EQ(Field("abc", 0, 2), "");
  EXPECT_EQ(Field("abc", 1, 0), "");
  EXPECT_EQ(Field("abc", 2, -1), "");
}

TEST(LineKind, LinesOneAndTwoByTheirFirstTwoColumns) {
  const struct {
    std::string_view line;
    bool line1, line2;
  } cases[] = {
      {"1 25544U 98067A", true, false},
      {"2 25544  51.6318", false, true},
      {"1 ", true, false},
      {"1", false, false},
      {"12 STARLINK", false, false},
      {" 1 25544", false, false},
      {"0 ISS (ZARYA)", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsLine1(c.line), c.line1) << c.line;
    EXPECT_EQ(IsLine2(c.line), c.line2) << c.line;
  }
}

TEST(BlanksToZeros, KeepsTheLength) {
  std::string text = " 1 2 ";
  BlanksToZeros(text);
  EXPECT_EQ(text, "01020");
}

struct RealCase {
  const char* field;
  double expected;
};

TEST(FieldReal, ReadsTheDecimalGrammarWithBlanksAsZeros) {
  const RealCase cases[] = {
      {"", 0},
      {"   ", 0},
      {" .00012345", 0.00012345},
      {"-.00012345", -0.00012345},
      {"+.00012345", 0.00012345},
      {" 12345", 12345},
      {"-12345", -12345},
      {"+12345", 12345},
      {" 1 2 ", 1020},  // embedded and trailing blanks are zeros too
      {"26354.50000000", 26354.5},
      {" 72.8435", 72.8435},
      {"2.", 2},
      {"1.5E+2", 150},
      {"1.5e-2", 0.015},
      {"-.5e1", -5},
      {"1e", 0},
      {"1e+", 0},
      {".", 0},
      {"-", 0},
      {"+", 0},
      {"-.", 0},
      {"e5", 0},
      {".e5", 0},
      {"12a45", 0},  // a letter among the digits: 0, not the 12 before it
      {"123x", 0},
      {"1-2", 0},  // a sign after digits
      {"--5", 0},  // two signs
      {"+-5", 0},
      {"1.2.3", 0},
      {"1e5.0", 0},
      {"1e400", 0},  // beyond the range of a double
      {"-1e400", 0},
      {"inf", 0},
      {"nan", 0},
      {"0x1A", 0},
      {"1,5", 0},  // no locale's decimal comma
      {"\t5", 0},  // only the blank reads as a zero
      {"5\r", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FieldReal(c.field, 1, static_cast<int>(std::string(c.field).size())), c.expected)
        << "field \"" << c.field << "\"";
  }
  EXPECT_EQ(FieldReal(std::string("5\0", 2), 1, 2), 0);
}

TEST(FieldReal, FieldsBeyondTheEndOfTheLine) {
  EXPECT_EQ(FieldReal("1 88888U", 19, 14), 0);  // the line ends before the field
  EXPECT_EQ(FieldReal("12345", 4, 10), 45);     // the line ends inside it
  EXPECT_EQ(FieldReal("12345", 0, 3), 0);
}

// A sign or blank and five digits with an implied point, and a power of ten.
double Mantissa(const char* line, int start, int exponent_start) {
  return FieldReal(line, start, 6) * 1e-5 * Power(10, FieldInt(line, exponent_start, 2), {});
}

TEST(FieldReal, ImpliedPointFieldsOfLine1) {
  EXPECT_NEAR(Mantissa("-12345-4", 1, 7), -0.12345e-4, 1e-18);  // exp(ln) powers: ~1e-15 relative
  EXPECT_NEAR(Mantissa("+12345-4", 1, 7), 0.12345e-4, 1e-18);
  EXPECT_NEAR(Mantissa(" 12345-4", 1, 7), 0.12345e-4, 1e-18);
  EXPECT_EQ(Mantissa(" 00000-0", 1, 7), 0);
  // Spacetrack Report No. 3, SGP4 test set: ndot/2, nddot/6, BSTAR.
  EXPECT_NEAR(FieldReal(kLine1, 34, 10), 0.00073094, 1e-15);
  EXPECT_NEAR(Mantissa(kLine1, 45, 51), 0.13844e-3, 1e-15);
  EXPECT_NEAR(Mantissa(kLine1, 54, 60), 0.66816e-4, 1e-15);
  EXPECT_EQ(FieldInt(kLine1, 66, 3), 8);  // element set number
}

TEST(FieldReal, TheElementsOfLine2) {
  // Spacetrack Report No. 3, SGP4 test set.
  EXPECT_NEAR(FieldReal(kLine2, 9, 8), 72.8435, 1e-12);    // inclination, degrees
  EXPECT_NEAR(FieldReal(kLine2, 18, 8), 115.9689, 1e-12);  // node, degrees
  EXPECT_NEAR(FieldReal(kLine2, 27, 7) * 1e-7, 0.0086731, 1e-15);
  EXPECT_NEAR(FieldReal(kLine2, 35, 8), 52.6988, 1e-12);       // argument of perigee, degrees
  EXPECT_NEAR(FieldReal(kLine2, 44, 8), 110.5714, 1e-12);      // mean anomaly, degrees
  EXPECT_NEAR(FieldReal(kLine2, 53, 11), 16.05824518, 1e-12);  // revolutions per day
  EXPECT_NEAR(FieldReal(kLine1, 19, 14), 80275.98708465, 1e-9);
}

// The reading does not follow the program's locale (a decimal comma would break it): neither the
// C++ global locale nor the C locale.
struct DecimalComma : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(FieldReal, IgnoresTheGlobalLocale) {
  const std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
  EXPECT_EQ(FieldReal(" 72.8435", 1, 8), 72.8435);
  EXPECT_EQ(FieldReal("72,8435", 1, 7), 0);
  std::locale::global(previous);
}

TEST(FieldReal, IgnoresTheCLocale) {
  const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"};
  const char* found = nullptr;
  for (const char* name : names) {
    if (std::setlocale(LC_ALL, name)) {
      found = name;
      break;
    }
  }
  if (!found) GTEST_SKIP() << "no locale with a decimal comma installed";
  EXPECT_EQ(FieldReal(" 72.8435", 1, 8), 72.8435);
  EXPECT_EQ(FieldReal("72,8435", 1, 7), 0);
  std::setlocale(LC_ALL, "C");
}

TEST(FieldInt, SignedSixteenBitDigitsOnly) {
  const struct {
    const char* field;
    int expected;
  } cases[] = {
      {"-3", -3},
      {" 3", 3},
      {"+3", 3},
      {"-0", 0},
      {"  8", 8},
      {"", 0},
      {"  ", 0},
      {"32767", 32767},
      {"-32768", -32768},
      {"32768", 0},
      {"-32769", 0},
      {"99999999999", 0},
      {"0000000000000000000007", 7},
      {"1a", 0},
      {"1.0", 0},
      {"-", 0},
      {"+", 0},
      {"--1", 0},
      {"1-", 0},
      {"1e2", 0},
      {"\t1", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FieldInt(c.field, 1, static_cast<int>(std::string(c.field).size())), c.expected)
        << "field \"" << c.field << "\"";
  }
}

// A 69-character line: `body` padded with blanks to 68 characters, then the check digit.
std::string LineOf(const std::string& body, char check) {
  std::string line = body;
  line.resize(68, ' ');
  return line + check;
}

TEST(LineChecksum, DigitsCountTheirValueMinusSignsOne) {
  // Digits 1, 2, 3 and one minus sign, otherwise letters, blanks, points: the sum is 7.
  const std::string body = "AB1.C2 D3-xyz.";
  for (char check = '0'; check <= '9'; ++check) {
    EXPECT_EQ(LineChecksumOk(LineOf(body, check)), check == '7') << check;
  }
  EXPECT_TRUE(LineChecksumOk(LineOf("", '0')));  // 68 blanks
  EXPECT_FALSE(LineChecksumOk(LineOf("", '1')));
  EXPECT_TRUE(LineChecksumOk(LineOf(std::string(68, '+'), '0')));  // plus signs add nothing
  EXPECT_TRUE(LineChecksumOk(LineOf(std::string(68, '-'), '8')));  // 68 mod 10
  EXPECT_TRUE(LineChecksumOk(LineOf(std::string(68, '9'), '2')));  // 612 mod 10
  EXPECT_FALSE(LineChecksumOk(LineOf("", ' ')));
  EXPECT_FALSE(LineChecksumOk(LineOf("", 'A')));
}

TEST(LineChecksum, CheckDigitOfALineWithOrWithoutOne) {
  EXPECT_EQ(LineCheckDigit(LineOf("AB1.C2 D3-xyz.", ' ')), '7');
  EXPECT_EQ(LineCheckDigit("1-1"), '3');  // a short line: what it holds
  EXPECT_EQ(LineCheckDigit(""), '0');
  EXPECT_EQ(LineCheckDigit(kLine1), kLine1[68]);  // column 69 itself is not summed
  EXPECT_EQ(LineCheckDigit(std::string(kLine2).substr(0, 68) + "5 77"), kLine2[68]);
}

TEST(LineChecksum, ShortAndLongLines) {
  EXPECT_TRUE(LineChecksumOk(kLine1));
  EXPECT_TRUE(LineChecksumOk(kLine2));
  EXPECT_FALSE(LineChecksumOk(std::string(kLine1).substr(0, 68)));  // no check digit
  EXPECT_FALSE(LineChecksumOk(""));
  EXPECT_TRUE(
      LineChecksumOk(std::string(kLine1) + "  trailing 123"));  // column 70 on is not summed
  std::string altered = kLine1;
  altered[20] = '1';  // 80275 -> 81275
  EXPECT_FALSE(LineChecksumOk(altered));
}

// The line with its check digit made right again, so that a test can break one other rule.
std::string Recheck(std::string line) {
  int sum = 0;
  for (int k = 0; k < 68; ++k) {
    if (line[k] >= '0' && line[k] <= '9') sum += line[k] - '0';
    if (line[k] == '-') sum += 1;
  }
  line[68] = static_cast<char>('0' + sum % 10);
  return line;
}

TEST(ElementSetValid, TheTestSetPassesAndEachBrokenRuleFails) {
  EXPECT_TRUE(ElementSetValid(kLine1, kLine2));
  const struct {
    int line, column;
    char c;
    const char* what;
  } breaks[] = {
      {1, 1, '2', "line number of line 1"},
      {2, 1, '1', "line number of line 2"},
      {1, 7, '9', "satellite numbers differ"},
      {1, 24, '0', "epoch point"},
      {1, 35, '0', "first derivative point"},
      {1, 63, '1', "ephemeris type"},
      {1, 62, '0', "blank before the ephemeris type"},
      {2, 12, '0', "inclination point"},
      {2, 21, '0', "node point"},
      {2, 38, '0', "perigee point"},
      {2, 47, '0', "mean anomaly point"},
      {2, 55, '0', "mean motion point"},
  };
  for (const auto& b : breaks) {
    std::string line1 = kLine1, line2 = kLine2;
    (b.line == 1 ? line1 : line2)[b.column - 1] = b.c;
    EXPECT_FALSE(ElementSetValid(Recheck(line1), Recheck(line2))) << b.what;
  }
  // Columns the test does not look at may hold anything.
  std::string line1 = kLine1;
  line1[8] = 'Z';  // classification
  EXPECT_TRUE(ElementSetValid(Recheck(line1), kLine2));
}

TEST(ElementSetValid, ChecksumsShortLinesAndSwappedLines) {
  std::string bad = kLine2;
  bad[68] = '9';
  EXPECT_FALSE(ElementSetValid(kLine1, bad));
  EXPECT_FALSE(ElementSetValid(kLine2, kLine1));
  EXPECT_FALSE(ElementSetValid(std::string(kLine1).substr(0, 68), kLine2));
  EXPECT_FALSE(ElementSetValid(kLine1, ""));
  EXPECT_FALSE(ElementSetValid("", ""));
}

// Satellite numbers are compared as text: padding counts.
TEST(ElementSetValid, SatelliteNumbersDifferingByPaddingOnly) {
  const std::string line1 = "1 07530U 74089B   26328.55633844 -.00000040  00000+0  41371-4 0  9996";
  const std::string line2 = "2 07530 101.9864 343.4523 0012238 184.2864 327.4930 12.53700728380610";
  ASSERT_TRUE(ElementSetValid(line1, line2));  // AO-7, from amateur.tle
  std::string blank_padded = line2;
  blank_padded[2] = ' ';
  EXPECT_FALSE(ElementSetValid(line1, Recheck(blank_padded)));
}

struct SetFile {
  std::vector<ElementSet> sets;
};

SetFile ReadSets(const std::string& name) {
  std::ifstream in(std::string(ORBKIT_SOURCE_DIR) + "/shared/tests/data/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  SetFile file;
  EXPECT_EQ(lines.size() % 3, 0u) << name;
  for (std::size_t i = 0; i + 2 < lines.size(); i += 3) {
    file.sets.push_back({lines[i], lines[i + 1], lines[i + 2]});
  }
  return file;
}

TEST(RealElementSets, PassChecksumsAndTheValidityTest) {
  const struct {
    const char* file;
    std::size_t sets;
  } files[] = {{"amateur.tle", 40}, {"weather.tle", 36}, {"geo.tle", 40}, {"misc.tle", 40}};
  for (const auto& f : files) {
    const SetFile file = ReadSets(f.file);
    EXPECT_EQ(file.sets.size(), f.sets) << f.file;
    for (const auto& set : file.sets) {
      EXPECT_TRUE(LineChecksumOk(set.line1)) << f.file << ": " << set.line1;
      EXPECT_TRUE(LineChecksumOk(set.line2)) << f.file << ": " << set.line2;
      EXPECT_TRUE(ElementSetValid(set.line1, set.line2)) << f.file << ": " << set.name;
    }
  }
}

// The deep-space test set is printed without an ephemeris type: its checksums hold, the
// layout test does not.
TEST(RealElementSets, TheReportsTestSets) {
  const SetFile file = ReadSets("str3.tle");
  ASSERT_EQ(file.sets.size(), 2u);
  const ElementSet& sdp4 = file.sets[0];
  const ElementSet& sgp4 = file.sets[1];
  EXPECT_EQ(sgp4.line1, kLine1);
  EXPECT_TRUE(ElementSetValid(sgp4.line1, sgp4.line2));
  EXPECT_TRUE(LineChecksumOk(sdp4.line1));
  EXPECT_TRUE(LineChecksumOk(sdp4.line2));
  EXPECT_EQ(Field(sdp4.line1, 62, 3), "   ");
  EXPECT_FALSE(ElementSetValid(sdp4.line1, sdp4.line2));
}

// Epochs of today's sets read as this century: the years and days the file notes list.
TEST(RealElementSets, EpochsReadInTheRightCentury) {
  const struct {
    const char* file;
    int year;
    std::size_t count;
    JulianDate first_jd, end_jd;  // 0h UT of the first day, 0h UT after the last day
  } expectations[] = {
      {"amateur.tle", 2026, 40, 2461367.5, 2461370.5},  // 2026-11-23 .. 2026-11-25
      {"weather.tle", 2022, 8, 2459614.5, 2459615.5},   // 2022-02-04
      {"weather.tle", 2026, 28, 2461190.5, 2461191.5},  // 2026-05-30
      {"geo.tle", 2026, 40, 2461182.5, 2461191.5},      // 2026-05-22 .. 2026-05-30
      {"misc.tle", 2022, 23, 2459609.5, 2459615.5},     // 2022-01-30 .. 2022-02-04
      {"misc.tle", 2026, 17, 2461186.5, 2461194.5},     // 2026-05-26 .. 2026-06-02
      {"str3.tle", 1980, 2, 2444239.5, 2444605.5},      // 1980
  };
  for (const auto& e : expectations) {
    std::size_t count = 0;
    for (const auto& set : ReadSets(e.file).sets) {
      const double epoch = FieldReal(set.line1, 19, 14);
      if (EpochYear(epoch) != e.year) continue;
      ++count;
      const JulianDate jd = JulianDateOfEpoch(epoch);
      EXPECT_GE(jd, e.first_jd) << e.file << ": " << set.name;
      EXPECT_LT(jd, e.end_jd) << e.file << ": " << set.name;
    }
    EXPECT_EQ(count, e.count) << e.file << " " << e.year;
  }
}

// Whatever bytes a file holds, the readers return: very long lines, binary bytes, NUL,
// blank lines, lines cut short.
TEST(DamagedText, NeverBreaksTheReaders) {
  std::string binary;
  for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
  const std::string lines[] = {
      "",
      std::string(100000, ' '),
      std::string(100000, '9'),
      std::string(100000, '-'),
      binary,
      binary + binary + binary,
      std::string(69, '\0'),
      std::string(kLine1).substr(0, 30),
      std::string(300, '1') + "e" + std::string(300, '0') + "1",
  };
  for (const auto& line : lines) {
    for (int start : {-5, 0, 1, 19, 34, 69, 255, 70000}) {
      for (int length : {-1, 0, 1, 6, 14, 300, 200000}) {
        EXPECT_TRUE(std::isfinite(FieldReal(line, start, length)));
        FieldInt(line, start, length);
        Field(line, start, length);
      }
    }
    EXPECT_FALSE(ElementSetValid(line, line));
    LineChecksumOk(line);
  }
  EXPECT_EQ(FieldReal(std::string(100000, ' '), 1, 100000), 0);
  EXPECT_EQ(FieldReal(std::string(5000, '0') + "1.5", 1, 5003), 1.5);  // long, but a number
}

using testing::KeyedLine1;

TEST(SetKeys, KeyTextsComeFromTheirColumns) {
  const std::string line = KeyedLine1("26329.13827942", "123");
  EXPECT_EQ(SatelliteNumber(line), "25544");
  EXPECT_EQ(ElementSetNumber(line), "123");
  EXPECT_EQ(SatelliteNumber("1 2"), "2");  // a short line gives what it holds
  EXPECT_EQ(ElementSetNumber("1 25544"), "");
  EXPECT_EQ(EpochText(line), "26329.13827942");
  EXPECT_EQ(EpochYearText(line), "26");
  EXPECT_EQ(ElementSetNumberValue(KeyedLine1("26329.13827942", "  7")), 7);
  EXPECT_EQ(SatelliteNumber(KeyedLine1("26329.13827942", "123", "  123")), "  123");
}

TEST(SetKeys, EpochsUseTheCenturyRule) {
  // 2026 day 1.5 and 1999 day 1.5: JulianDateOfYear gives 2461040.5 and 2451178.5 for January 0.0.
  EXPECT_DOUBLE_EQ(EpochJulian(KeyedLine1("26001.50000000", "999")), 2461040.5 + 1.5);
  EXPECT_DOUBLE_EQ(EpochJulian(KeyedLine1("99001.50000000", "999")), 2451178.5 + 1.5);
  EXPECT_DOUBLE_EQ(EpochJulian(KeyedLine1("57001.00000000", "999")), 2435838.5 + 1.0);
  EXPECT_DOUBLE_EQ(EpochJulian(KeyedLine1("56001.00000000", "999")), 2471997.5 + 1.0);
  EXPECT_EQ(EpochValue(KeyedLine1("26001.50000000", "999")), 26001.5);
}

}  // namespace
}  // namespace shared
