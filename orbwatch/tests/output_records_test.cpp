#include "orbwatch/output_records.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "orbwatch/number_format.hpp"
#include "orbwatch/tests/test_files.hpp"

namespace orbwatch {
namespace {

using shared::Radians;

constexpr shared::JulianDate kJ2000 = 2451545.0;  // 2000 Jan 01 12:00:00 UT

// The CP437 text of a UTF-8 literal: the degree sign is byte 248.
std::string Cp437(std::string text) {
  for (size_t i; (i = text.find("\u00B0")) != std::string::npos;) text.replace(i, 2, "\xF8");
  return text;
}

std::string Fixed(double x, int width, int decimals) {
  std::string out;
  AppendFixed(out, x, width, decimals);
  return out;
}

TEST(FixedPoint, RightAlignsRoundsAndWidens) {
  struct Case {
    double x;
    int width, decimals;
    const char* text;
  };
  const Case cases[] = {
      {1234.5678, 11, 3, "   1234.568"},
      {-1234.5678, 11, 3, "  -1234.568"},
      {0, 11, 3, "      0.000"},
      {-0.0, 11, 3, "      0.000"},
      {-0.0004, 11, 3, "     -0.000"},  // negative: the sign stays
      {9.9996, 9, 3, "   10.000"},      // carry into the whole part
      {0.0005, 8, 3, "   0.001"},       // binary 0.000500000000000000010...: above the tie
      {1.0005, 8, 3, "   1.000"},       // binary 1.000499999999999989...: below it
      {0.125, 6, 2, "  0.13"},          // exact ties round away from zero
      {-0.125, 6, 2, " -0.13"},
      {1234.5625, 11, 3, "   1234.563"},
      {2.5, 3, 0, "  3"},
      {123456789.123, 11, 3, "123456789.123"},  // too long: the field widens
      {-7.5, 11, 6, "  -7.500000"},
      {1e20, 4, 1, "100000000000000000000.0"},
      {NAN, 11, 3, "???????????"},
  };
  for (const Case& c : cases) EXPECT_EQ(Fixed(c.x, c.width, c.decimals), c.text) << c.x;
}

TEST(FixedPoint, AgreesWithCorrectlyRoundedPrintfAwayFromTies) {
  // printf rounds the exact binary value too; the two differ only on exact ties, which random
  // values do not hit.
  std::mt19937_64 random(20261220);
  std::uniform_real_distribution<double> value(-50000, 50000);
  for (int i = 0; i < 200000; ++i) {
    const double x = value(random) * std::pow(10.0, static_cast<int>(random() % 7) - 3);
    for (int decimals : {3, 4, 6}) {
      char expected[64];
      std::snprintf(expected, sizeof expected, "%11.*f", decimals, x);
      ASSERT_EQ(Fixed(x, 11, decimals), expected) << x;
    }
  }
}

// The straightforward fixed-point text: every digit of x's exact binary value (printf writes
// them all when asked for enough), rounded half away from zero on the digits, then padded.
std::string ExactFixed(double x, int width, int decimals) {
  // A double of exponent e has at most 52 - e digits after the point.
  const int exact = x == 0 ? 0 : 53 - std::ilogb(x);
  const int precision = std::max(decimals + 1, exact);
  std::vector<char> text(static_cast<size_t>(precision) + 400);
  std::snprintf(text.data(), text.size(), "%.*f", precision, std::fabs(x));
  std::string digits = text.data();
  const size_t point = digits.find('.');
  std::string kept = digits.substr(0, point) + digits.substr(point + 1, decimals);
  if (digits[point + 1 + decimals] >= '5') {
    size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i == 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[i - 1];
    }
  }
  std::string out = x < 0 ? "-" : "";
  out += kept.substr(0, kept.size() - decimals);
  if (decimals > 0) out += "." + kept.substr(kept.size() - decimals);
  if (out.size() < static_cast<size_t>(width)) out.insert(0, width - out.size(), ' ');
  return out;
}

TEST(FixedPoint, DigitWriterAgreesWithTheExactDigitsOnTiesNearTiesAndEverywhere) {
  std::mt19937_64 random(20261225);
  std::vector<double> values = {0.0,
                                -0.0,
                                0.5,
                                -0.5,
                                1.5,
                                2.5,
                                9.5,
                                99.5,
                                0.05,
                                0.15,
                                1e-9,
                                4503599627370495.0,
                                4503599627370496.0,
                                4503599627370497.0,
                                1e15,
                                1e16,
                                123456789012.3456,
                                99999999.9999995,
                                4294967295.5,
                                4294.9672955,
                                42949.672955};
  // Random values of every size the records meet and beyond.
  for (int i = 0; i < 30000; ++i) {
    const double mantissa = std::uniform_real_distribution<double>(1, 10)(random);
    const double x = mantissa * std::pow(10.0, static_cast<int>(random() % 20) - 8);
    values.push_back(random() % 2 ? -x : x);
  }
  // Exact ties of d decimals are the odd multiples of 2^-(d + 1); beside them their neighbours,
  // which a product of doubles cannot tell from the tie.
  for (int d = 0; d <= 9; ++d) {
    for (int i = 0; i < 2000; ++i) {
      const auto odd = static_cast<double>((random() % (int64_t{1} << 40)) | 1);
      const double tie = std::ldexp(odd, -(d + 1));
      for (double x : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300)}) {
        values.push_back(x);
        values.push_back(-x);
      }
    }
  }
  for (double x : values) {
    for (int decimals = 0; decimals <= 9; ++decimals) {
      const int width = static_cast<int>(random() % 16);
      ASSERT_EQ(Fixed(x, width, decimals), ExactFixed(x, width, decimals))
          << std::hexfloat << x << " " << width << ":" << decimals;
    }
  }
  // The ties round away from zero: 0.0625 is 0.063 to three decimals, 2.5 is 3.
  EXPECT_EQ(Fixed(0.0625, 5, 3), "0.063");
  EXPECT_EQ(Fixed(-2.5, 2, 0), "-3");
}

