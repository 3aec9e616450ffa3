// The DX page (key D on the set-up screen) and the printed headings, run as a user would.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "emeplan/tests/scenario.hpp"

namespace emeplan::testing {
namespace {

using DxPage = PlannerScenario;
using PrintedHeadings = PlannerScenario;

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  size_t pos = 0;
  for (;;) {
    const size_t next = text.find(separator, pos);
    parts.push_back(text.substr(pos, next - pos));
    if (next == std::string::npos) return parts;
    pos = next + separator.size();
  }
}

double Column(const std::string& row, int first, int last) {
  return std::stod(
      row.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1)));
}

int Minutes(const std::string& row) {
  const int hhmm = std::stoi(row.substr(0, 4));
  return hhmm / 100 * 60 + hhmm % 100;
}

// The rows of a listing: 70 characters, a time first.
bool IsDxRow(const std::string& row) {
  return row.size() >= 70 && row[4] == ' ' && std::isdigit(static_cast<unsigned char>(row[3]));
}

void ExpectRowsAreConsistent(const std::vector<std::string>& rows, int step_minutes) {
  int previous = -1;
  for (const std::string& row : rows) {
    const double home_el = Column(row, 14, 20), dx_el = Column(row, 29, 35);
    EXPECT_TRUE(home_el > 0 || dx_el > 0) << row;
    EXPECT_EQ(row.substr(66, 4), home_el > 0 && dx_el > 0 ? "  Y " : "    ") << row;
    const double delay = Column(row, 54, 60);
    EXPECT_GT(delay, 2.3);
    EXPECT_LT(delay, 2.75);
    const double offset = Column(row, 61, 66);
    EXPECT_GT(offset, -90);
    EXPECT_LE(offset, 90);
    if (previous >= 0) {
      EXPECT_EQ((Minutes(row) - previous) % step_minutes, 0) << row;
    }
    previous = Minutes(row);
  }
}

TEST_F(DxPage, KeyDShowsBothStationsAndTheRows) {
  for (const char* key : {"D", "d"}) {
    EXPECT_EQ(RunKeys(key), platform::kExitKeyScriptExhausted);  // waiting at the page end
    EXPECT_EQ(Row(1).substr(0, 54), "JAN/ 1 / 2003   WEDNESDAY   EME DX PAGE   FREQ 144 MHZ");
    EXPECT_EQ(Row(2).substr(0, 52), "HOME LAS VEGAS             LAT 36  LON 115  DM26MA  ");
    EXPECT_EQ(Row(3).substr(0, 53), "DX   NEW YORK CITY         LAT 40.8  LON 74  FN30AT  ");
    EXPECT_EQ(Row(6).substr(0, 70),
              "TIME     H AZ   H EL   DX AZ  DX EL ECHO DOP   DX DOP  DELAY  POL BOTH");
    std::vector<std::string> rows;
    for (int r = 7; r <= 22; ++r)
      if (IsDxRow(Row(r))) rows.push_back(Row(r));
    ASSERT_GE(rows.size(), 8u);
    ExpectRowsAreConsistent(rows, 60);
    // Hour 18: the report's moon stands at 169.3, 28.2 (geocentric, the short series); seen from
    // the ground it stands lower by the parallax, about 0.8 degree.
    const auto eighteen = std::find_if(
        rows.begin(), rows.end(), [](const std::string& r) { return r.substr(0, 4) == "1800"; });
    ASSERT_NE(eighteen, rows.end());
    EXPECT_NEAR(Column(*eighteen, 6, 13), 169.3, 0.3);
    EXPECT_NEAR(Column(*eighteen, 14, 20), 28.2 - 0.8, 0.3);
    EXPECT_EQ(Row(23).substr(0, 25), "PRESS ANY KEY TO CONTINUE");
    EXPECT_EQ(Row(25).substr(0, 47), "F1END                 F5HELP  F6RESTART ESC END");
  }
}

// Both stations at the pole in a year so far off that the day count no longer moves the Julian
// day: the moon stays below the horizon at both for ever. After a year of days without a row the
// page waits under its own heading.
TEST_F(DxPage, APageThatCanNeverListARowWaitsForAKey) {
  std::string bytes;
  for (const char* r :
       {"90", "0", "15", "7.5", "1", "60", "\"POLE\"", "90", "0", "\"POLE TOO\"", "144", ".5"}) {
    std::string record = std::string(r) + "\r\n";
    record.resize(25, ' ');
    bytes += record;
  }
  WriteFile("MOON.DAT", bytes);
  EXPECT_EQ(RunKeys("<F10> x 1 <Enter> 1 <Enter> -1e30 <Enter> D"),
            platform::kExitKeyScriptExhausted);
  EXPECT_EQ(Row(1).substr(0, 55), "JAN/ 1 /-1E+30   SUNDAY      EME DX PAGE   FREQ 144 MHZ");
  EXPECT_EQ(Row(3).substr(0, 14), "DX   POLE TOO ");
  EXPECT_EQ(Row(6).substr(0, 13), "TIME     H AZ");
  for (int r = 7; r <= 22; ++r) EXPECT_FALSE(IsDxRow(Row(r))) << r;
  EXPECT_EQ(Row(23).substr(0, 25), "PRESS ANY KEY TO CONTINUE");
}

TEST_F(DxPage, EscOrF1EndF6GoesBackToSetUp) {
  EXPECT_EQ(RunKeys("D <Esc>"), 0);
  EXPECT_TRUE(ScreenBlank());
  EXPECT_EQ(RunKeys("D <F1>"), 0);
  EXPECT_TRUE(ScreenBlank());
  RunKeys("D <After:2> <F6>");
  EXPECT_EQ(Text(10, 1, 9), " LATITUDE");
}

