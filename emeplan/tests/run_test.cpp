// The run: listing, paging, day and year changes, printing and the run keys, driven by key scripts.
#include <algorithm>
#include <string>
#include <vector>

#include "emeplan/tests/scenario.hpp"

namespace emeplan::testing {
namespace {

using RunScenario = PlannerScenario;

// The screens of the screen log, each as its 25 rows.
std::vector<std::vector<std::string>> Screens(const std::string& log) {
  std::vector<std::vector<std::string>> screens(1);
  size_t pos = 0;
  while (pos < log.size()) {
    size_t eol = log.find('\n', pos);
    if (eol == std::string::npos) eol = log.size();
    const std::string line = log.substr(pos, eol - pos);
    pos = eol + 1;
    if (line.rfind("--- key wait", 0) == 0) {
      screens.emplace_back();
    } else {
      screens.back().push_back(line);
    }
  }
  return screens;
}

bool Contains(const std::vector<std::string>& screen, const std::string& text) {
  return std::any_of(screen.begin(), screen.end(),
                     [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

// The TIME column of a row, as HHMM; -1 for a row that is not a report row.
int TimeOf(const std::string& row) {
  try {
    return row.size() >= 79 && row[4] == ' ' ? std::stoi(row.substr(0, 4)) : -1;
  } catch (...) {
    return -1;
  }
}

int Minutes(int hhmm) { return hhmm / 100 * 60 + hhmm % 100; }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t eol = text.find("\r\n", pos);
    if (eol == std::string::npos) eol = text.size();
    lines.push_back(text.substr(pos, eol - pos));
    pos = eol + 2;
  }
  return lines;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == separator) {
      parts.emplace_back();
    } else {
      parts.back().push_back(c);
    }
  }
  return parts;
}

TEST_F(RunScenario, FirstPageListsTheMoonUpRowsUnderTheHeading) {
  EXPECT_EQ(RunKeys("<Enter>"), platform::kExitKeyScriptExhausted);  // waiting at the day's end
  EXPECT_EQ(Row(1),
            "  D=BONN        E=MADRID         G=LONDON      J=TOKYO         N=NEW YORK CITY  ");
  EXPECT_EQ(Row(2).substr(0, 72),
            "  P=WARSAW      S=STOLKHOLM      U=MOSCOW      V=MELBOURNE     WEDNESDAY");
  EXPECT_EQ(Row(4).substr(0, 69),
            "JAN/ 1 / 2003          LAT 36  LON 115        ANT -3DB  15 EL, 7.5 AZ");
  EXPECT_EQ(Row(5).substr(0, 40), std::string(31, ' ') + "LAS VEGAS");
  EXPECT_EQ(Row(6),
            "TIME   M AZ  M EL  DEC  DIST   NL  NFL   WINDOW     S AZ    S EL  OFFSET   TANT ");
  // Hour 18 of the worked example: moon at azimuth 169.3, elevation 28.2; sun 153.4, 26.1.
  const auto row = std::find_if(&platform_->console.cells()[6], &platform_->console.cells()[22],
                                [](const auto& r) { return r[0].code == '1' && r[1].code == '8'; });
  ASSERT_NE(row, &platform_->console.cells()[22]);
  const std::string eighteen = Row(static_cast<int>(row - &platform_->console.cells()[0]) + 1);
  EXPECT_EQ(eighteen.substr(0, 17), "1800  169.3  28.2");
  EXPECT_EQ(eighteen.substr(50, 14), "  153.4   26.1");
  EXPECT_EQ(Row(23).substr(0, 26), "PRESS ANY KEY TO CONTINUE ");
  EXPECT_EQ(Row(25),
            "F1END        F4HOUR   F5HELP  F6RESTART F7MINUTES  F8YEAR   F9MONTH F10DAY      ");
  EXPECT_EQ(Attr(25, 1), kAttrReverse);
  EXPECT_EQ(Attr(25, 3), kAttrNormal);
}

TEST_F(RunScenario, RunStartKeyLineSaysTimeForF7) {
  // A printed run leaves the run-start key line on the screen while it prints.
  RunKeys("<F4> 3 <Enter> <Enter> <After:2> <F9>");
  EXPECT_EQ(Row(25),
            "F1END        F4HOUR   F5HELP  F6RESTART F7TIME   F8YEAR   F9MONTH   F10DAY      ");
  // The sky table is read at the first run only: its last message stays while printing.
  EXPECT_EQ(Text(10, 25, 28), "CALCULATING ORBITAL ELEMENTS");
  EXPECT_EQ(Attr(10, 25), kAttrBlinkGreen);
  RunKeys("<F4> 3 <Enter> <Enter> <After:2> <F6> <Enter> <After:2> <F9>");
  EXPECT_EQ(Row(10), std::string(80, ' '));
}

TEST_F(RunScenario, SixteenRowsAPageThenAPause) {
  RunKeys("<F11> 10 <Enter> <Enter> <Space>");
  const auto screens = Screens(ScreenLog());
  // Waits: set-up, F11 prompt, then the full first page, then the second page at its end.
  const auto page = std::find_if(screens.begin(), screens.end(), [](const auto& s) {
    return s.size() == 25 && s[5].rfind("TIME", 0) == 0;
  });
  ASSERT_NE(page, screens.end());
  for (int r = 6; r < 22; ++r) EXPECT_GE(TimeOf((*page)[static_cast<size_t>(r)]), 0) << r;
  EXPECT_EQ((*page)[22].substr(0, 25), "PRESS ANY KEY TO CONTINUE");
  EXPECT_EQ(Minutes(TimeOf((*page)[21])) - Minutes(TimeOf((*page)[6])), 15 * 10);
  // The next page goes on 10 minutes after the last row of the first.
  EXPECT_EQ(Minutes(TimeOf(Row(7))), Minutes(TimeOf((*page)[21])) + 10);
}

TEST_F(RunScenario, YearChangeStartsJanuaryOnANewPage) {
  // 31 December 2003, step 720 minutes, sun rows too: 0h of each day has the sun up.
  RunKeys("<F6> <F11> 720 <Enter> <Enter> <Space>", Clock(2003, 12, 31));
  const auto screens = Screens(ScreenLog());
  const auto december = std::find_if(screens.begin(), screens.end(),
                                     [](const auto& s) { return Contains(s, "DEC/ 31 / 2003"); });
  ASSERT_NE(december, screens.end());
  EXPECT_TRUE(Contains(*december, "WEDNESDAY"));
  EXPECT_TRUE(Contains(*december, "PRESS ANY KEY TO CONTINUE"));  // the new day waits for a key
  EXPECT_EQ(Row(4).substr(0, 14), "JAN/ 1 / 2004 ");
  EXPECT_EQ(Row(2).substr(63, 8), "THURSDAY");
  EXPECT_EQ(Row(7).substr(0, 5), "   0 ");
}

TEST_F(RunScenario, PrintedRunOfTwoDaysThenTheProgramEnds) {
  EXPECT_EQ(RunKeys("<F4> 2 <Enter> <Enter>"), 0);
  EXPECT_TRUE(ScreenBlank());
  const std::vector<std::string> pages = Split(ReadFile("PRINTER.TXT"), '\f');
  ASSERT_EQ(pages.size(), 2u);  // one form feed: between the two days
  const char* dates[] = {"JAN/ 1 / 2003 ", "JAN/ 2 / 2003 "};
  const char* days[] = {"WEDNESDAY", "THURSDAY"};
  for (size_t d = 0; d < 2; ++d) {
    const std::vector<std::string> lines = Lines(pages[d]);
    ASSERT_GT(lines.size(), 7u);
    EXPECT_EQ(lines[0],
              "  D=BONN        E=MADRID         G=LONDON      J=TOKYO         N=NEW YORK CITY");
    EXPECT_EQ(
        lines[1],
        std::string("  P=WARSAW      S=STOLKHOLM      U=MOSCOW      V=MELBOURNE     ") + days[d]);
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3].substr(0, 14), dates[d]);
    EXPECT_EQ(lines[4], std::string(31, ' ') + "LAS VEGAS");
    EXPECT_EQ(lines[5],
              "TIME   AZ     EL   DEC  DIST   NL  NFL   WINDOW     S AZ    S EL  OFFSET   TANT");
    int previous = -1;
    for (size_t i = 6; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].size(), 79u) << lines[i];
      EXPECT_GT(TimeOf(lines[i]), previous);
      previous = TimeOf(lines[i]);
    }
  }
}

