// Whole sets from OMM records: the layout column by column, the values as the kit's own field
// reader gets them back, and the records that are faulty or refused.
#include "tools/omm2tle/tle_writer.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "shared/element_set.hpp"
#include "tools/omm2tle/omm_record.hpp"

namespace omm2tle {
namespace {

using Fields = std::initializer_list<std::pair<const char*, const char*>>;

OmmRecord RecordOf(Fields fields) {
  OmmRecord record;
  // Goes through AddField, so a test record is filled by the same function the header offers for
  // building one.
  for (const auto& [key, value] : fields) AddField(record, key, value);
  return record;
}

// The ISS as a published OMM gives it, with a few values chosen to show rounding and sign forms.
const Fields kIss = {
    {"OBJECT_NAME", "ISS (ZARYA)"},
    {"OBJECT_ID", "1998-067A"},
    {"EPOCH", "2026-11-23T13:21:07.641216"},
    {"MEAN_MOTION", "15.50103472"},
    {"ECCENTRICITY", "0.0006703"},
    {"INCLINATION", "51.6416"},
    {"RA_OF_ASC_NODE", "247.4627"},
    {"ARG_OF_PERICENTER", "130.5360"},
    {"MEAN_ANOMALY", "325.0288"},
    {"EPHEMERIS_TYPE", "0"},
    {"CLASSIFICATION_TYPE", "U"},
    {"NORAD_CAT_ID", "25544"},
    {"ELEMENT_SET_NO", "999"},
    {"REV_AT_EPOCH", "56353"},
    {"BSTAR", "-0.000011606"},
    {"MEAN_MOTION_DOT", "-0.00002182"},
    {"MEAN_MOTION_DDOT", "0"},
};

// Gives a complete, valid record with a few differences, so that a fault in a test comes from the
// named change. Keys that kIss lacks, such as TIME_SYSTEM, can be added through the changes.
OmmRecord Iss(Fields changes = {}, std::initializer_list<const char*> removed = {}) {
  OmmRecord record = RecordOf(kIss);
  // Removal comes before the changes, so a key named in both ends up with its changed value.
  for (const char* key : removed) record.fields.erase(key);
  // Assigns to the field directly and so replaces the value from kIss.
  for (const auto& [key, value] : changes) record.fields[key] = value;
  return record;
}

// The set itself is dropped. An empty text means that the record was converted without a fault.
std::string FaultOf(const OmmRecord& record) {
  try {
    ElementSetOf(record);
  } catch (const RecordFault& e) {
    return e.what();
  }
  return "";
}

TEST(ElementSetOf, TheColumnsOfTheNoradLayout) {
  const shared::ElementSet set = ElementSetOf(Iss());
  // Check digits worked out by hand: the digits of columns 1-68 plus one for each minus sign.
  //                        1         2         3         4         5         6
  //               123456789012345678901234567890123456789012345678901234567890123456789
  EXPECT_EQ(set.line1, "1 25544U 98067A   26327.55633844 -.00002182  00000+0 -11606-4 0  9990");
  EXPECT_EQ(set.line2, "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50103472563539");
  // The 11 characters of the name are followed by 13 blanks.
  EXPECT_EQ(set.name, "ISS (ZARYA)             ");
  EXPECT_TRUE(shared::ElementSetValid(set.line1, set.line2));
}

// The small class letter becomes a capital, and set number 7 is aligned right in its four columns.
// Of revolution 123456 only the last five digits fit, so the line shows 23456. The designator
// keeps two digits of its year without the epoch's limit to 1957-2056.
TEST(ElementSetOf, CarriesClassificationEphemerisTypeAndTheFourAndFiveColumnNumbers) {
  const shared::ElementSet set = ElementSetOf(Iss({{"CLASSIFICATION_TYPE", "c"},
                                                   {"EPHEMERIS_TYPE", "2"},
                                                   {"ELEMENT_SET_NO", "7"},
                                                   {"REV_AT_EPOCH", "123456"},
                                                   {"NORAD_CAT_ID", "339999"},
                                                   {"OBJECT_ID", "2057-001BCD"}}));
  EXPECT_EQ(set.line1, "1 Z9999C 57001BCD 26327.55633844 -.00002182  00000+0 -11606-4 2    71");
  EXPECT_EQ(set.line2, "2 Z9999  51.6416 247.4627 0006703 130.5360 325.0288 15.50103472234563");
  const shared::ElementSet wide =
      ElementSetOf(Iss({{"ELEMENT_SET_NO", "9999"}, {"REV_AT_EPOCH", "99999"}}));
  // substr counts from 0, so 64 is column 65. At full width the set number touches the check
  // digit: the sum is 179, hence the fifth 9.
  EXPECT_EQ(wide.line1.substr(64), "99999");  // columns 65-68 and the check digit
  EXPECT_EQ(wide.line2.substr(63, 5), "99999");
}

// Checks the writer against a reader of its own kind: an error in a column shifts what the reader
// sees, even where the line looks right. The reader's arguments are the first column and the
// width.
TEST(ElementSetOf, TheKitsFieldReaderGetsTheOmmValuesBack) {
  const OmmRecord record = Iss({{"MEAN_MOTION_DDOT", "-1.2345e-6"},
                                {"BSTAR", "0.00012345"},
                                {"MEAN_MOTION_DOT", "0.00012345"},
                                {"ECCENTRICITY", "0.7318036"}});
  const shared::ElementSet set = ElementSetOf(record);
  const std::string& l1 = set.line1;
  const std::string& l2 = set.line2;
  EXPECT_DOUBLE_EQ(shared::FieldReal(l1, 19, 14), 26327.55633844);
  EXPECT_DOUBLE_EQ(shared::FieldReal(l1, 34, 10), 0.00012345);
  // The mantissa has no point in the line, so five digits are scaled by 1e-5. -1.2345e-6 is
  // -0.12345e-5, which gives the exponent -5 on the next line.
  EXPECT_DOUBLE_EQ(shared::FieldReal(l1, 45, 6) * 1e-5, -0.12345);
  EXPECT_EQ(shared::FieldInt(l1, 51, 2), -5);
  EXPECT_DOUBLE_EQ(shared::FieldReal(l1, 54, 6) * 1e-5, 0.12345);
  EXPECT_EQ(shared::FieldInt(l1, 60, 2), -3);
  EXPECT_EQ(shared::FieldInt(l1, 66, 3), 999);
  EXPECT_DOUBLE_EQ(shared::FieldReal(l2, 9, 8), 51.6416);
  EXPECT_DOUBLE_EQ(shared::FieldReal(l2, 18, 8), 247.4627);
  EXPECT_DOUBLE_EQ(shared::FieldReal(l2, 27, 7) * 1e-7, 0.7318036);
  EXPECT_DOUBLE_EQ(shared::FieldReal(l2, 35, 8), 130.5360);
  EXPECT_DOUBLE_EQ(shared::FieldReal(l2, 44, 8), 325.0288);
  EXPECT_DOUBLE_EQ(shared::FieldReal(l2, 53, 11), 15.50103472);
  EXPECT_TRUE(shared::ElementSetValid(l1, l2));
}

// One key is taken out at a time from a record that is otherwise complete, so the message can only
// be about that key.
TEST(ElementSetOf, MissingRequiredKeysAreNamed) {
  for (const char* key :
       {"NORAD_CAT_ID", "EPOCH", "MEAN_MOTION", "ECCENTRICITY", "INCLINATION", "RA_OF_ASC_NODE",
        "ARG_OF_PERICENTER", "MEAN_ANOMALY", "BSTAR", "MEAN_MOTION_DOT", "MEAN_MOTION_DDOT"}) {
    EXPECT_EQ(FaultOf(Iss({}, {key})), std::string("no ") + key);
  }
}

// Without a name the catalogue number takes its place. The class falls back to U, the designator
// stays blank, and the other three become 0 aligned right in their columns. The last digit of each
// line is still the check digit, from the sums 113 and 167.
TEST(ElementSetOf, OptionalKeysHaveTheirDefaults) {
  const shared::ElementSet set =
      ElementSetOf(Iss({}, {"OBJECT_NAME", "OBJECT_ID", "CLASSIFICATION_TYPE", "EPHEMERIS_TYPE",
                            "ELEMENT_SET_NO", "REV_AT_EPOCH"}));
  EXPECT_EQ(set.name, "25544                   ");
  EXPECT_EQ(set.line1, "1 25544U          26327.55633844 -.00002182  00000+0 -11606-4 0    03");
  EXPECT_EQ(set.line2, "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50103472    07");
}

// The four keys are missing from kIss, so the other tests show that their absence is accepted. The
// theory is compared without regard to case but as a whole, which is why "SGP4-XP" is not taken
// for "SGP4".
TEST(ElementSetOf, OnlySgp4MeanElementsOfTheEarthInUtc) {
  EXPECT_EQ(FaultOf(Iss({{"MEAN_ELEMENT_THEORY", "SGP4"},
                         {"TIME_SYSTEM", "UTC"},
                         {"CENTER_NAME", "EARTH"},
                         {"REF_FRAME", "TEME"}})),
            "");
  EXPECT_EQ(FaultOf(Iss({{"MEAN_ELEMENT_THEORY", "sgp4"}})), "");
  EXPECT_EQ(FaultOf(Iss({{"MEAN_ELEMENT_THEORY", "SGP4-XP"}})),
            "MEAN_ELEMENT_THEORY \"SGP4-XP\": not the SGP4 mean elements (earth, TEME, UTC) that "
            "a TLE holds");
  EXPECT_THAT(FaultOf(Iss({{"TIME_SYSTEM", "TAI"}})), ::testing::StartsWith("TIME_SYSTEM \"TAI\""));
  EXPECT_THAT(FaultOf(Iss({{"CENTER_NAME", "MOON"}})), ::testing::StartsWith("CENTER_NAME"));
  EXPECT_THAT(FaultOf(Iss({{"REF_FRAME", "GCRF"}})), ::testing::StartsWith("REF_FRAME"));
}

TEST(ElementSetOf, FaultsOfTheRecordAndOfItsValues) {
  OmmRecord faulty = Iss();
  // A fault noted on the record itself is reported even though all its fields are good.
  faulty.fault = "17 fields where the header has 18";
  EXPECT_EQ(FaultOf(faulty), "17 fields where the header has 18");
  EXPECT_EQ(FaultOf(Iss({{"CLASSIFICATION_TYPE", "UC"}})),
            "CLASSIFICATION_TYPE \"UC\" is not one letter");
  EXPECT_EQ(FaultOf(Iss({{"EPHEMERIS_TYPE", "10"}})), "EPHEMERIS_TYPE \"10\" is outside 0-9");
  EXPECT_EQ(FaultOf(Iss({{"ELEMENT_SET_NO", "10000"}})),
            "ELEMENT_SET_NO \"10000\" is outside 0-9999");
  // The upper limit is far above the five columns, because longer revolution numbers are cut to
  // their last digits and not reported.
  EXPECT_EQ(FaultOf(Iss({{"REV_AT_EPOCH", "-1"}})),
            "REV_AT_EPOCH \"-1\" is outside 0-999999999999");
  EXPECT_EQ(FaultOf(Iss({{"NORAD_CAT_ID", "-5"}})),
            "NORAD_CAT_ID \"-5\" is outside 0-999999999999");
}

// A number above 339999 passes the wide range check of its key and is refused for lack of a TLE
// form. If another value is faulty as well, the fault is what the caller gets, so a bad record is
// not mistaken for a sound one that merely can't be written.
TEST(ElementSetOf, ALargeCatalogueNumberIsRefusedUnlessTheRecordIsAlsoFaulty) {
  EXPECT_THROW(ElementSetOf(Iss({{"NORAD_CAT_ID", "340000"}})), RecordRefused);
  EXPECT_EQ(FaultOf(Iss({{"NORAD_CAT_ID", "340000"}, {"MEAN_MOTION", "x"}})),
            "MEAN_MOTION \"x\" is not a number");
}

TEST(NameLineOf, CodePage437PaddedTo24AndNoLineBreaks) {
  EXPECT_EQ(NameLineOf(RecordOf({{"OBJECT_NAME", "AO-7"}})), "AO-7                    ");
  // UTF-8 N with tilde is CP437 0xA5; a character CP437 lacks becomes '?'
  EXPECT_EQ(NameLineOf(RecordOf({{"OBJECT_NAME", "\xC3\x91USAT \xE2\x82\xAC"}})),
            "\xA5USAT ?                 ");
  // CR, LF and tab become one blank each, which keeps the name on a single line of the output.
  EXPECT_EQ(NameLineOf(RecordOf({{"OBJECT_NAME", "A\r\nB\tC"}})), "A  B C                  ");
  // The 31 characters go past the 24 of the padding and must come back uncut.
  const std::string long_name = "STARLINK-31234 [DTC] EXTRA LONG";
  EXPECT_EQ(NameLineOf(RecordOf({{"OBJECT_NAME", long_name.c_str()}})), long_name);
}

// The comma appears only when both parts are there. An empty record gives an empty label and no
// exception, so incomplete records can be labelled too.
TEST(ObjectLabel, NameAndNumberAsGiven) {
  EXPECT_EQ(ObjectLabel(Iss()), "ISS (ZARYA), 25544");
  EXPECT_EQ(ObjectLabel(Iss({}, {"OBJECT_NAME"})), "25544");
  EXPECT_EQ(ObjectLabel(Iss({}, {"NORAD_CAT_ID"})), "ISS (ZARYA)");
  EXPECT_EQ(ObjectLabel(OmmRecord{}), "");
}

}  // namespace
}  // namespace omm2tle
