// The round trip of real published sets: each set of the test data is written as OMM in CSV,
// JSON and XML, its values worked out here from the TLE's columns (text operations and a
// calendar of this file's own, not the converter's code), then converted back; the lines must
// come back byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/omm2tle/omm2tle.hpp"

namespace omm2tle {
namespace {

// The lines are held without their CR LF, and the name keeps its padding blanks, so comparing
// names also compares the padding.
struct Set {
  std::string name, line1, line2;
};

// Binary mode keeps the CR LF pairs as they are on platforms that translate line ends. A file that
// can't be opened gives an empty text, which the count check at the start of the test then
// catches.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Splits at CR LF only, so a lone LF stays inside its line and shows up as a difference. It serves
// both the original text and the converter's output.
std::vector<Set> SetsOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find("\r\n", pos);
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  std::vector<Set> sets;
  // One or two lines left over after the last full group of three are dropped here without a sign;
  // the comparison of the whole text at the end of the test is what notices them.
  for (std::size_t k = 0; k + 2 < lines.size(); k += 3) {
    sets.push_back({lines[k], lines[k + 1], lines[k + 2]});
  }
  return sets;
}

// Takes TLE columns as the format counts them, from 1 and with both ends included: columns 3 to 7
// become substr(2, 5). A line that ends before the first column makes substr throw.
std::string Columns(const std::string& line, int first, int last) {
  return line.substr(static_cast<std::size_t>(first - 1),
                     static_cast<std::size_t>(last - first + 1));
}

// Removes blanks at both ends and no other white space; blanks inside a name stay, and a field of
// blanks becomes an empty text.
std::string Stripped(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// Holds for 0 to 99 only: 7 gives "07", but 100 would put the character after '9' in the tens
// place.
std::string TwoDigits(int v) {
  return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10);
}

// The mantissa-and-exponent fields (second derivative, B*) in three spellings of one value.
struct ExponentValue {
  bool negative;
  std::string mantissa;  // five digits, an implied point in front
  // The power of ten that goes with 0.mantissa: mantissa 12345 and exponent -3 mean 0.12345e-3.
  int exponent;
};

// Works by position: the sign or a blank, five digits, the exponent's sign, one exponent digit.
// "-11606-4" gives negative, "11606" and -4. Only a '-' makes the exponent negative, so " 00000+0"
// has exponent 0.
ExponentValue ExponentValueOf(const std::string& field) {  // 8 columns: " 12345-3"
  return {field[0] == '-', field.substr(1, 5), (field[6] == '-' ? -1 : 1) * (field[7] - '0')};
}

std::string Sign(const ExponentValue& v) { return v.negative ? "-" : ""; }

// The exponent's sign is written even when it is plus, so a zero field comes out as "0.00000E+0".
std::string PointForm(const ExponentValue& v) {  // "-0.11606E-4"
  return Sign(v) + "0." + v.mantissa + "E" + (v.exponent < 0 ? "-" : "+") +
         std::to_string(v.exponent < 0 ? -v.exponent : v.exponent);
}

// Moving the point one digit to the right makes the exponent one lower: 0.11606e-4 is 1.1606e-5. A
// zero field becomes "0.0000e-1", still zero. A positive exponent gets no plus sign here, unlike
// in PointForm.
std::string ScientificForm(const ExponentValue& v) {  // "-1.1606e-5"
  return Sign(v) + v.mantissa.substr(0, 1) + "." + v.mantissa.substr(1) + "e" +
         std::to_string(v.exponent - 1);
}

std::string PlainForm(const ExponentValue& v) {  // "-0.000011606"
  // With no digits before the point, the exponent counts the zeros after it: -4 gives "0.0000" and
  // then 11606, and 0 puts the mantissa right behind the point.
  if (v.exponent <= 0)
    return Sign(v) + "0." + std::string(static_cast<std::size_t>(-v.exponent), '0') + v.mantissa;
  const auto whole = static_cast<std::size_t>(v.exponent);
  // From exponent 5 on, the five digits are all before the point and zeros fill the rest: 11606
  // with exponent 6 is "116060".
  if (whole >= 5) return Sign(v) + v.mantissa + std::string(whole - 5, '0');
  // Exponents 1 to 4 put the point inside the mantissa: 11606 with exponent 2 is "11.606".
  return Sign(v) + v.mantissa.substr(0, whole) + "." + v.mantissa.substr(whole);
}

// The OMM values of a set, as text.
struct Omm {
  // The epoch is kept in three texts, one for each form: the calendar date for CSV, the day of the
  // year for XML and the shifted time for JSON.
  std::string name, id, epoch_calendar, epoch_day_of_year, epoch_jittered, mean_motion,
      eccentricity, inclination, node, perigee, anomaly, ephemeris_type, classification, number,
      set_number, revolution, first_derivative;
  // These two stay in parts because each form spells them differently: PointForm in CSV,
  // ScientificForm in JSON, PlainForm in XML.
  ExponentValue second_derivative, bstar;
};

bool Leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Most values are cut out as text and never pass through a floating-point number, so no rounding
// here can hide or cause a difference in the converted lines.
Omm OmmOf(const Set& set) {
  const std::string& l1 = set.line1;
  const std::string& l2 = set.line2;
  Omm omm;
  omm.name = Stripped(set.name);
  // Going through an integer drops leading zeros: "07530" becomes "7530". stoi throws on a field
  // that starts with a letter, so the test data must keep to catalogue numbers of plain digits.
  omm.number = std::to_string(std::stoi(Columns(l1, 3, 7)));
  omm.classification = Columns(l1, 8, 8);
  // Two year digits, three launch digits, then one to three letters: "98067A" becomes "1998-067A".
  // A blank designator makes stoi throw, so the sets in the data need one.
  const std::string designator = Stripped(Columns(l1, 10, 17));
  const int designator_year = std::stoi(designator.substr(0, 2));
  // Years 57 to 99 belong to the 1900s and 00 to 56 to the 2000s, the same split as for the epoch
  // below.
  omm.id = std::to_string(designator_year < 57 ? 2000 + designator_year : 1900 + designator_year) +
           "-" + designator.substr(2, 3) + designator.substr(5);

  // Epoch: 1e-8 day is 864 microseconds, the sixth decimal of the second that sources give.
  const int two_digit_year = std::stoi(Columns(l1, 19, 20));
  const int year = two_digit_year < 57 ? 2000 + two_digit_year : 1900 + two_digit_year;
  const int day_of_year = std::stoi(Columns(l1, 21, 23));
  // The eight decimals of the day as a whole number, which keeps the arithmetic exact. 55633844
  // units times 864 are 48067641216 microseconds, more than 32 bits hold.
  const int64_t units = std::stoll(Columns(l1, 25, 32));
  // The JSON form gets epochs off by up to 0.3 ms, less than half of 1e-8 day (0.432 ms), to
  // show the rounding to the nearest unit.
  auto time_of = [&](int64_t microseconds) {
    const int64_t seconds = microseconds / 1'000'000;
    // to_string drops leading zeros, so the fraction is filled up to six digits: 42 microseconds
    // must read "000042". For 48067641216 the result is "T13:21:07.641216".
    std::string fraction = std::to_string(microseconds % 1'000'000);
    fraction = std::string(6 - fraction.size(), '0') + fraction;
    return "T" + TwoDigits(static_cast<int>(seconds / 3600)) + ":" +
           TwoDigits(static_cast<int>(seconds / 60 % 60)) + ":" +
           TwoDigits(static_cast<int>(seconds % 60)) + "." + fraction;
  };
  // The remainder by 3 picks -300, 0 or +300 microseconds: 55633844 leaves 2, so its time moves to
  // 13:21:07.641516. Midnight is left alone because -300 would give a negative time of day.
  const int64_t jitter = units == 0 ? 0 : (units % 3 - 1) * 300;
  const int month_days[] = {31, Leap(year) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month counts from 0 and the day from 1. Day 327 of 2026 loses 304 days over ten months,
  // which leaves month 10 and day 23, written as "2026-11-23".
  int month = 0, day = day_of_year;
  while (day > month_days[month]) day -= month_days[month++];
  const std::string date = std::to_string(year) + "-" + TwoDigits(month + 1) + "-" + TwoDigits(day);
  omm.epoch_calendar = date + time_of(units * 864);
  omm.epoch_jittered = date + time_of(units * 864 + jitter);
  // The day number needs three digits in this form, so day 60 is written "060".
  std::string doy = std::to_string(day_of_year);
  omm.epoch_day_of_year = std::to_string(year) + "-" + std::string(3 - doy.size(), '0') + doy +
                          time_of(units * 864) + "Z";

  // The field has a sign or a blank and then a point without a zero. The first character is
  // replaced by "-0" or "0", which also makes the text a valid JSON number: "-.00000040" becomes
  // "-0.00000040".
  const std::string dot = Columns(l1, 34, 43);  // "-.00000040"
  omm.first_derivative = (dot[0] == '-' ? "-0" : "0") + dot.substr(1);
  omm.second_derivative = ExponentValueOf(Columns(l1, 45, 52));
  omm.bstar = ExponentValueOf(Columns(l1, 54, 61));
  omm.ephemeris_type = Columns(l1, 63, 63);
  omm.set_number = Stripped(Columns(l1, 65, 68));

  omm.inclination = Stripped(Columns(l2, 9, 16));
  omm.node = Stripped(Columns(l2, 18, 25));
  // The TLE leaves out the point: "0006703" stands for 0.0006703.
  omm.eccentricity = "0." + Columns(l2, 27, 33);
  omm.perigee = Stripped(Columns(l2, 35, 42));
  omm.anomaly = Stripped(Columns(l2, 44, 51));
  omm.mean_motion = Stripped(Columns(l2, 53, 63));
  // No blank separates this field from the mean motion, so only the columns tell them apart:
  // "15.50103472563539" is 15.50103472, revolution 56353 and check digit 9.
  omm.revolution = Stripped(Columns(l2, 64, 68));
  return omm;
}

std::string Quoted(const std::string& text, char quote_mark = '"') {
  std::string out(1, quote_mark);
  for (const char c : text) {
    if (c == quote_mark) out += quote_mark;
    out += c;
  }
  return out + quote_mark;
}

// CelesTrak's column order, CR LF rows, names quoted.
std::string AsCsv(const std::vector<Omm>& sets) {
  std::string csv =
      "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
      "ARG_OF_PERICENTER,MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,"
      "ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT,MEAN_MOTION_DDOT\r\n";
  for (const Omm& o : sets) {
    // The values must follow the header's order, since a CSV reader matches them by position; a
    // change to one needs the same change to the other.
    csv += Quoted(o.name) + "," + o.id + "," + o.epoch_calendar + "," + o.mean_motion + "," +
           o.eccentricity + "," + o.inclination + "," + o.node + "," + o.perigee + "," + o.anomaly +
           "," + o.ephemeris_type + "," + o.classification + "," + o.number + "," + o.set_number +
           "," + o.revolution + "," + PointForm(o.bstar) + "," + o.first_derivative + "," +
           PointForm(o.second_derivative) + "\r\n";
  }
  return csv;
}

// Numbers as JSON numbers in every other object and as strings in the rest (both are served).
std::string AsJson(const std::vector<Omm>& sets) {
  std::string json = "[";
  for (std::size_t k = 0; k < sets.size(); ++k) {
    const Omm& o = sets[k];
    // Objects at even positions, the first included, get bare numbers. This works because OmmOf
    // puts a zero before the point, which JSON requires.
    auto number = [&](const std::string& text) { return k % 2 ? Quoted(text) : text; };
    // The comma goes in front of all objects but the first, since JSON allows none after the last.
    json += std::string(k ? "," : "") + "\n  {" +                       //
            "\"OBJECT_NAME\": " + Quoted(o.name) +                      //
            ", \"OBJECT_ID\": " + Quoted(o.id) +                        //
            ", \"EPOCH\": " + Quoted(o.epoch_jittered) +                //
            ", \"MEAN_MOTION\": " + number(o.mean_motion) +             //
            ", \"ECCENTRICITY\": " + number(o.eccentricity) +           //
            ", \"INCLINATION\": " + number(o.inclination) +             //
            ", \"RA_OF_ASC_NODE\": " + number(o.node) +                 //
            ", \"ARG_OF_PERICENTER\": " + number(o.perigee) +           //
            ", \"MEAN_ANOMALY\": " + number(o.anomaly) +                //
            ", \"EPHEMERIS_TYPE\": " + number(o.ephemeris_type) +       //
            ", \"CLASSIFICATION_TYPE\": " + Quoted(o.classification) +  //
            ", \"NORAD_CAT_ID\": " + number(o.number) +                 //
            ", \"ELEMENT_SET_NO\": " + number(o.set_number) +           //
            ", \"REV_AT_EPOCH\": " + number(o.revolution) +             //
            ", \"BSTAR\": " + number(ScientificForm(o.bstar)) +         //
            ", \"MEAN_MOTION_DOT\": " + number(o.first_derivative) +    //
            ", \"MEAN_MOTION_DDOT\": " + number(ScientificForm(o.second_derivative)) + "}";
  }
  return json + "\n]\n";
}

// One pass over the input, so the '&' of an entity just written is not escaped again. Quotes stay
// as they are, which element text allows.
std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// The value is escaped, but the attributes go in as given, so they must start with their own blank
// and already be valid XML.
std::string Element(const std::string& name, const std::string& value,
                    const std::string& attributes = "") {
  return "<" + name + attributes + ">" + XmlEscaped(value) + "</" + name + ">";
}

// The NDM form with one <omm> a set; the epoch in the day-of-year form.
std::string AsXml(const std::vector<Omm>& sets) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<ndm xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:noNamespaceSchemaLocation=\"https://sanaregistry.org/r/ndmxml_unqualified/"
      "ndmxml-2.0.0-master-2.0.xsd\">\n";
  for (const Omm& o : sets) {
    xml += "<omm id=\"CCSDS_OMM_VERS\" version=\"2.0\">\n<header>" +
           Element("CREATION_DATE", "2026-12-01T00:00:00") + Element("ORIGINATOR", "TEST") +
           "</header>\n<body><segment>\n<metadata>" + Element("OBJECT_NAME", o.name) +
           Element("OBJECT_ID", o.id) + Element("CENTER_NAME", "EARTH") +
           Element("REF_FRAME", "TEME") + Element("TIME_SYSTEM", "UTC") +
           Element("MEAN_ELEMENT_THEORY", "SGP4") + "</metadata>\n<data><meanElements>" +
           Element("EPOCH", o.epoch_day_of_year) +
           Element("MEAN_MOTION", o.mean_motion, " units=\"rev/day\"") +
           Element("ECCENTRICITY", o.eccentricity) +
           Element("INCLINATION", o.inclination, " units=\"deg\"") +
           Element("RA_OF_ASC_NODE", o.node, " units=\"deg\"") +
           Element("ARG_OF_PERICENTER", o.perigee, " units=\"deg\"") +
           Element("MEAN_ANOMALY", o.anomaly, " units=\"deg\"") +
           "</meanElements>\n<tleParameters>" + Element("EPHEMERIS_TYPE", o.ephemeris_type) +
           Element("CLASSIFICATION_TYPE", o.classification) + Element("NORAD_CAT_ID", o.number) +
           Element("ELEMENT_SET_NO", o.set_number) + Element("REV_AT_EPOCH", o.revolution) +
           Element("BSTAR", PlainForm(o.bstar), " units=\"1/ER\"") +
           Element("MEAN_MOTION_DOT", o.first_derivative, " units=\"rev/day**2\"") +
           Element("MEAN_MOTION_DDOT", PlainForm(o.second_derivative), " units=\"rev/day**3\"") +
           "</tleParameters></data>\n</segment></body></omm>\n";
  }
  return xml + "</ndm>\n";
}

// The parameter is the name of a file in shared/tests/data.
class RoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(RoundTrip, EverySetComesBackByteForByteFromEachForm) {
  const std::string path = std::string(ORBKIT_SOURCE_DIR) + "/shared/tests/data/" + GetParam();
  const std::string original = ReadFile(path);
  const std::vector<Set> sets = SetsOf(original);
  // Keeps a missing or cut-short file from passing with few sets or none.
  ASSERT_GE(sets.size(), 36u) << path;
  std::vector<Omm> omm;
  for (const Set& s : sets) omm.push_back(OmmOf(s));