TEST_F(RunScenario, PrinterPagesHold52RowsUnderTheHeadingThen58) {
  // Five-minute steps with the sun rows: well over 110 rows in the day.
  EXPECT_EQ(RunKeys("<F6> <F11> 5 <Enter> <F4> 1 <Enter> <Enter>"), 0);
  const std::vector<std::string> pages = Split(ReadFile("PRINTER.TXT"), '\f');
  ASSERT_GE(pages.size(), 3u);
  EXPECT_EQ(Lines(pages[0]).size(), 6u + 52u);
  for (size_t p = 1; p + 1 < pages.size(); ++p) {
    const std::vector<std::string> lines = Lines(pages[p]);
    ASSERT_EQ(lines.size(), 1u + 58u) << p;
    EXPECT_EQ(lines[0].substr(0, 4), "TIME");
    EXPECT_GE(TimeOf(lines[1]), 0);
  }
  const std::vector<std::string> last = Lines(pages.back());
  EXPECT_LE(last.size(), 59u);
  EXPECT_EQ(last[0].substr(0, 4), "TIME");
}

TEST_F(RunScenario, EscEndsAPrintedRunAtOnce) {
  EXPECT_EQ(RunKeys("<F4> 5 <Enter> <Enter> <After:30> <Esc>"), 0);
  EXPECT_TRUE(ScreenBlank());
  const std::string printed = ReadFile("PRINTER.TXT");
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 1);  // 30 steps: into day 2 only
}

