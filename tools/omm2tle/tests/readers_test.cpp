// The three readers and the choice between them: keys and value texts as written, the places
// that messages name, and the faults of records and files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tools/omm2tle/omm_csv.hpp"
#include "tools/omm2tle/omm_file.hpp"
#include "tools/omm2tle/omm_json.hpp"
#include "tools/omm2tle/omm_record.hpp"
#include "tools/omm2tle/omm_xml.hpp"

namespace omm2tle {
namespace {

using ::testing::HasSubstr;
using Fields = std::map<std::string, std::string, std::less<>>;

// Calls `read` and returns the message of the FileFault it throws, or "" when it throws nothing,
// so a missing fault fails the comparison. Exceptions of other types pass through and fail the
// test.
template <typename Read>
std::string FileFaultOf(Read read) {
  try {
    read();
  } catch (const FileFault& e) {
    return e.what();
  }
  return "";
}

TEST(ReadCsv, HeaderInAnyOrderQuotedFieldsAndLineNumbers) {
  const std::string text =
      "NORAD_CAT_ID,OBJECT_NAME,EPOCH,BSTAR\r\n"
      "25544,\"ISS (ZARYA)\",2026-11-23T13:21:07.641216,.11606E-4\r\n"
      "\r\n"
      "7530,\"OSCAR 7, \"\"AO-7\"\"\", 2026-11-24T00:00:00 ,\n"
      "43017,\"TWO\nLINES\",2026-11-25T00:00:00,0\n"
      "40069,METEOR-M 2,,\"1e-5\"";
  const std::vector<OmmRecord> records = ReadCsv(text);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].place, "line 2");
  EXPECT_EQ(records[0].fields, (Fields{{"NORAD_CAT_ID", "25544"},
                                       {"OBJECT_NAME", "ISS (ZARYA)"},
                                       {"EPOCH", "2026-11-23T13:21:07.641216"},
                                       {"BSTAR", ".11606E-4"}}));
  EXPECT_EQ(records[1].place, "line 4");  // the blank line 3 is skipped
  // A doubled quote inside a quoted field stands for one quote, and the comma there does not split
  // the field. The blanks around the epoch are trimmed.
  EXPECT_EQ(records[1].fields, (Fields{{"NORAD_CAT_ID", "7530"},
                                       {"OBJECT_NAME", "OSCAR 7, \"AO-7\""},
                                       {"EPOCH", "2026-11-24T00:00:00"}}));  // empty BSTAR: absent
  EXPECT_EQ(records[2].place, "line 5");
  EXPECT_EQ(records[2].fields.at("OBJECT_NAME"), "TWO\nLINES");
  EXPECT_EQ(records[3].place, "line 7");  // the quoted line break counts
  // The empty EPOCH between two commas is left out, like the empty BSTAR above, and the quotes
  // around 1e-5 are not part of the value.
  EXPECT_EQ(records[3].fields,
            (Fields{{"NORAD_CAT_ID", "40069"}, {"OBJECT_NAME", "METEOR-M 2"}, {"BSTAR", "1e-5"}}));
  for (const OmmRecord& r : records) EXPECT_EQ(r.fault, "") << r.place;
}

TEST(ReadCsv, FaultyRowsAreFaultyRecordsTheOthersAreRead) {
  const std::string text =
      "\n"
      "object_name,norad_cat_id\n"  // keys in any letter case
      "A,1\n"
      "B\n"
      "C,3,extra\n"
      "\"D\"x,4\n"
      "E,5\n"
      "\"F,6\n"
      "G,7\n";
  const std::vector<OmmRecord> records = ReadCsv(text);
  // Six records from seven rows: the quote opened before F is never closed and takes in row G as
  // well.
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[0].place, "line 3");
  EXPECT_EQ(records[0].fields, (Fields{{"OBJECT_NAME", "A"}, {"NORAD_CAT_ID", "1"}}));
  EXPECT_EQ(records[1].fault, "1 fields where the header has 2");
  EXPECT_EQ(records[2].fault, "3 fields where the header has 2");
  EXPECT_EQ(records[3].place, "line 6");
  EXPECT_EQ(records[3].fault, "text after the closing quote of a field");
  EXPECT_EQ(records[4].fault, "");
  EXPECT_EQ(records[5].place, "line 8");  // the quote swallows the rest of the file
  EXPECT_EQ(records[5].fault, "a quoted field is not closed");
}