TEST(FixedPoint, IntegersAndTwoDigitsAgreeWithPrintf) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    const auto n = static_cast<int64_t>(random()) >> (random() % 64);
    const int width = static_cast<int>(random() % 30);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%*lld", width, static_cast<long long>(n));
    std::string out;
    AppendInteger(out, n, width);
    ASSERT_EQ(out, expected) << n;
  }
  for (int n : {0, 7, 42, 99, 100, 123, -5, -123}) {
    std::string out;
    AppendTwoDigits(out, n);
    char expected[8];
    std::snprintf(expected, sizeof expected, "%02d", std::abs(n) % 100);
    EXPECT_EQ(out, expected) << n;
  }
}

std::string Angle(double value, int width, AngleStyle style) {
  std::string out;
  AppendAngle(out, value, width, style);
  return out;
}

TEST(WriteAngle, RoundsToTheNearestSecondAndReducesModulo360) {
  struct Case {
    double value;
    int width;
    AngleStyle style;
    const char* text;
  };
  constexpr AngleStyle kDeg = AngleStyle::kDegrees, kHours = AngleStyle::kHours;
  const Case cases[] = {
      // 33 deg 52' 35.56" plus half a second: the seconds come out as 36.
      {33.8765432, 5, kDeg, "   33°52'36\""},
      {359.9999, 5, kDeg, "    0°00'00\""},  // above 359 59' 59.5": reduced to 0
      {23.99999, 4, kHours, "  24h00m00s"},  // hours are reduced modulo 360, not 24
      {45.99999, 5, kDeg, "   46°00'00\""},
      {10.25, 4, kHours, "  10h15m00s"},
      {-12.5, 5, kDeg, "  -12°30'00\""},
      {-0.5, 5, kDeg, "   -0°30'00\""},     // under a degree: the sign shows as -0
      {-0.0001, 5, kDeg, "    0°00'00\""},  // written as all zeros: no sign
      {0, 5, kDeg, "    0°00'00\""},
      {179.999999, 6, kDeg, "   180°00'00\""},
  };
  for (const Case& c : cases) EXPECT_EQ(Angle(c.value, c.width, c.style), Cp437(c.text)) << c.value;
}