TEST_F(RunScenario, EscOrF1AtThePagePauseEnds) {
  EXPECT_EQ(RunKeys("<Enter> <Esc>"), 0);
  EXPECT_TRUE(ScreenBlank());
  EXPECT_EQ(RunKeys("<Enter> <F1>"), 0);
  EXPECT_TRUE(ScreenBlank());
}

TEST_F(RunScenario, F4ListsTheDayAgainFromTheNewHour) {
  RunKeys("<Enter> <After:3> <F4> 20 <Enter> <Space>");
  EXPECT_EQ(Row(4).substr(0, 14), "JAN/ 1 / 2003 ");
  EXPECT_EQ(Row(7).substr(0, 5), "2000 ");
  EXPECT_EQ(Row(8).substr(0, 5), "2100 ");
}

TEST_F(RunScenario, F7StepsTheHourBackThenAsksTheStep) {
  // 120 degrees east: the sun is up from 0h UT, so every step from hour 0 is listed.
  RunKeys(
      "<F7> N <Enter> 30 <Enter> -120 <Enter> EAST <Enter> <F6> <Enter> "
      "<After:5> <F7> 30 <Enter> <Space>");
  EXPECT_EQ(Row(7).substr(0, 5), " 400 ");
  EXPECT_EQ(Row(8).substr(0, 5), " 430 ");
}

TEST_F(RunScenario, F8NewYearListsFromHourZero) {
  RunKeys("<Enter> <After:16> <F8> 2004 <Enter> <Space>");
  EXPECT_EQ(Row(4).substr(0, 14), "JAN/ 1 / 2004 ");
  EXPECT_EQ(Row(2).substr(63, 8), "THURSDAY");
}

