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

TEST_F(SetupScreen, MoonDatOfTheWrongSizeIsNamedAndF2ReplacesIt) {
  // A file that is not 300 bytes is never read: the set-up screen says so, and F2 writes a file of
  // 300 bytes in its place, which the reload then reads.
  for (size_t size : {0u, 299u, 301u, 1000u}) {
    WriteFile("MOON.DAT", size == 0 ? "" : MoonDat(kPerthRecords, size));
    RunKeys("");
    if (size == 0) {
      EXPECT_EQ(Row(19), std::string(80, ' '));  // the empty file of a first start is no fault
    } else {
      EXPECT_NE(Row(19).find("MOON.DAT HAS " + std::to_string(size) +
                             " BYTES, NOT 300: IGNORED. F2 REWRITES IT."),
                std::string::npos)
          << size;
    }
    RunKeys("<F3> 12 <Enter> 13 <Enter> <F2>");
    const std::string bytes = ReadFile("MOON.DAT");
    ASSERT_EQ(bytes.size(), 300u) << size;
    EXPECT_EQ(bytes.substr(0, 4), "36\r\n");
    EXPECT_EQ(bytes.substr(2 * 25, 4), "13\r\n");
    EXPECT_EQ(Row(19), std::string(80, ' ')) << size;
    RunKeys("");
    EXPECT_EQ(Text(11, 60, 4), " 12 ") << size;
  }
}

TEST_F(SetupScreen, ReadOnlyMoonDatIsNotWrittenAndTheSettingsStay) {
  WriteFile("MOON.DAT", MoonDat(kPerthRecords));
  std::filesystem::permissions("MOON.DAT", std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
  EXPECT_EQ(RunKeys("<F3> 12 <Enter> 13 <Enter> <F2>"), platform::kExitKeyScriptExhausted);
  EXPECT_NE(Row(19).find("MOON.DAT IS READ-ONLY: NOT SAVED. SETTINGS KEPT FOR THIS SESSION"),
            std::string::npos);
  EXPECT_EQ(Text(11, 60, 4), " 12 ");  // what was typed, not what the file holds
  EXPECT_EQ(Text(11, 2, 5), "-32  ");
  EXPECT_EQ(ReadFile("MOON.DAT"), MoonDat(kPerthRecords));
  std::filesystem::permissions("MOON.DAT", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

TEST_F(SetupScreen, ReadOnlyDirectoryWithoutMoonDatStartsAndKeepsTheSession) {
  const std::filesystem::path ro = dir_ / "ro";
  std::filesystem::create_directory(ro);
  std::filesystem::current_path(ro);
  std::filesystem::permissions(
      ro, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
              std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
              std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  EXPECT_EQ(RunKeys(""), platform::kExitKeyScriptExhausted);
  EXPECT_NE(Row(19).find("MOON.DAT CANNOT BE CREATED HERE: SETTINGS LAST FOR THIS SESSION ONLY"),
            std::string::npos);
  EXPECT_EQ(Text(11, 2, 4), " 36 ");
  EXPECT_FALSE(std::filesystem::exists(ro / "MOON.DAT"));
  EXPECT_EQ(RunKeys("<F3> 12 <Enter> 13 <Enter> <F2>"), platform::kExitKeyScriptExhausted);
  EXPECT_NE(Row(19).find("MOON.DAT CANNOT BE CREATED HERE: NOT SAVED"), std::string::npos);
  EXPECT_EQ(Text(11, 60, 4), " 12 ");
  EXPECT_FALSE(std::filesystem::exists(ro / "MOON.DAT"));
  // The session goes on: a run lists as usual.
  EXPECT_EQ(RunKeys("<F3> 12 <Enter> 13 <Enter> <F2> <Enter>"), platform::kExitKeyScriptExhausted);
  EXPECT_EQ(Row(6).substr(0, 4), "TIME");
  std::filesystem::permissions(ro, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  std::filesystem::current_path(dir_);
}

TEST_F(SetupScreen, ValuesOnRow11StayInTheirColumns) {
  // A latitude in exponent form took 13 columns and the longitude, written at column 12, cut it
  // to "-1.234567E": it read as a degree and a quarter. Each value now fits the room to the next.
  RunKeys("<F7> N <Enter> -0.00001234567 <Enter> 100 <Enter> X <Enter>");
  EXPECT_EQ(Text(11, 1, 20), " -.0000123  100     ");
  RunKeys("<F10> x 12.34567 <Enter> 2 <Enter> 2003 <Enter> <F3> 33.333333 <Enter> 7 <Enter>");
  EXPECT_EQ(Text(11, 22, 12), " 12.3  2    ");
  EXPECT_EQ(Text(11, 60, 16), " 33.333  7      ");
}

TEST_F(SetupScreen, LocatorForALatitude) {
  // F7 by hand: a locator sets latitude and longitude to the centre of its subsquare and the
  // longitude is not asked; the city is.
  RunKeys("<F7> N <Enter> jo62qm <Enter> BERLIN <Enter>");
  EXPECT_EQ(Text(11, 2, 10), " 52.52083 ");
  EXPECT_EQ(Text(11, 12, 8), "-13.375 ");
  EXPECT_EQ(Row(23).substr(0, 15), "DATA FOR BERLIN");
  // F8: a square's centre.
  RunKeys("<F8> N <Enter> FN20 <Enter> PHILLY <Enter>");
  EXPECT_EQ(Row(23).substr(0, 55), "DATA FOR LAS VEGAS  -  MOONRISE FOR PHILLY, LAT 40.5  L");
  EXPECT_EQ(Row(23).substr(55, 6), "ON 75 ");
}

TEST_F(SetupScreen, MalformedLocatorIsRefusedWithRedoFromStart) {
  RunKeys("<F7> N <Enter> JO6 <Enter>");
  EXPECT_EQ(Row(17).substr(0, 15), "Redo from start");
  EXPECT_EQ(Text(16, 19, 28), "LATITUDE FOR YOUR LOCATION? ");
  RunKeys("<F8> N <Enter> JO62ZZ <Enter> JO62 <Enter> X <Enter>");
  EXPECT_EQ(Row(23).find("MOONRISE FOR X, LAT 52.5  LON-13 "), 23u);
}

TEST_F(SetupScreen, DaysToPrintAboveACenturyAreRefused) {
  RunKeys("<F4> 1e30 <Enter>");
  EXPECT_EQ(Row(17).substr(0, 15), "Redo from start");
  EXPECT_EQ(Text(16, 19, 25), "NUMBER OF DAYS TO PRINT? ");
  RunKeys("<F4> 36601 <Enter> 36600 <Enter> <F2>");
  EXPECT_EQ(ReadFile("MOON.DAT").substr(4 * 25, 7), "36600\r\n");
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