TEST(ReadCsv, AFileWithoutAHeaderOfOmmKeys) {
  EXPECT_EQ(FileFaultOf([] { ReadCsv("ISS (ZARYA)\n1 25544U 98067A ...\n"); }),
            "line 1 is not a header of OMM keys (NORAD_CAT_ID, EPOCH, MEAN_MOTION, ...)");
  EXPECT_EQ(FileFaultOf([] { ReadCsv("\n\nNo GP data found\n"); }),
            "line 3 is not a header of OMM keys (NORAD_CAT_ID, EPOCH, MEAN_MOTION, ...)");
  // Keys are compared in upper case, so "epoch" repeats EPOCH.
  EXPECT_EQ(FileFaultOf([] { ReadCsv("EPOCH,BSTAR,epoch\n"); }),
            "line 1: the header names EPOCH twice");
  EXPECT_EQ(FileFaultOf([] { ReadCsv("\"EPOCH,BSTAR\n"); }),
            "line 1: a quoted field is not closed");
}

// Numbers must arrive as the digits in the file: a trip through double could turn 1.0e-5 into
// 1e-05, and 18446744073709551615 (2^64 - 1) does not fit a signed 64-bit integer. The null, the
// empty text and the nested EXTRA are absent from the fields.
TEST(ReadJson, ArrayOfObjectsWithNumbersKeptAsWritten) {
  const std::string text = R"json([
    {"OBJECT_NAME": "ISS (ZARYA)", "NORAD_CAT_ID": 25544, "BSTAR": 0.00011606,
     "MEAN_MOTION_DDOT": 1.0e-5, "MEAN_MOTION": "15.50103472", "DECAY_DATE": null,
     "REV_AT_EPOCH": 18446744073709551615, "ELEMENT_SET_NO": -1,
     "EXTRA": {"NESTED": [1, {"EPOCH": 3}]}, "OBJECT_ID": ""},
    {"object_name": "A\u00d1B", "EPOCH": "2026-11-23T13:21:07.641216"}
  ])json";
  const std::vector<OmmRecord> records = ReadJson(text);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].place, "object 1");
  // A nested value under EXTRA is no fault, whereas the next test shows that an array under EPOCH
  // is one.
  EXPECT_EQ(records[0].fault, "");
  EXPECT_EQ(records[0].fields, (Fields{{"OBJECT_NAME", "ISS (ZARYA)"},
                                       {"NORAD_CAT_ID", "25544"},
                                       {"BSTAR", "0.00011606"},
                                       {"MEAN_MOTION_DDOT", "1.0e-5"},
                                       {"MEAN_MOTION", "15.50103472"},
                                       {"REV_AT_EPOCH", "18446744073709551615"},
                                       {"ELEMENT_SET_NO", "-1"}}));
  EXPECT_EQ(records[1].place, "object 2");
  EXPECT_EQ(records[1].fields, (Fields{{"OBJECT_NAME",
                                        "A\xC3\x91"
                                        "B"},
                                       {"EPOCH", "2026-11-23T13:21:07.641216"}}));
}

// A single object is read like an array of one, so its place is "object 1" too.
TEST(ReadJson, OneObjectAndTheFaultsOfRecords) {
  const std::vector<OmmRecord> one = ReadJson(R"( {"NORAD_CAT_ID": "25544"} )");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].place, "object 1");
  EXPECT_EQ(one[0].fields, (Fields{{"NORAD_CAT_ID", "25544"}}));

  // Every element of the array takes a number, even one that is not an object, so the sound record
  // at the end is object 6.
  const std::vector<OmmRecord> records = ReadJson(
      R"([{"EPOCH": [1]}, 7, {"BSTAR": true}, {"BSTAR": 1, "BSTAR": 2}, [], {"MEAN_MOTION": 1}])");
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[0].fault, "EPOCH is neither a number nor text");
  EXPECT_EQ(records[1].fault, "not an object of OMM keys");
  EXPECT_EQ(records[2].fault, "BSTAR is neither a number nor text");
  EXPECT_EQ(records[3].fault, "BSTAR is given twice");
  EXPECT_EQ(records[4].fault, "not an object of OMM keys");
  EXPECT_EQ(records[5].place, "object 6");
  EXPECT_EQ(records[5].fault, "");
  // An empty array is no fault for ReadJson itself; ReadOmm is where it becomes one, as the last
  // test here shows.
  EXPECT_TRUE(ReadJson("[]").empty());
}