TEST_F(RunScenario, F9RefusesMonth14ThenListsFebruary) {
  RunKeys("<Enter> <After:2> <F9> 14 <Enter> 2 <Enter> <Space>");
  EXPECT_EQ(Bells(), 1);
  EXPECT_EQ(Row(4).substr(0, 14), "FEB/ 1 / 2003 ");
  EXPECT_EQ(Row(2).substr(63, 8), "SATURDAY");
}

TEST_F(RunScenario, F10RefusesDay40ThenListsTheNewDay) {
  RunKeys("<Enter> <After:2> <F10> 40 <Enter> 15 <Enter> <Space>");
  EXPECT_EQ(Bells(), 1);
  EXPECT_EQ(Row(4).substr(0, 15), "JAN/ 15 / 2003 ");
  EXPECT_EQ(Row(2).substr(63, 9), "WEDNESDAY");
}

TEST_F(RunScenario, RunPromptsAreBrightOnRow23) {
  RunKeys("<Enter> <After:2> <F10> 4");
  EXPECT_EQ(Row(23), "NEW DAY? 4" + std::string(70, ' '));
  EXPECT_EQ(Attr(23, 1), kAttrBright);
}

TEST_F(RunScenario, F6GoesBackToSetUpAndTheNewRunListsTheSameDay) {
  RunKeys("<Enter> <After:2> <F6>");
  EXPECT_EQ(Row(11).substr(21, 12), " 1     1    ");  // day 1, calendar month 1
  RunKeys("<Enter> <After:2> <F6> <Enter>");
  EXPECT_EQ(Row(4).substr(0, 14), "JAN/ 1 / 2003 ");
  EXPECT_EQ(Row(7).substr(0, 5), "1400 ");
}

TEST_F(RunScenario, F2F3F11F12DoNothingInARun) {
  RunKeys("<Enter> <After:1> <F2> <After:1> <F3> <After:1> <F12> <After:1> <F11>");
  EXPECT_EQ(Row(6),
            "TIME   M AZ  M EL  DEC  DIST   NL  NFL   WINDOW     S AZ    S EL  OFFSET   TANT ");
  EXPECT_FALSE(std::filesystem::exists("MOON.DAT") && std::filesystem::file_size("MOON.DAT") > 0);
}

TEST_F(RunScenario, GalacticColumnsAndSunRows) {
  RunKeys("<F12> <F6> <Enter>");
  EXPECT_EQ(Row(6),
            "TIME   M AZ  M EL   DEC  LOSS  NAZ  NEL  WINDOW     S AZ    S EL  OFFSET   TANT ");
  // Hour 0: the sun is up at Las Vegas, the moon is not.
  EXPECT_EQ(Row(7).substr(0, 18), "   0   -      -   ");
  for (int r = 7; r <= 22; ++r) {
    if (TimeOf(Row(r)) < 0) continue;
    EXPECT_EQ(Row(r).substr(79), " ");
  }
}

TEST_F(RunScenario, HelpPagesDuringARun) {
  RunKeys("<Enter> <After:0> <F5> <Space> <Space>");
  const auto screens = Screens(ScreenLog());
  const auto first = std::find_if(screens.begin(), screens.end(), [](const auto& s) {
    return !s.empty() && s[0].rfind("PRINTOUT NAMES MEAN THE FOLLOWING:", 0) == 0;
  });
  ASSERT_NE(first, screens.end());
  const auto& page1 = *first;
  EXPECT_EQ(page1[6].substr(0, 27), "DIST  -LOSS IN dB ABOVE MIN");
  EXPECT_EQ(page1[9].substr(0, 8), "NFL    -");
  EXPECT_EQ(page1[19].substr(0, 74),
            "USE FUNCTION KEYS TO CHANGE DATE AND TIME IMMEDIATELY, OR USE F6 TO GO TO ");
  EXPECT_EQ(page1[23], std::string(22, ' ') + "PRESS ANY KEY FOR MORE HELP" + std::string(31, ' '));
  EXPECT_EQ(page1[24].substr(0, 5), "F1END");
  const auto& page2 = *(first + 1);
  EXPECT_EQ(page2[0].substr(0, 74),
            "CALCULATIONS ARE BASED ON THE JULIAN CALENDAR FROM EPOCH 1900. USING DATES");
  EXPECT_EQ(page2[21],
            "BY UP TO 10 DB. IF YOUR SYSTEM DOESN'T SEE THIS MINIMUM SUN NOISE, YOU HAVE MORE");
  EXPECT_EQ(page2[22].substr(0, 79),
            "LOSS IN YOUR SETUP THAN YOU THINK. CHECK ANT GAIN, PREAMP NF, AND TX LINE LOSS.");
  EXPECT_EQ(page2[24].substr(0, 51),
            "F1END    " + std::string(6, ' ') + "PRESS ANY KEY TO RESUME CALCULATIONS");
  // Then the listing goes on.
  EXPECT_EQ(Row(6).substr(0, 4), "TIME");
}