  const struct {
    const char* form;
    std::string text;
  } forms[] = {{"CSV", AsCsv(omm)}, {"JSON", AsJson(omm)}, {"XML", AsXml(omm)}};
  for (const auto& f : forms) {
    // Fresh for each form, so that counts, text and messages of one form can't mix with those of
    // the next.
    Conversion conversion;
    std::ostringstream messages;
    ConvertFile(f.form, f.text, conversion, messages);
    EXPECT_EQ(messages.str(), "") << f.form;
    EXPECT_EQ(conversion.faults + conversion.refusals, 0) << f.form;
    EXPECT_EQ(conversion.sets, static_cast<int>(sets.size())) << f.form;
    const std::vector<Set> back = SetsOf(conversion.text);
    // Must stop the test here, because the loop below indexes the converted sets by the original
    // count.
    ASSERT_EQ(back.size(), sets.size()) << f.form;
    for (std::size_t k = 0; k < sets.size(); ++k) {
      EXPECT_EQ(back[k].line1, sets[k].line1) << f.form << " set " << k + 1;
      EXPECT_EQ(back[k].line2, sets[k].line2) << f.form << " set " << k + 1;
      // The published names are padded to 24 characters, as the converter pads them.
      EXPECT_EQ(back[k].name, sets[k].name) << f.form << " set " << k + 1;
    }
    EXPECT_EQ(conversion.text, original) << f.form;  // CR LF throughout, nothing else
  }
}

INSTANTIATE_TEST_SUITE_P(PublishedSets, RoundTrip,
                         ::testing::Values("amateur.tle", "weather.tle", "geo.tle", "misc.tle"),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the ending goes: "amateur.tle" gives "amateur". The part
                           // before the point must differ between files.
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace omm2tle
