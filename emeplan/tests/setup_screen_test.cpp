// The set-up screen and its dialogs, run as a user would with a key script.
#include <string>

#include "emeplan/tests/scenario.hpp"

namespace emeplan::testing {
namespace {

// 80 blanks with texts placed at 1-based columns.
std::string Line(std::initializer_list<std::pair<int, std::string>> parts) {
  std::string line(80, ' ');
  for (const auto& [column, text] : parts)
    line.replace(static_cast<size_t>(column - 1), text.size(), text);
  return line;
}

// A MOON.DAT of records written by hand: each text, CR LF, padded with blanks to 25 bytes.
std::string MoonDat(std::initializer_list<std::string> records, size_t total = 300) {
  std::string bytes;
  for (const std::string& r : records) {
    std::string record = r + "\r\n";
    record.resize(25, ' ');
    bytes += record;
  }
  bytes.resize(total, ' ');
  return bytes;
}

const std::initializer_list<std::string> kPerthRecords = {
    "-32", "-115.9", "20", "10", "3", "30", "\"PERTH\"", "51.5", "0", "\"X=PERTH\"", "432", "1.2"};

using SetupScreen = PlannerScenario;

TEST_F(SetupScreen, FirstStartShowsBuiltInSettingsAndCreatesAnEmptyMoonDat) {
  EXPECT_EQ(RunKeys(""), platform::kExitKeyScriptExhausted);  // left waiting on the set-up screen
  EXPECT_EQ(Row(1), Line({{13, "Welcome to the AZEL sun and moon locating program."}}));
  EXPECT_EQ(Row(8), Line({{33, "VER 3.07"}}));
  EXPECT_EQ(
      Row(10),
      Line({{1, " LATITUDE  LONGITUDE  DAY  MONTH  YEAR  FREQ   NF   MIN   AZ 3dB  EL 3dB"}}));
  EXPECT_EQ(Row(11), Line({{2, " 36 "},
                           {12, " 115 "},
                           {22, " 1 "},
                           {28, " 1 "},
                           {34, " 2003 "},
                           {40, "  144"},
                           {47, " 0.5"},
                           {52, " 60 "},
                           {60, " 7.5 "},
                           {68, " 15 "}}));
  EXPECT_EQ(Attr(11, 3), kAttrBright);
  EXPECT_EQ(Row(16), Line({{19, "PRESS  ENTER  WHEN ALL DATA IS CORRECT"}}));
  EXPECT_EQ(Attr(16, 19), kAttrNormal);
  EXPECT_EQ(Attr(16, 26), kAttrBlinkGreen);
  EXPECT_EQ(Row(23),
            Line({{1, "DATA FOR LAS VEGAS  -  MOONRISE FOR NEW YORK CITY, LAT 40.8  LON 74 "}}));
  EXPECT_EQ(Attr(23, 1), kAttrNormal);
  EXPECT_EQ(Attr(23, 10), kAttrBright);
  EXPECT_EQ(Attr(23, 56), kAttrBright);  // 40.8
  EXPECT_EQ(Attr(23, 61), kAttrNormal);  // " LON"
  EXPECT_EQ(Row(25),
            "F1END F2SAVE F3ANT F4PRN F5HELP F6SUN F7CITY F8RISE F9FREQ F10DATE F11MIN F12GAL");
  for (int column : {1, 2, 7, 75, 76, 77}) EXPECT_EQ(Attr(25, column), kAttrReverse) << column;
  for (int column : {3, 9, 78, 79, 80}) EXPECT_EQ(Attr(25, column), kAttrNormal) << column;
  EXPECT_TRUE(std::filesystem::exists("MOON.DAT"));
  EXPECT_EQ(std::filesystem::file_size("MOON.DAT"), 0u);
}

TEST_F(SetupScreen, SettingsOfAComplete300ByteMoonDatAreShown) {
  WriteFile("MOON.DAT", MoonDat(kPerthRecords));
  RunKeys("");
  EXPECT_EQ(Row(11), Line({{2, "-32 "},
                           {12, "-115.9 "},
                           {22, " 1 "},
                           {28, " 1 "},
                           {34, " 2003 "},
                           {40, "  432"},
                           {47, " 1.2"},
                           {52, " 30 "},
                           {60, " 10 "},
                           {68, " 20 "}}));
  // The prefixed moonrise name shows without its prefix.
  EXPECT_EQ(Row(23), Line({{1, "DATA FOR PERTH  -  MOONRISE FOR PERTH, LAT 51.5  LON 0 "}}));
}

TEST_F(SetupScreen, MoonDatOf299Or301BytesIsIgnored) {
  for (size_t size : {299u, 301u}) {
    WriteFile("MOON.DAT", MoonDat(kPerthRecords, size));
    RunKeys("");
    EXPECT_EQ(Text(11, 2, 4), " 36 ") << size;
    EXPECT_EQ(std::filesystem::file_size("MOON.DAT"), size);
  }
}

TEST_F(SetupScreen, SaveWritesTwelveRecordsAndReloadsThem) {
  // F7 by hand: latitude, longitude, a 21-character city; then F2.
  RunKeys("<F7> N <Enter> -33.9 <Enter> -18.4 <Enter> ABCDEFGHIJKLMNOPQRSTU <Enter> <F2>");
  const std::string bytes = ReadFile("MOON.DAT");
  ASSERT_EQ(bytes.size(), 300u);
  EXPECT_EQ(bytes.substr(0, 6), "-33.9\r");
  EXPECT_EQ(bytes.substr(25, 7), "-18.4\r\n");
  EXPECT_EQ(bytes.substr(6 * 25, 25), "\"ABCDEFGHIJKLMNOPQRSTU\"\r\n");
  EXPECT_EQ(bytes.substr(3 * 25, 5), "7.5\r\n");
  EXPECT_EQ(bytes.substr(9 * 25, 17), "\"NEW YORK CITY\"\r\n");
  EXPECT_EQ(bytes.substr(11 * 25, 4), ".5\r\n");
  EXPECT_EQ(Row(23).substr(0, 30), "DATA FOR ABCDEFGHIJKLMNOPQRSTU");
  // A second start reads back what was saved.
  RunKeys("");
  EXPECT_EQ(Text(11, 2, 6), "-33.9 ");
  EXPECT_EQ(Row(23).substr(0, 32), "DATA FOR ABCDEFGHIJKLMNOPQRSTU  ");
}

TEST_F(SetupScreen, SaveCutsTheCityTo21Characters) {
  RunKeys("<F7> N <Enter> 10 <Enter> 10 <Enter> ABCDEFGHIJKLMNOPQRSTUVWXY <Enter> S");
  EXPECT_EQ(ReadFile("MOON.DAT").substr(6 * 25, 25), "\"ABCDEFGHIJKLMNOPQRSTU\"\r\n");
  EXPECT_EQ(Row(23).substr(0, 32), "DATA FOR ABCDEFGHIJKLMNOPQRSTU  ");
}

TEST_F(SetupScreen, SaveIntoALongerFileKeepsItsLength) {
  WriteFile("MOON.DAT", std::string(301, 'x'));
  RunKeys("<F2>");
  const std::string bytes = ReadFile("MOON.DAT");
  ASSERT_EQ(bytes.size(), 301u);
  EXPECT_EQ(bytes.substr(0, 4), "36\r\n");
  EXPECT_EQ(bytes.back(), 'x');
}

TEST_F(SetupScreen, BeamwidthsAreHeldTo1Through35) {
  RunKeys("<F3> 40 <Enter> 0 <Enter>");
  EXPECT_EQ(Text(11, 60, 4), " 35 ");
  EXPECT_EQ(Text(11, 68, 3), " 1 ");
  RunKeys("<F3> -3 <Enter> 1e30 <Enter>");
  EXPECT_EQ(Text(11, 60, 3), " 1 ");
  EXPECT_EQ(Text(11, 68, 4), " 35 ");
}

TEST_F(SetupScreen, StepMinutesFromF11OrTheCharacter133) {
  RunKeys("<F11> 2000 <Enter>");
  EXPECT_EQ(Text(11, 52, 6), " 1440 ");
  RunKeys("<Code:133> -5 <Enter>");
  EXPECT_EQ(Text(11, 52, 4), " 60 ");
  RunKeys("<F11> .001 <Enter>");  // below one minute the hour could stop advancing
  EXPECT_EQ(Text(11, 52, 3), " 1 ");
}

TEST_F(SetupScreen, NotANumberIsRefusedWithRedoFromStart) {
  RunKeys("<F11> abc <Enter>");
  EXPECT_EQ(Row(16), Line({{19, "MINUTES BETWEEN CALCULATIONS, 1440 MAX? "}}));
  EXPECT_EQ(Row(17), Line({{1, "Redo from start"}}));
  RunKeys("<F11> abc <Enter> 30 <Enter>");
  EXPECT_EQ(Text(11, 52, 4), " 30 ");
}

TEST_F(SetupScreen, AnswersAreEditedWithBackspace) {
  RunKeys("<F11> 99 <Backspace> <Backspace> 15 <Enter>");
  EXPECT_EQ(Text(11, 52, 4), " 15 ");
}

TEST_F(SetupScreen, EmptyAnswersGiveZeroAndTheMendedValue) {
  RunKeys("<F9> <Enter> <Enter>");  // 0 MHz becomes 144; 0 dB stays
  EXPECT_EQ(Text(11, 40, 5), "  144");
  EXPECT_EQ(Text(11, 47, 4), " 0.0");
  RunKeys("<F9> 1e30 <Enter> 1e30 <Enter>");
  EXPECT_EQ(Text(11, 40, 7), "%1E+30 ");
  EXPECT_EQ(Text(11, 47, 5), "%100.");  // held to 100 dB, shown in the overflow form
}

TEST_F(SetupScreen, DateOutOfRangeBeepsAndIsMended) {
  RunKeys("<F10> x 0 <Enter> 13 <Enter> 2004 <Enter>");
  EXPECT_EQ(Bells(), 2);
  EXPECT_EQ(Text(11, 22, 4), " 28 ");
  EXPECT_EQ(Text(11, 28, 4), " 12 ");
  EXPECT_EQ(Text(11, 34, 6), " 2004 ");
}

TEST_F(SetupScreen, DateEnterTakesTheSystemDateAgain) {
  RunKeys("<F10> x 5 <Enter> 6 <Enter> 2010 <Enter> <F10> <Enter>", Clock(2026, 11, 20));
  EXPECT_EQ(Text(11, 22, 4), " 20 ");
  EXPECT_EQ(Text(11, 28, 4), " 11 ");
  EXPECT_EQ(Text(11, 34, 6), " 2026 ");
}

TEST_F(SetupScreen, HomeLatitudeOutOfRangeIsAskedAgain) {
  RunKeys("<F7> n <Enter> 91 <Enter> 45 <Enter> 200 <Enter> -75.5 <Enter> <Enter>");
  EXPECT_EQ(Bells(), 2);
  EXPECT_EQ(Text(11, 2, 4), " 45 ");
  EXPECT_EQ(Text(11, 12, 6), "-75.5 ");
  EXPECT_EQ(Row(23).substr(0, 19), "DATA FOR NOT NAMED ");
}

TEST_F(SetupScreen, TypedZeroZeroIsTheAtlanticOcean) {
  RunKeys("<F7> N <Enter> 0 <Enter> 0 <Enter> HOME <Enter>");
  EXPECT_EQ(Row(23).substr(0, 24), "DATA FOR ATLANTIC OCEAN ");
  RunKeys("<F8> N <Enter> 0 <Enter> 0 <Enter> SOMEWHERE <Enter>");
  EXPECT_EQ(Row(23).substr(0, 55), "DATA FOR LAS VEGAS  -  MOONRISE FOR ATLANTIC OCEAN, LAT");
}

TEST_F(SetupScreen, MoonriseByHandIsCheckedAfterTheNameAndCutTo15) {
  RunKeys(
      "<F8> N <Enter> 95 <Enter> 10 <Enter> X <Enter> 51.5 <Enter> 0.1 <Enter> "
      "ABCDEFGHIJKLMNOPQRS <Enter>");
  EXPECT_EQ(Bells(), 1);
  EXPECT_EQ(Row(23),
            Line({{1, "DATA FOR LAS VEGAS  -  MOONRISE FOR ABCDEFGHIJKLMNO, LAT 51.5  LON .1 "}}));
}

TEST_F(SetupScreen, TogglesShowTheirFlagsOnRow24) {
  RunKeys("<F4> 3 <Enter> <F6> <F12>");
  EXPECT_EQ(Row(24), Line({{37, "GALACTIC PLANE"}, {60, "PRINT ON"}, {74, "SUN ON"}}));
  EXPECT_EQ(Attr(24, 37), kAttrMagenta);
  EXPECT_EQ(Attr(24, 60), kAttrBright);
  EXPECT_EQ(Attr(24, 74), kAttrBright);
  EXPECT_EQ(Row(16), Line({{19, "PRESS 'ENTER' WHEN ALL DATA IS CORRECT"}}));
  RunKeys("<F4> 3 <Enter> <F6> <F12> <F4> <F6> <Code:134>");
  EXPECT_EQ(Row(24), Line({}));
  // A redraw shows the flags still set, the galactic one now in bright.
  RunKeys("<F4> 3 <Enter> <F6> <F12> <F3> 7.5 <Enter> 15 <Enter>");
  EXPECT_EQ(Row(24), Line({{37, "GALACTIC PLANE"}, {60, "PRINT ON"}, {74, "SUN ON"}}));
  EXPECT_EQ(Attr(24, 37), kAttrBright);
}

TEST_F(SetupScreen, AFunctionKeyDuringAPromptActsOnceItIsAnswered) {
  // F9 pressed while F3 asks: the AZ answer (40, held to 35) is kept, F9's dialog follows, and the
  // rest of F3's dialog (the EL beamwidth) is dropped by F9's redraw.
  RunKeys("<F3> <F9> 40 <Enter> 432 <Enter> 1 <Enter>");
  EXPECT_EQ(Text(11, 60, 4), " 35 ");
  EXPECT_EQ(Text(11, 68, 4), " 15 ");
  EXPECT_EQ(Text(11, 40, 5), "  432");
  EXPECT_EQ(Text(11, 47, 4), " 1.0");
}

TEST_F(SetupScreen, AKeyPressedDuringItsOwnDialogActsRightAfterTheRedraw) {
  // The second F9 waits for the first one's dialog; once the screen is drawn again it opens its
  // own dialog at once, so the next keys typed (50, 3) are its answers, none of them lost.
  RunKeys("<F9> <F9> 432 <Enter> 2 <Enter> 50 <Enter> 3 <Enter>");
  EXPECT_EQ(Text(11, 40, 5), "   50");
  EXPECT_EQ(Text(11, 47, 4), " 3.0");
  EXPECT_EQ(Text(16, 19, 5), "PRESS");
}

TEST_F(SetupScreen, ATogglePressedDuringAPromptReturnsIntoTheDialog) {
  RunKeys("<F3> <F4> 20 <Enter> 3 <Enter> 25 <Enter>");
  EXPECT_EQ(Text(11, 60, 4), " 20 ");
  EXPECT_EQ(Text(11, 68, 4), " 25 ");
  EXPECT_EQ(Text(24, 60, 8), "PRINT ON");
}

TEST_F(SetupScreen, F1EndsWithAClearScreen) {
  EXPECT_EQ(RunKeys("<F1>"), 0);
  EXPECT_TRUE(ScreenBlank());
}

TEST_F(SetupScreen, EscAndArrowsStartTheRun) {
  for (const char* key : {"<Esc>", "<Up>", "<Del>", "x"}) {
    RunKeys(key);
    EXPECT_EQ(Row(25).substr(0, 10), "F1END     ") << key;
    EXPECT_EQ(Text(6, 1, 4), "TIME") << key;
  }
}

TEST_F(SetupScreen, GarbageMoonDatLoadsAndUnreadableValuesKeepTheirSettings) {
  // Binary garbage, a text without quotes, a number too long for its record, a value out of
  // single-precision range, a name with control characters.
  std::string bytes = MoonDat({"\x01\x02\xff\xfe", "1e39", "12345678901234567890123", "abc", "2",
                               "15", "MY TOWN", "9e38", "-80", "\"BAD\x07NAME\"", "0", "-3"});
  // Unreadable: latitude, longitude (1e39), AZ beamwidth, rise latitude (9e38) and rise name keep
  // theirs; the EL beamwidth (1.2e22) is held to 35, the frequency 0 becomes 144 and the noise
  // figure -3 becomes 0.
  WriteFile("MOON.DAT", bytes);
  RunKeys("");
  EXPECT_EQ(Text(11, 2, 4), " 36 ");
  EXPECT_EQ(Text(11, 60, 5), " 7.5 ");
  EXPECT_EQ(Text(11, 52, 4), " 15 ");
  EXPECT_EQ(Text(11, 12, 5), " 115 ");
  EXPECT_EQ(Text(11, 68, 4), " 35 ");
  EXPECT_EQ(Text(11, 40, 5), "  144");
  EXPECT_EQ(Text(11, 47, 4), " 0.0");
  EXPECT_EQ(Row(23),
            Line({{1, "DATA FOR MY TOWN  -  MOONRISE FOR NEW YORK CITY, LAT 40.8  LON-80 "}}));
}

}  // namespace
}  // namespace emeplan::testing