TEST_F(RunScenario, RunHelpWithGalacticColumnsSitsOneRowHigher) {
  RunKeys("<F12> <Enter> <After:0> <F5>");
  EXPECT_EQ(Row(7).substr(0, 6), "LOSS  ");
  EXPECT_EQ(Row(8).substr(0, 6), "NAZ   ");
  EXPECT_EQ(Row(9).substr(0, 6), "NEL   ");
  EXPECT_EQ(Row(23).substr(22, 27), "PRESS ANY KEY FOR MORE HELP");
  EXPECT_EQ(Row(24).find_first_not_of(' '), std::string::npos);
}

TEST_F(RunScenario, F1OnAHelpPageEndsOtherFunctionKeysTurnIt) {
  EXPECT_EQ(RunKeys("<Enter> <After:0> <F5> <F9> <F1>"), 0);
  EXPECT_TRUE(ScreenBlank());
}

TEST_F(RunScenario, PrinterThatCannotBeWrittenEndsWithAMessage) {
  const int code = RunKeys("<F4> 1 <Enter> <Enter>", Clock(), "/nonexistent-dir/printer");
  EXPECT_EQ(code, platform::io::kDeviceWriteFault);
  EXPECT_NE(platform_->exit_message().find("I/O error 160"), std::string::npos);
  bool shown = false;
  for (int r = 1; r <= 25; ++r) shown = shown || Row(r).find("I/O error 160") != std::string::npos;
  EXPECT_TRUE(shown);
}

TEST_F(RunScenario, AbsurdSettingsKeepTheRunWorking) {
  // 1e30 MHz and dB (held to 100), beamwidths below 0 and above the limit, year 99999, a step
  // below a minute (held to 1), an hour far below 0 (held to 0): the run lists and can be ended.
  // The noise figure's loss overflows its field ("%108.9"), so its rows take two screen rows.
  const std::string keys =
      "<F9> 1e30 <Enter> 1e30 <Enter> <F3> -5 <Enter> 1e30 <Enter> "
      "<F10> x 1 <Enter> 1 <Enter> 99999 <Enter> <F6> <Enter> "
      "<After:3> <F4> -1e30 <Enter> <Space> <After:3> <F7> 1e-30 <Enter> <Space> <Space>";
  EXPECT_EQ(RunKeys(keys), platform::kExitKeyScriptExhausted);
  EXPECT_EQ(Row(4).substr(0, 16), "JAN/ 1 / 99999  ");
  int previous = -1;
  for (int r = 7; r <= 21; r += 2) {
    EXPECT_NE(Row(r).find("%108.9"), std::string::npos) << Row(r);
    if (previous >= 0) {
      EXPECT_EQ(Minutes(TimeOf(Row(r))), Minutes(previous) + 1);
    }
    previous = TimeOf(Row(r));
  }
  EXPECT_EQ(Row(23).substr(0, 25), "PRESS ANY KEY TO CONTINUE");
}

