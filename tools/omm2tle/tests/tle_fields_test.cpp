// Single TLE fields from OMM values. Expected texts are worked out by hand: day numbers from the
// month lengths, fractions of the day as seconds / 86400, Alpha-5 from its letter table.
#include "tools/omm2tle/tle_fields.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tools/omm2tle/omm_record.hpp"

namespace omm2tle {
namespace {

using ::testing::HasSubstr;

struct TextCase {
  const char* input;
  const char* expected;
};

// The message of the RecordFault that `call` throws, or "" when it throws none.
template <typename Call>
std::string FaultOf(Call call) {
  // What the call returns is thrown away; only the exception matters. An exception that is not a
  // RecordFault passes through and fails the test that made the call.
  try {
    call();
  } catch (const RecordFault& e) {
    // The message is copied into the returned string before the exception object is gone.
    return e.what();
  }
  // An empty text differs from the messages the tests expect, so a bad value that is accepted
  // shows up as a failed comparison.
  return "";
}

// One unit is 0.000864 s, so the exact-half cases only hold if the seconds are not blurred on the
// way: 0.000431 s must fall to 0 and 0.000432 s must rise to 1. The year range applies after
// rounding, which is why a time 0.4 microseconds before 1957 is accepted.
TEST(EpochField, DayOfYearAndFractionRoundedToTheNearest1e8Day) {
  const TextCase cases[] = {
      // 304 days before November; 13:21:07.641216 is 48067.641216 s = 0.55633844 day exactly
      {"2026-11-23T13:21:07.641216", "26327.55633844"},
      {"2026-327T13:21:07.641216", "26327.55633844"},  // the day-of-year form
      {"2026-11-23T13:21:07.641216Z", "26327.55633844"},
      {"2026-11-23 13:21:07.641216", "26327.55633844"},
      {"2026-11-23T13:21:07.64121600000000000000001", "26327.55633844"},
      {"2026-01-01T00:00:00", "26001.00000000"},
      {"2024-12-31T12:00:00", "24366.50000000"},  // a leap year
      {"2024-366T00:00:00", "24366.00000000"},
      {"2026-03-01T06:00:00", "26060.25000000"},
      // half a unit is 0.000432 s: the exact half rounds up, into the next day and year
      {"2024-12-31T23:59:59.999567", "24366.99999999"},
      {"2024-12-31T23:59:59.999568", "25001.00000000"},
      {"2026-03-01T23:59:59.9999", "26061.00000000"},
      {"2026-06-30T23:59:59.999999", "26182.00000000"},
      {"2026-01-01T00:00:00.000431", "26001.00000000"},
      {"2026-01-01T00:00:00.000432", "26001.00000001"},
      // the ends of the two-digit years: 1957-2056
      {"1957-01-01T00:00:00", "57001.00000000"},
      {"1956-12-31T23:59:59.9999996", "57001.00000000"},  // rounds into 1957
      {"1999-12-31T23:59:59.9999996", "00001.00000000"},
      {"2056-12-31T23:59:59", "56366.99998843"},  // 86399 / 86400 = 0.9999884259...
      // a leap second counts into the next day: 0.5 s = 0.0000057870... day
      {"2016-12-31T23:59:60.5", "17001.00000579"},
  };
  for (const auto& c : cases) EXPECT_EQ(EpochField(c.input), c.expected) << c.input;
}

TEST(EpochField, RefusesTimesOutsideTheTwoDigitYearsAndMalformedTimes) {
  // The first epoch lies 0.5 ms before 1957, more than half a unit, so it rounds to the last unit
  // of 1956 and is refused. The last one rounds up into 2057 and is refused although its own year
  // is 2056.
  for (const char* epoch : {"1956-12-31T23:59:59.9995", "1900-01-01T00:00:00",
                            "2057-01-01T00:00:00", "2056-12-31T23:59:59.9999996"}) {
    EXPECT_THAT(FaultOf([&] { EpochField(epoch); }),
                HasSubstr("is outside the years 1957-2056 that a TLE epoch can hold"))
        << epoch;
  }
  // Among the cases are dates that don't exist in 2026, such as February 29 and day 366, and
  // second 60 at noon, while the test above accepts it at the end of a day. A time offset, a
  // trailing blank and a point without digits are refused too.
  for (const char* epoch :
       {"", "2026-11-23", "2026-11-23T13:21", "2026-02-29T00:00:00", "2026-13-01T00:00:00",
        "2026-00-10T00:00:00", "2026-11-00T00:00:00", "2026-366T00:00:00", "2026-000T00:00:00",
        "2026-11-23T24:00:00", "2026-11-23T12:60:00", "2026-11-23T12:00:60", "2026-11-23T13:21:07.",
        "2026-11-23T13:21:07+01:00", "2026-11-23T13:21:07 ", "26-11-23T13:21:07",
        "2026/11/23T13:21:07", "2026-11-23T1:21:07", "26327.55633844"}) {
    EXPECT_EQ(FaultOf([&] { EpochField(epoch); }),
              "EPOCH \"" + std::string(epoch) +
                  "\" is not a date and time (YYYY-MM-DDThh:mm:ss or YYYY-DDDThh:mm:ss)")
        << epoch;
  }
}

// The number divided by 10000 picks the first character: 10 is A, 17 is H, 18 is J, 22 is N, 23 is
// P and 33 is Z. The remaining four digits follow, so 250042 becomes "R0042". The cases sit on
// both sides of each place where the letters jump.
TEST(CatalogueNumberField, FiveDigitsThenAlpha5UpTo339999) {
  const struct {
    int64_t number;
    const char* field;
  } cases[] = {
      {0, "00000"},      {7530, "07530"},   {99999, "99999"},  {100000, "A0000"}, {100001, "A0001"},
      {109999, "A9999"}, {110000, "B0000"}, {179999, "H9999"}, {180000, "J0000"},  // I is left out
      {220000, "N0000"}, {230000, "P0000"},                                        // and O
      {250042, "R0042"}, {339999, "Z9999"},
  };
  for (const auto& c : cases) EXPECT_EQ(CatalogueNumberField(c.number), c.field) << c.number;

  // Caught by hand, because EXPECT_THROW checks the type but not the message.
  try {
    CatalogueNumberField(340000);
    // Without this line the test would pass if the call returned normally.
    ADD_FAILURE() << "340000 has no TLE form";
  } catch (const RecordRefused& e) {
    EXPECT_STREQ(e.what(),
                 "catalogue number 340000 is above 339999, the largest a TLE can hold (Alpha-5)");
  }
  EXPECT_THROW(CatalogueNumberField(1'000'000), RecordRefused);
  // A number that is too large is refused as one a TLE can't hold, while a negative one is a fault
  // of the record, hence the two exception types.
  EXPECT_THROW(CatalogueNumberField(-1), RecordFault);
}

// The field has eight columns: "98067A" gets two blanks, and "23123ABC" fills it. Small letters
// become capitals, a designator already in TLE form is taken, and both an empty text and "UNKNOWN"
// give a blank field.
TEST(DesignatorField, YearLaunchAndPieceLeftAligned) {
  const TextCase cases[] = {
      {"1998-067A", "98067A  "}, {"1957-001B", "57001B  "}, {"2023-123ABC", "23123ABC"},
      {"1998-067a", "98067A  "}, {"98067A", "98067A  "},    {"", "        "},
      {"UNKNOWN", "        "},
  };
  for (const auto& c : cases) EXPECT_EQ(DesignatorField(c.input), c.expected) << c.input;
  // These miss the form by one thing or another: two launch digits, no piece, four letters, a
  // digit for the piece, an underscore, a trailing blank, or a two-digit year with a hyphen.
  for (const char* bad : {"1998-67A", "1998-067", "1998-067ABCD", "ISS", "1998-0674", "1998_067A",
                          "1998-067A ", "98-067A"}) {
    EXPECT_EQ(
        FaultOf([&] { DesignatorField(bad); }),
        "OBJECT_ID \"" + std::string(bad) + "\" is not an international designator (YYYY-NNNA)")
        << bad;
  }
}

TEST(FixedFields, AnglesMeanMotionEccentricityAndFirstDerivative) {
  EXPECT_EQ(AngleField("INCLINATION", "51.6416", 180), " 51.6416");
  EXPECT_EQ(AngleField("INCLINATION", "0", 180), "  0.0000");
  // The limit applies to the rounded value: 180.00004 becomes 180.0000 and fits.
  EXPECT_EQ(AngleField("INCLINATION", "180.00004", 180), "180.0000");
  // A value that rounds up to the full circle stays 360.0000 and is not turned into 0.
  EXPECT_EQ(AngleField("MEAN_ANOMALY", "359.99995", 360), "360.0000");
  // A small negative value that rounds to zero is accepted and loses its sign.
  EXPECT_EQ(AngleField("MEAN_ANOMALY", "-0.00004", 360), "  0.0000");
  // A half rounds up by the decimal digits as written, and the next line shows a value just below
  // the half going down.
  EXPECT_EQ(AngleField("MEAN_ANOMALY", "6.54275", 360), "  6.5428");
  EXPECT_EQ(AngleField("MEAN_ANOMALY", "6.54274999", 360), "  6.5427");

  EXPECT_EQ(MeanMotionField("MEAN_MOTION", "15.50103472"), "15.50103472");
  // The field is eleven columns wide, so a mean motion below 10 starts with a blank.
  EXPECT_EQ(MeanMotionField("MEAN_MOTION", "1.0027"), " 1.00270000");
  EXPECT_EQ(MeanMotionField("MEAN_MOTION", "99.999999994"), "99.99999999");
  // Input with an exponent is read as well; the ninth decimal, a 5, raises the eighth from 7 to 8.
  EXPECT_EQ(MeanMotionField("MEAN_MOTION", "2.005975075e0"), " 2.00597508");

  EXPECT_EQ(EccentricityField("ECCENTRICITY", "0.0012238"), "0012238");
  EXPECT_EQ(EccentricityField("ECCENTRICITY", "1.2238e-3"), "0012238");
  EXPECT_EQ(EccentricityField("ECCENTRICITY", "0"), "0000000");
  // Seven digits without a point are the limit: this value rounds down to the largest one, while
  // 0.99999995 would need an eighth digit and is refused in the next test.
  EXPECT_EQ(EccentricityField("ECCENTRICITY", "0.99999994"), "9999999");
  EXPECT_EQ(EccentricityField("ECCENTRICITY", "0.00000005"), "0000001");

  EXPECT_EQ(FirstDerivativeField("MEAN_MOTION_DOT", "0.00001234"), " .00001234");
  EXPECT_EQ(FirstDerivativeField("MEAN_MOTION_DOT", "-0.00001234"), "-.00001234");
  EXPECT_EQ(FirstDerivativeField("MEAN_MOTION_DOT", "-2.5e-7"), "-.00000025");
  // Halves of negative values round away from zero: -1.5e-8 becomes -2e-8.
  EXPECT_EQ(FirstDerivativeField("MEAN_MOTION_DOT", "-1.5e-8"), "-.00000002");
  // Rounded to zero, the value gets a blank in place of its minus sign.
  EXPECT_EQ(FirstDerivativeField("MEAN_MOTION_DOT", "-0.000000004"), " .00000000");
  EXPECT_EQ(FirstDerivativeField("MEAN_MOTION_DOT", "0.999999994"), " .99999999");

  // -0.000011606 is -0.11606e-4, and the field leaves out the zero and the point.
  EXPECT_EQ(ExponentField("BSTAR", "-0.000011606"), "-11606-4");
}

TEST(FixedFields, ValuesOutsideTheirFieldsAreRefusedByName) {
  // Many inputs lie just past a value the test above accepts: 180.00005 rounds to 180.0001, and
  // 99.999999995 to 100.00000000. 1e400 exceeds the range of a double, yet must be reported as out
  // of range and not as no number. The messages quote the input as given, not the rounded value.
  const struct {
    std::string message;
    const char* expected;
  } cases[] = {
      {FaultOf([] { AngleField("INCLINATION", "180.00005", 180); }),
       "INCLINATION \"180.00005\" is outside 0-180 degrees"},
      {FaultOf([] { AngleField("RA_OF_ASC_NODE", "-0.00005", 360); }),
       "RA_OF_ASC_NODE \"-0.00005\" is outside 0-360 degrees"},
      {FaultOf([] { AngleField("ARG_OF_PERICENTER", "1e400", 360); }),
       "ARG_OF_PERICENTER \"1e400\" is outside 0-360 degrees"},
      {FaultOf([] { AngleField("MEAN_ANOMALY", "12,5", 360); }),
       "MEAN_ANOMALY \"12,5\" is not a number"},
      {FaultOf([] { MeanMotionField("MEAN_MOTION", "99.999999995"); }),
       "MEAN_MOTION \"99.999999995\" is outside the TLE's range of mean motions (above 0, below "
       "100 a day)"},
      {FaultOf([] { MeanMotionField("MEAN_MOTION", "0.000000004"); }),
       "MEAN_MOTION \"0.000000004\" is outside the TLE's range of mean motions (above 0, below "
       "100 a day)"},
      {FaultOf([] { MeanMotionField("MEAN_MOTION", "-15.5"); }),
       "MEAN_MOTION \"-15.5\" is outside the TLE's range of mean motions (above 0, below 100 a "
       "day)"},
      {FaultOf([] { EccentricityField("ECCENTRICITY", "0.99999995"); }),
       "ECCENTRICITY \"0.99999995\" is outside 0-0.9999999"},
      {FaultOf([] { EccentricityField("ECCENTRICITY", "-0.001"); }),
       "ECCENTRICITY \"-0.001\" is outside 0-0.9999999"},
      {FaultOf([] { FirstDerivativeField("MEAN_MOTION_DOT", "-0.999999995"); }),
       "MEAN_MOTION_DOT \"-0.999999995\" does not fit the TLE's form .NNNNNNNN (its size must be "
       "below 1)"},
      {FaultOf([] { ExponentField("MEAN_MOTION_DDOT", "1e9"); }),
       "MEAN_MOTION_DDOT \"1e9\" does not fit the TLE's form NNNNN-N (its size must be below "
       "1e9)"},
      {FaultOf([] { ExponentField("BSTAR", "0.0001O"); }), "BSTAR \"0.0001O\" is not a number"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.message, c.expected);
}

// The value decides and not the spelling, so "25544.0" and "2.5544e4" are whole numbers.
TEST(WholeNumberOf, WholeValuesInRangeHoweverWritten) {
  EXPECT_EQ(WholeNumberOf("NORAD_CAT_ID", "25544", 0, 999999), 25544);
  EXPECT_EQ(WholeNumberOf("NORAD_CAT_ID", "25544.0", 0, 999999), 25544);
  EXPECT_EQ(WholeNumberOf("NORAD_CAT_ID", "2.5544e4", 0, 999999), 25544);
  EXPECT_EQ(WholeNumberOf("EPHEMERIS_TYPE", "0", 0, 9), 0);
  EXPECT_EQ(FaultOf([] { WholeNumberOf("NORAD_CAT_ID", "25544.5", 0, 999999); }),
            "NORAD_CAT_ID \"25544.5\" is not a whole number");
  EXPECT_EQ(FaultOf([] { WholeNumberOf("ELEMENT_SET_NO", "10000", 0, 9999); }),
            "ELEMENT_SET_NO \"10000\" is outside 0-9999");
  EXPECT_EQ(FaultOf([] { WholeNumberOf("ELEMENT_SET_NO", "-1", 0, 9999); }),
            "ELEMENT_SET_NO \"-1\" is outside 0-9999");
  // 1e30 is whole but too large for a 64-bit integer; it must still end in the range message.
  EXPECT_EQ(FaultOf([] { WholeNumberOf("REV_AT_EPOCH", "1e30", 0, 999999); }),
            "REV_AT_EPOCH \"1e30\" is outside 0-999999");
}

}  // namespace
}  // namespace omm2tle