TEST(ReadJson, TextThatIsNotJsonOrNotOmm) {
  // The colon is missing on the third line, and the 2 that stands in its place is the 10th
  // character there.
  EXPECT_THAT(FileFaultOf([] { ReadJson("[\n{\"EPOCH\": 1},\n{\"EPOCH\" 2}]"); }),
              HasSubstr("not JSON: parse error at line 3, column 10"));
  EXPECT_THAT(FileFaultOf([] { ReadJson("[{\"EPOCH\": 1}"); }), HasSubstr("not JSON"));
  EXPECT_THAT(FileFaultOf([] { ReadJson("[1] [2]"); }), HasSubstr("not JSON"));
  // This text is sound JSON, so the message says that it is not OMM instead of calling it a parse
  // error.
  EXPECT_EQ(FileFaultOf([] { ReadJson("\"text\""); }),
            "not OMM in JSON: neither an array of objects nor an object");
}

// The NDM form as catalogues serve it, shortened: two records, attributes and comments.
constexpr const char* kNdm = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<ndm xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="https://sanaregistry.org/r/ndmxml_unqualified/ndmxml-2.0.0-master-2.0.xsd">
<omm id="CCSDS_OMM_VERS" version="2.0">
<header><CREATION_DATE>2026-11-24T00:00:00</CREATION_DATE><ORIGINATOR>18 SPCS</ORIGINATOR></header>
<body><segment>
<metadata><COMMENT>first</COMMENT><OBJECT_NAME>ISS (ZARYA)</OBJECT_NAME><OBJECT_ID>1998-067A</OBJECT_ID><CENTER_NAME>EARTH</CENTER_NAME><REF_FRAME>TEME</REF_FRAME><TIME_SYSTEM>UTC</TIME_SYSTEM><MEAN_ELEMENT_THEORY>SGP4</MEAN_ELEMENT_THEORY></metadata>
<data><meanElements><EPOCH>2026-11-23T13:21:07.641216</EPOCH><MEAN_MOTION units="rev/day"> 15.50103472 </MEAN_MOTION></meanElements>
<tleParameters><NORAD_CAT_ID>25544</NORAD_CAT_ID><BSTAR units="1/ER"><![CDATA[.11606E-4]]></BSTAR></tleParameters>
<userDefinedParameters><USER_DEFINED parameter="A">1</USER_DEFINED><USER_DEFINED parameter="B">2</USER_DEFINED></userDefinedParameters>
</data></segment></body></omm>
<omm id="CCSDS_OMM_VERS" version="2.0"><body><segment><metadata><OBJECT_NAME>AO-7</OBJECT_NAME></metadata>
<data><tleParameters><NORAD_CAT_ID>7530</NORAD_CAT_ID><NORAD_CAT_ID>7531</NORAD_CAT_ID></tleParameters></data></segment></body></omm>
</ndm>
)xml";

TEST(ReadXml, EveryOmmElementOfAnNdmIsARecord) {
  const std::vector<OmmRecord> records = ReadXml(kNdm);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].place, "omm 1 at line 3");
  EXPECT_EQ(records[0].fault, "");
  // The blanks around the mean motion are gone, and BSTAR comes out of its CDATA section. COMMENT
  // and USER_DEFINED give no field; the second stands twice in the record, yet the fault stays
  // empty.
  EXPECT_EQ(records[0].fields, (Fields{{"CREATION_DATE", "2026-11-24T00:00:00"},
                                       {"ORIGINATOR", "18 SPCS"},
                                       {"OBJECT_NAME", "ISS (ZARYA)"},
                                       {"OBJECT_ID", "1998-067A"},
                                       {"CENTER_NAME", "EARTH"},
                                       {"REF_FRAME", "TEME"},
                                       {"TIME_SYSTEM", "UTC"},
                                       {"MEAN_ELEMENT_THEORY", "SGP4"},
                                       {"EPOCH", "2026-11-23T13:21:07.641216"},
                                       {"MEAN_MOTION", "15.50103472"},
                                       {"NORAD_CAT_ID", "25544"},
                                       {"BSTAR", ".11606E-4"}}));
  EXPECT_EQ(records[1].place, "omm 2 at line 11");
  // A key given twice makes this one record faulty; ReadXml still returns both.
  EXPECT_EQ(records[1].fault, "NORAD_CAT_ID is given twice");
}