TEST(TimeStamp, DateTwoBlanksAndTimeToTheNearestSecond) {
  struct Case {
    shared::JulianDate t;
    const char* text;
  };
  const Case cases[] = {
      {kJ2000, "2000 Jan 01  12:00:00"},
      {kJ2000 + 59.6 / 86400, "2000 Jan 01  12:01:00"},
      {kJ2000 + 0.5 - 0.4 / 86400, "2000 Jan 02  00:00:00"},  // 23:59:59.6 rounds into the next day
      {2448908.5 + 3 / 1440.0, "1992 Oct 13  00:03:00"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendTimeStamp(out, c.t);
    EXPECT_EQ(out, c.text);
  }
}

TEST(Records, EciRecordColumns) {
  std::string line;
  AppendEciRecord(line, kJ2000, {-2328.97048951, 1234.5678, 0.0004, 0}, {7.123456789, -0.5, 0, 0},
                  true);
  // Columns 1-21 stamp, 22-54 position 3 x 11:3, 55-87 velocity 3 x 11:6, 88-91 " ECL".
  EXPECT_EQ(line,
            "2000 Jan 01  12:00:00"
            "  -2328.970   1234.568      0.000"
            "   7.123457  -0.500000   0.000000"
            " ECL");
  line.clear();
  AppendEciRecord(line, kJ2000, {42164.1, -6378.1355, 1, 0}, {-3.0746, 0.1, 1e-7, 0}, false);
  EXPECT_EQ(line,
            "2000 Jan 01  12:00:00"
            "  42164.100  -6378.136      1.000"
            "  -3.074600   0.100000   0.000000"
            "    ");
  EXPECT_EQ(line.size(), 91u);
}

TEST(Records, LatitudeLongitudeAltitudeRecordColumns) {
  std::string line;
  GeodeticSet g{Radians(-33.8765432), Radians(200), 408.123456, 0};
  AppendLlaRecord(line, kJ2000, g, false);
  // 22-33 latitude (width 5), 34-35 hemisphere, 36-48 longitude (width 6), 49-50, 51-61
  // altitude 11:3, 62-65 eclipse column. 200 deg east is 160 deg west.
  EXPECT_EQ(line, Cp437("2000 Jan 01  12:00:00"
                        "   33°52'36\" S"
                        "   160°00'00\" W"
                        "    408.123"
                        "    "));
  EXPECT_EQ(line.size(), 65u);

  struct Case {
    double latitude_rad, longitude_rad;
    const char* hemispheres;  // the N/S and E/W columns
  };
  const Case cases[] = {
      {0, shared::kPi, "NE"},              // 180 deg exactly is east
      {-1e-12, shared::kPi + 1e-9, "SW"},  // just above 180: just above -180, west
      {Radians(51.5), Radians(359.9), "NW"},
      {Radians(89), Radians(0.1), "NE"},
  };
  for (const Case& c : cases) {
    line.clear();
    AppendLlaRecord(line, kJ2000, {c.latitude_rad, c.longitude_rad, 1, 0}, true);
    EXPECT_EQ(std::string() + line[34] + line[49], c.hemispheres) << c.longitude_rad;
    EXPECT_EQ(line.substr(61), " ECL");
  }
}

TEST(Records, LookAngleRecordColumns) {
  std::string line;
  LookSet look{Radians(123.45678), Radians(5.00004), 1234.5678, -3.1234567, true};
  AppendLookRecord(line, kJ2000, look, "Greenwich Observatory    ");
  // 22-26 "  Gre", 27-36 azimuth 10:4, 37-45 elevation 9:4, 46-56 range 11:3, 57-67 rate 11:6.
  EXPECT_EQ(line,
            "2000 Jan 01  12:00:00"
            "  Gre"
            "  123.4568"
            "   5.0000"
            "   1234.568"
            "  -3.123457");
  line.clear();
  AppendLookRecord(line, kJ2000, look, "AB");
  EXPECT_EQ(line.substr(21, 5), "   AB");
}

TEST(Records, RightAscensionDeclinationRecordColumns) {
  // The sun of Meeus' example 25.a: 13h 13m 31.4s, -7 deg 47' 06".
  std::string line;
  RaDecSet radec{Radians(198.38083), Radians(-7.78507), 1.5e8, 0.1, true};
  AppendRaDecRecord(line, kJ2000, radec, "Parkes Observatory       ");
  // 22-26 site, 27-37 right ascension (width 4, hours), 38-49 declination (width 5).
  EXPECT_EQ(line, Cp437("2000 Jan 01  12:00:00"
                        "  Par"
                        "  13h13m31s"
                        "   -7°47'06\""));
  EXPECT_EQ(line.size(), 49u);
  line.clear();
  AppendRaDecRecord(line, kJ2000, {0, Radians(-0.25), 1, 0, true}, "Par");
  EXPECT_EQ(line.substr(37), Cp437("   -0°15'00\""));
}

// Points of every latitude (the poles and the equator included) from under the surface to far
// beyond the geostationary orbit, and points put right beside a whole second of latitude or a
// half metre of altitude: where the quick point is used, the record is that of the exact one.
TEST(Records, QuickGeodeticPointsWriteTheExactPointsRecord) {
  std::mt19937_64 random(4711);
  std::uniform_real_distribution<double> unit(0, 1);
  const double a = 6378.135, e2 = 0.006694317778266722;
  // A point at geodetic latitude phi, height h (km) and longitude lambda.
  auto point = [&](double phi, double h, double lambda) {
    const double C = 1 / std::sqrt(1 - e2 * std::sin(phi) * std::sin(phi));
    const double R = (a * C + h) * std::cos(phi);
    return shared::Vector{R * std::cos(lambda), R * std::sin(lambda),
                          (a * C * (1 - e2) + h) * std::sin(phi), 0};
  };
  int quick = 0, points = 0;  // not put beside a boundary
  for (int i = 0; i < 300000; ++i) {
    const bool beside = i % 5 == 4;
    double phi = std::asin(2 * unit(random) - 1);
    if (i % 10 == 1) phi = (unit(random) - 0.5) * 1e-6;                                   // equator
    if (i % 10 == 2) phi = (phi < 0 ? -1 : 1) * (shared::kPi / 2 - unit(random) * 1e-3);  // poles
    double h = std::exp(std::log(90000.0) * unit(random));
    if (i % 7 == 3) h = (unit(random) - 0.7) * 100;
    if (beside) {
      // Beside a whole second of the written latitude, half a second added, or a half metre.
      const double seconds = std::round(std::fabs(phi) * 180 / shared::kPi * 3600 + 0.5) - 0.5;
      phi = (phi < 0 ? -1 : 1) * (seconds + (unit(random) - 0.5) * 1e-5) / 3600 * shared::kPi / 180;
      h = (std::round(h * 1000) + 0.5 + (unit(random) - 0.5) * 1e-5) / 1000;
    }
    const shared::Vector r = point(phi, h, unit(random) * 2 * shared::kPi);
    const double theta = unit(random) * 2 * shared::kPi;
    const GeodeticSet exact = GeodeticPositionAt(r, theta);
    GeodeticSet near;
    GeodeticBounds bounds;
    points += beside ? 0 : 1;
    if (!NearGeodeticPosition(r, theta, near, bounds)) continue;
    ASSERT_LE(std::fabs(near.latitude_rad - exact.latitude_rad), bounds.latitude_rad / 10)
        << phi << " " << h;
    ASSERT_LE(std::fabs(near.altitude_km - exact.altitude_km), bounds.altitude_km / 10)
        << phi << " " << h;
    EXPECT_EQ(near.east_longitude_rad, exact.east_longitude_rad);
    std::string quick_text, exact_text;
    if (!WriteLlaRecordWithin(quick_text, "stamp", near, bounds, true)) continue;
    WriteLlaRecord(exact_text, "stamp", exact, true);
    ASSERT_EQ(quick_text, exact_text) << phi << " " << h;
    quick += beside ? 0 : 1;
  }
  // Nearly every point not put beside a boundary: near the poles (a tenth of them here) the
  // altitude depends more on the latitude, so more go the exact way.
  EXPECT_GT(quick, points * 9 / 10);
}

TEST(Records, PassesAreSeparatedByOneEmptyLine) {
  const std::string stamp = "2000 Jan 01  12:00:00";
  RecordWriter w;
  LookSet look{Radians(10), Radians(20), 1000, 1, true};
  std::string a;
  for (bool visible : {false, true, false, false, true, true}) {
    WriteLookRecord(a, w, stamp, look, "Site", visible);
  }
  EXPECT_TRUE(w.LookPassOpen);
  EndPass(a, w.LookPassOpen);  // the last step was visible
  EndPass(a, w.LookPassOpen);  // nothing more
  const std::string row = "2000 Jan 01  12:00:00  Sit   10.0000  20.0000   1000.000   1.000000\r\n";
  EXPECT_EQ(a, row + "\r\n" + row + row + "\r\n");
  // The next file starts without a separator.
  std::string b;
  WriteLookRecord(b, w, stamp, look, "Site", false);
  WriteLookRecord(b, w, stamp, look, "Site", false);
  EXPECT_EQ(b, "");
  // The RA/Dec writer keeps a flag of its own.
  std::string c;
  w.LookPassOpen = true;
  WriteRaDecRecord(c, w, stamp, {}, "Site", false);
  WriteRaDecRecord(c, w, stamp, {0, 0, 1, 0, true}, "Site", true);
  WriteRaDecRecord(c, w, stamp, {}, "Site", false);
  EXPECT_EQ(c, Cp437("2000 Jan 01  12:00:00  Sit   0h00m00s    0°00'00\"\r\n\r\n"));
  EXPECT_TRUE(w.LookPassOpen);
}

}  // namespace
}  // namespace orbwatch
