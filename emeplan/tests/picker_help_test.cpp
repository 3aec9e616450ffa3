// The gazetteer picker (F7, F8) and the set-up help (F5).
#include <string>

#include "emeplan/locations.hpp"
#include "emeplan/tests/scenario.hpp"

namespace emeplan::testing {
namespace {

using Picker = PlannerScenario;

std::string Repeat(const std::string& key, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += key + " ";
  return out;
}

TEST(Gazetteer, TwentyTablesOf22AsListed) {
  const auto& pages = Gazetteer();
  ASSERT_EQ(pages.size(), 10u);
  EXPECT_STREQ(pages[0].left.header, "CANADA************* LAT      LON");
  EXPECT_STREQ(pages[0].right.header, "USA**************** LAT      LON  p 1");
  EXPECT_STREQ(pages[9].right.header, "ANTARCTICA********* LAT     LON  p 10");
  EXPECT_STREQ(pages[0].left.entries[9].name, "TORONTO");  // kept as listed: Winnipeg's values
  EXPECT_EQ(pages[0].left.entries[9].latitude_deg, 49.9f);
  EXPECT_STREQ(pages[3].left.entries[15].name, "ECUADOR");
  EXPECT_EQ(pages[3].left.entries[15].latitude_deg, -.2f);
  EXPECT_STREQ(pages[7].right.entries[21].name, "FRENCH POLYNESIA");
  EXPECT_EQ(pages[7].right.entries[21].west_longitude_deg, 150);
  EXPECT_STREQ(pages[4].left.entries[12].name, "NORWAY");
  EXPECT_EQ(pages[4].left.entries[12].west_longitude_deg, -10.7f);
  int spare = 0;
  for (const auto& page : pages)
    for (const auto* table : {&page.left, &page.right})
      for (const auto& e : table->entries) {
        if (std::string(e.name) != "SPARE") continue;
        ++spare;
        EXPECT_EQ(e.latitude_deg, 0);
        EXPECT_EQ(e.west_longitude_deg, 0);
      }
  EXPECT_EQ(spare, 11);
}

TEST_F(Picker, FirstPickWithEnterIsStJohn) {
  RunKeys("<F7> <Enter> <Enter>");  // an empty answer chooses the tables
  EXPECT_EQ(Text(11, 2, 6), " 45.3 ");
  EXPECT_EQ(Text(11, 12, 6), " 66.1 ");
  EXPECT_EQ(Row(23).substr(0, 23), "DATA FOR ST. JOHN,N.B. ");
}

TEST_F(Picker, PageLayoutAndMarker) {
  RunKeys("<F7> Y <Enter>");
  EXPECT_EQ(Row(1), std::string("CANADA************* LAT      LON") + std::string(9, ' ') +
                        "USA**************** LAT      LON  p 1" + std::string(2, ' '));
  // Name from column 1 (42), "####.#" and 3 blanks from column 19 (60): longitudes at 28 (69).
  EXPECT_EQ(Row(2), std::string("ST. JOHN,N.B.     ") + "\u25BA 45.3     66.1   " + "     " +
                        "BANGOR,ME         " + "  44.8     68.8   " + "   ");
  EXPECT_EQ(Code(2, 19), 16);
  EXPECT_EQ(Attr(2, 19), kAttrBlinkGreen);
  EXPECT_EQ(Attr(2, 20), kAttrNormal);
  EXPECT_EQ(Row(25).substr(0, 70),
            "      PRESS 'ENTER' TO SELECT, PAGE UP/PAGE DOWN/ARROWS TO MOVE CURSOR");
}

TEST_F(Picker, DownFromRow23GoesToTheOtherTable) {
  RunKeys("<F7> Y <Enter> " + Repeat("<Down>", 22) + "<Enter>");
  EXPECT_EQ(Row(23).substr(0, 19), "DATA FOR BANGOR,ME ");
  RunKeys("<F7> Y <Enter> " + Repeat("<Down>", 44) + "<Enter>");
  EXPECT_EQ(Row(23).substr(0, 23), "DATA FOR ST. JOHN,N.B. ");
  RunKeys("<F7> Y <Enter> <Up> <Down> <Down> <Right> <Enter>");  // Up on row 2 does nothing
  EXPECT_EQ(Row(23).substr(0, 16), "DATA FOR BOSTON ");
}

TEST_F(Picker, PagesStopAtTheFirstAndTheLast) {
  RunKeys("<F7> Y <Enter> <PgUp> <Enter>");
  EXPECT_EQ(Row(23).substr(0, 23), "DATA FOR ST. JOHN,N.B. ");
  // Page 10, right table, last row: a SPARE entry, 0 and 0, and the name stays SPARE.
  RunKeys("<F7> Y <Enter> " + Repeat("<PgDn>", 12) + Repeat("<Down>", 21) + "<Right> <Enter>");
  EXPECT_EQ(Text(11, 2, 3), " 0 ");
  EXPECT_EQ(Text(11, 12, 3), " 0 ");
  EXPECT_EQ(Row(23).substr(0, 15), "DATA FOR SPARE ");
}

TEST_F(Picker, ASecondPickOpensOnThePageAndRowOfTheLast) {
  // Pick MIAMI (page 1, right, row 22), then open the picker again and take what is marked.
  RunKeys("<F7> Y <Enter> <Right> " + Repeat("<Down>", 20) + "<Enter> <F7> Y <Enter> <Enter>");
  EXPECT_EQ(Row(23).substr(0, 15), "DATA FOR MIAMI ");
  // A page turn puts the marker back on the row of the last pick, not where it was moved.
  RunKeys("<F7> Y <Enter> <Right> <Down> <Down> <Down> <PgDn> <Enter>");
  EXPECT_EQ(Row(23).substr(0, 17), "DATA FOR EL PASO ");
}

TEST_F(Picker, MoonriseFromTheTablesIsCutTo15) {
  // Page 4 right, row 14: FERNANDO DE NORONHA.
  RunKeys("<F8> <Enter> <PgDn> <PgDn> <PgDn> <Right> " + Repeat("<Down>", 12) + "<Enter>");
  EXPECT_EQ(Row(23), "DATA FOR LAS VEGAS  -  MOONRISE FOR FERNANDO DE NOR, LAT-3  LON 32 " +
                         std::string(13, ' '));
}

TEST_F(Picker, FunctionKeysWaitForThePick) {
  // F6 pressed in the picker toggles SUN ON once the place is taken; F7's redraw then shows it.
  RunKeys("<F7> Y <Enter> <F6> <Enter>");
  EXPECT_EQ(Text(24, 74, 6), "SUN ON");
  EXPECT_EQ(Row(23).substr(0, 23), "DATA FOR ST. JOHN,N.B. ");
}

using SetupHelp = PlannerScenario;

TEST_F(SetupHelp, OnePageOf23RowsThenTheSetUpScreen) {
  RunKeys("<F5>");
  EXPECT_EQ(Row(1),
            "*************************DATA INITIALIZATION HELP*******************************");
  EXPECT_EQ(Row(7),
            "FREQ-NF  -FREQUENCY AND NOISE FIG. USED FOR PATH LOSS AND NOISE DEGREDATION (F9)");
  EXPECT_EQ(Row(8).substr(0, 58), "MINUTES  -NUMBER OF MINUTES BETWEEN EACH CALCULATION (F11)");
  EXPECT_EQ(Row(14),
            "F4       -SENDS OUTPUT TO PRINTER INSTEAD OF SCREEN.  NR DAYS TO PRINT IS ASKED ");
  EXPECT_EQ(Row(15).substr(0, 66),
            "F6       -ALLOWS ALL POSITIVE SUN AND MOON ELEVATIONS TO BE SHOWN,");
  EXPECT_EQ(Row(21),
            "F10      -ALLOWS CHANGE OF DATE. IT IS SET ORIGINALLY WITH CURRENT COMPUTER DATE");
  EXPECT_EQ(Row(22),
            "F11      -TIME BETWEEN CALCULATIONS IN MINUTES (F11=ALT-133 IF NO F11 ON KEYBD) ");
  EXPECT_EQ(Row(23).substr(0, 78),
            "F12      -CHANGES OUTPUT SCREEN TO SHOW AZ AND EL OF GALACTIC PLANE. (ALT-134)");
  EXPECT_EQ(Row(24), std::string(80, ' '));
  EXPECT_EQ(Row(25).substr(0, 62),
            "F1END    " + std::string(8, ' ') + "PRESS ANY KEY TO CONTINUE DATA INITIALIZATION");
  EXPECT_EQ(Attr(25, 1), kAttrReverse);
  EXPECT_EQ(Attr(25, 3), kAttrNormal);
  RunKeys("<F5> <F9>");  // another function key only turns the page
  EXPECT_EQ(Text(10, 1, 9), " LATITUDE");
  EXPECT_EQ(Text(16, 19, 5), "PRESS");
}

TEST_F(SetupHelp, NamesTheLocatorsAndTheDxPage) {
  RunKeys("<F5>");
  EXPECT_EQ(Row(2).substr(0, 78),
            "LATITUDE -YOUR LATITUDE, OR A LOCATOR SUCH AS FN20 OR JO62QM, CHANGED USING F7");
  EXPECT_EQ(Row(19).substr(0, 78),
            "F8       -DX STATION (OR ITS LOCATOR): MOON EL IN WINDOW; THE DX PAGE OF KEY D");
}

TEST_F(SetupHelp, F1OnTheHelpPageEnds) {
  EXPECT_EQ(RunKeys("<F5> <F1>"), 0);
  EXPECT_TRUE(ScreenBlank());
}

}  // namespace
}  // namespace emeplan::testing