TEST(ReadXml, AloneOrWithNamespacePrefixes) {
  const std::vector<OmmRecord> alone = ReadXml(
      "<omm><body><segment><data><meanElements><EPOCH>2026-11-23T00:00:00</EPOCH>"
      "</meanElements></data></segment></body></omm>");
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(alone[0].place, "omm 1 at line 1");
  EXPECT_EQ(alone[0].fields, (Fields{{"EPOCH", "2026-11-23T00:00:00"}}));

  // Here every element has the prefix "n:", and neither the search for <omm> nor the key may
  // depend on it.
  const std::vector<OmmRecord> prefixed = ReadXml(
      "<n:ndm xmlns:n=\"urn:ccsds:schema:ndmxml\">\n"
      "<n:omm><n:body><n:segment><n:data><n:tleParameters><n:NORAD_CAT_ID>25544</n:NORAD_CAT_ID>"
      "</n:tleParameters></n:data></n:segment></n:body></n:omm></n:ndm>");
  ASSERT_EQ(prefixed.size(), 1u);
  EXPECT_EQ(prefixed[0].place, "omm 1 at line 2");
  EXPECT_EQ(prefixed[0].fields, (Fields{{"NORAD_CAT_ID", "25544"}}));
}

TEST(ReadXml, TextThatIsNotXmlOrHoldsNoOmm) {
  EXPECT_EQ(FileFaultOf([] { ReadXml("<ndm>\n<omm>\n<EPOCH>1</EPOCH>\n</ndm>"); }),
            "not XML: Start-end tags mismatch at line 4");
  // Sound XML without the wanted element gets a message of its own, with no line.
  EXPECT_EQ(FileFaultOf([] { ReadXml("<ndm><opm/></ndm>"); }), "not OMM in XML: no <omm> element");
}

// The first character after white space and the UTF-8 byte order mark (EF BB BF) tells the form:
// "<" is XML, "[" or "{" is JSON, and a letter, as in a header, is CSV. With nothing left after
// the mark and the white space, the file counts as empty.
TEST(ReadOmm, TheFormIsToldByContent) {
  EXPECT_EQ(FormOf("\xEF\xBB\xBF  \r\n<ndm/>"), OmmForm::kXml);
  EXPECT_EQ(FormOf("\n [ ]"), OmmForm::kJson);
  EXPECT_EQ(FormOf("{}"), OmmForm::kJson);
  EXPECT_EQ(FormOf("OBJECT_NAME,EPOCH"), OmmForm::kCsv);
  EXPECT_EQ(FileFaultOf([] { FormOf(" \r\n\t"); }), "is empty");
  EXPECT_EQ(FileFaultOf([] { ReadOmm("\xEF\xBB\xBF"); }), "is empty");

  const std::vector<OmmRecord> csv = ReadOmm("\xEF\xBB\xBFNORAD_CAT_ID\n25544\n");
  ASSERT_EQ(csv.size(), 1u);
  EXPECT_EQ(csv[0].fields, (Fields{{"NORAD_CAT_ID", "25544"}}));  // the mark is not in the key
  EXPECT_EQ(ReadOmm("\xEF\xBB\xBF[{\"EPOCH\": 1}]").size(), 1u);
  EXPECT_EQ(ReadOmm("\xEF\xBB\xBF<omm/>").size(), 1u);
  // Both inputs are well formed but yield no records: an array without elements, and a header
  // followed by a blank line.
  EXPECT_EQ(FileFaultOf([] { ReadOmm("[]"); }), "holds no OMM records");
  EXPECT_EQ(FileFaultOf([] { ReadOmm("NORAD_CAT_ID,EPOCH\r\n\r\n"); }), "holds no OMM records");
}

}  // namespace
}  // namespace omm2tle