TEST_F(RunScenario, ARunThatCanNeverListARowWaitsForAKey) {
  // At the pole with a year so far off that the day count no longer moves the Julian day, or with
  // a longitude so large that the hour angle no longer moves, the moon stays below the horizon for
  // ever. After a year of days without a row the run waits on a page of its heading instead of
  // computing on and on; the Esc queued for a busy test far beyond that year then ends it there.
  struct Case {
    const char* what;
    std::vector<const char*> moon_dat;  // empty: no MOON.DAT
    const char* keys;
  } cases[] = {
      {"typed pole and year",
       {},
       "<F7> n <Enter> 90 <Enter> 0 <Enter> POLE <Enter> "
       "<F10> x 1 <Enter> 1 <Enter> -1e30 <Enter> <Enter> <After:300000> <Esc>"},
      {"longitude from MOON.DAT",
       {"36", "3.4E+38", "15", "7.5", "1", "60", "\"FAR\"", "40.8", "74", "\"NY\"", "144", ".5"},
       "<Enter> <After:300000> <Esc>"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove("MOON.DAT");
    std::filesystem::remove(dir_ / "screens.log");
    if (!c.moon_dat.empty()) {
      std::string bytes;
      for (const char* r : c.moon_dat) {
        std::string record = std::string(r) + "\r\n";
        record.resize(25, ' ');
        bytes += record;
      }
      WriteFile("MOON.DAT", bytes);
    }
    EXPECT_EQ(RunKeys(c.keys), 0) << c.what;
    const auto screens = Screens(ScreenLog());
    ASSERT_GE(screens.back().size(), 23u) << c.what;
    EXPECT_EQ(screens.back()[5].substr(0, 13), "TIME   M AZ  ") << c.what;
    EXPECT_EQ(TimeOf(screens.back()[6]), -1) << c.what;  // no row under the heading
    EXPECT_EQ(screens.back()[22].substr(0, 25), "PRESS ANY KEY TO CONTINUE") << c.what;
  }
}

TEST_F(RunScenario, LatitudeOf1e9FromMoonDatRuns) {
  std::string bytes;
  for (const char* r : {"1E+09", "-1E+09", "15", "7.5", "1", "60", "\"FAR\"", "1E+09", "74",
                        "\"NY\"", "144", ".5"}) {
    std::string record = std::string(r) + "\r\n";
    record.resize(25, ' ');
    bytes += record;
  }
  WriteFile("MOON.DAT", bytes);
  EXPECT_EQ(RunKeys("<F6> <Enter> <Space> <Space> <Esc>"), 0);
}

TEST_F(RunScenario, EveryMoonriseIsListedFromTheHorizon) {
  // Near the equator the moon climbs almost 15 degrees an hour, so the hour skipped while it is
  // far down could carry the listing past a rise. Printed at one-minute steps for 60 days, every
  // stretch of rows must begin within one step's climb (a quarter of a degree) of the horizon.
  EXPECT_EQ(RunKeys("<F7> N <Enter> 1 <Enter> -100 <Enter> EQUATOR <Enter> <F11> 1 <Enter> "
                    "<F4> 60 <Enter> <Enter>",
                    Clock(2003, 3, 1)),
            0);
  int rises = 0, previous = -2;  // minutes since the start of the listing
  int day = 0, last_time = -1;
  for (const std::string& line : Lines(ReadFile("PRINTER.TXT"))) {
    const int time = TimeOf(line);
    if (time < 0) continue;
    if (time < last_time) ++day;
    last_time = time;
    const int minute = day * 1440 + Minutes(time);
    // (A day's single-precision hour can end at 23.99999, listed as 2400, the next day's 0.)
    if (minute > previous + 1 && minute != 0) {
      ++rises;
      const double el = std::stod(line.substr(11, 6));
      EXPECT_GE(el, 0) << "day " << day << ": " << line;
      EXPECT_LE(el, 0.3) << "day " << day << ": " << line;
    }
    previous = minute;
  }
  EXPECT_EQ(day, 59);
  EXPECT_GE(rises, 56);
  EXPECT_LE(rises, 60);
}

}  // namespace
}  // namespace emeplan::testing