TEST_F(DxPage, HelpThenTheListingGoesOn) {
  RunKeys("D <After:0> <F5>");
  EXPECT_EQ(Row(1).substr(0, 8), "DX PAGE ");
  EXPECT_EQ(Row(25).substr(0, 5), "F1END");
  RunKeys("D <After:0> <F5> <Space>");
  EXPECT_EQ(Row(6).substr(0, 4), "TIME");
}

TEST_F(DxPage, PrintedDaysUnderTheReportsPageRules) {
  // Five-minute steps: more than 110 rows a day.
  EXPECT_EQ(RunKeys("<F11> 5 <Enter> <F4> 2 <Enter> D"), 0);
  const std::vector<std::string> pages = Split(ReadFile("PRINTER.TXT"), "\f");
  ASSERT_GE(pages.size(), 4u);
  size_t days = 0;
  for (const std::string& page : pages) {
    std::vector<std::string> lines = Split(page, "\r\n");
    ASSERT_EQ(lines.back(), "");
    lines.pop_back();
    std::vector<std::string> rows;
    if (lines[0].find("EME DX PAGE") != std::string::npos) {
      ++days;
      EXPECT_EQ(lines[1].substr(0, 5), "HOME ");
      EXPECT_EQ(lines[2].substr(0, 5), "DX   ");
      EXPECT_EQ(lines[5].substr(0, 4), "TIME");
      EXPECT_LE(lines.size(), 6u + 52u);
      rows.assign(lines.begin() + 6, lines.end());
    } else {
      EXPECT_EQ(lines[0].substr(0, 4), "TIME");
      EXPECT_LE(lines.size(), 1u + 58u);
      rows.assign(lines.begin() + 1, lines.end());
    }
    for (const std::string& row : rows) EXPECT_EQ(row.size(), 70u) << row;
    ExpectRowsAreConsistent(rows, 5);
  }
  EXPECT_EQ(days, 2u);
  EXPECT_EQ(Split(pages[0], "\r\n").size(), 6u + 52u + 1u);  // a full first page
}

TEST_F(PrintedHeadings, ANewPlaceOnTheSameDayGetsItsOwnHeading) {
  // F6 during a print run, a new location, and a run on the same date (sun rows on: Las Vegas
  // has rows from 0h).
  RunKeys(
      "<F6> <F4> 1 <Enter> <Enter> <After:5> <F6> <F7> N <Enter> 10 <Enter> 20 <Enter> "
      "OTHER <Enter> <Enter>");
  const std::vector<std::string> pages = Split(ReadFile("PRINTER.TXT"), "\f");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(Split(pages[0], "\r\n")[4], std::string(31, ' ') + "LAS VEGAS");
  EXPECT_EQ(Split(pages[1], "\r\n")[3].substr(0, 37), "JAN/ 1 / 2003          LAT 10  LON 20");
  EXPECT_EQ(Split(pages[1], "\r\n")[4], std::string(31, ' ') + "OTHER");
}

TEST_F(PrintedHeadings, ANewFrequencyGetsItsOwnHeading) {
  RunKeys("<F6> <F4> 1 <Enter> <Enter> <After:5> <F6> <F9> 432 <Enter> 1 <Enter> <Enter>");
  const std::vector<std::string> pages = Split(ReadFile("PRINTER.TXT"), "\f");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(Split(pages[1], "\r\n")[3].substr(0, 14), "JAN/ 1 / 2003 ");
}

TEST_F(PrintedHeadings, TwoProgramRunsAreSeparatedByAFormFeed) {
  EXPECT_EQ(RunKeys("<F4> 1 <Enter> <Enter>"), 0);
  const std::string first = ReadFile("PRINTER.TXT");
  ASSERT_EQ(first.find('\f'), std::string::npos);
  EXPECT_EQ(RunKeys("<F4> 1 <Enter> D"), 0);
  const std::string both = ReadFile("PRINTER.TXT");
  ASSERT_EQ(both.substr(0, first.size()), first);
  EXPECT_EQ(both[first.size()], '\f');
  EXPECT_EQ(both.substr(first.size() + 1, 13), "JAN/ 1 / 2003");
}

TEST_F(PrintedHeadings, ATypedDayCountAboveACenturyIsAskedAgain) {
  // 1e30 days would never be counted down in single precision. It is refused; 2 then prints two
  // days and ends. (Should the count be taken, the Esc queued far behind ends the endless run.)
  EXPECT_EQ(RunKeys("<F4> 1e30 <Enter> 2 <Enter> <Enter> <After:3000> <Esc>"), 0);
  EXPECT_NE(ScreenLog().find("Redo from start"), std::string::npos);
  const std::string printed = ReadFile("PRINTER.TXT");
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 1);
  EXPECT_NE(printed.find("JAN/ 2 / 2003"), std::string::npos);
}

TEST_F(PrintedHeadings, ADayCountFromMoonDatIsHeldToACentury) {
  std::string bytes;
  for (const char* r : {"36", "115", "15", "7.5", "3.4E+38", "1440", "\"LV\"", "40.8", "74",
                        "\"NY\"", "144", ".5"}) {
    std::string record = std::string(r) + "\r\n";
    record.resize(25, ' ');
    bytes += record;
  }
  WriteFile("MOON.DAT", bytes);
  RunKeys("<F4> <Esc> ");  // toggled on: the count is asked; Esc clears the answer
  EXPECT_EQ(Text(11, 52, 6), " 1440 ");
  RunKeys("<F2>");
  EXPECT_EQ(ReadFile("MOON.DAT").substr(4 * 25, 7), "36600\r\n");
}

}  // namespace
}  // namespace emeplan::testing
