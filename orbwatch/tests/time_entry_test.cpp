/*
 * Runs the date-time and duration editors against a headless platform fed with a scripted list of
 * keys, then checks the edited record, the screen cells, the sound log and the return value. A
 * test builds a Rig from a key script, passes the Rig's screen and a CalendarTime to an editor,
 * and reads the results back. The editor changes the record in place, so a test that makes several
 * calls on one record carries its state along. The Rig stores a copy of the screen at every key
 * wait, which makes intermediate states checkable after the editor has returned.
 */
#include "orbwatch/time_entry.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/platform.hpp"

namespace orbwatch {
namespace {

using shared::CalendarTime;

// Text-mode attributes hold the background in the high half and the foreground in the low half, so
// swapping the halves of 0x07 gives the reversed 0x70.
constexpr uint8_t kNormal = 0x07, kReverse = 0x70, kWhite = 0x0F;

// A headless screen with a key script; the screen is kept at every key wait.
struct Rig {
  // The platform must exist before the screen that refers to it, and members are initialised in
  // declaration order, so p has to stay declared ahead of screen.
  explicit Rig(const std::string& keys)
      : p(platform::Platform::Headless({.keys = keys})), screen(*p) {
    // The hook captures this, so a Rig must stay at its address while keys are read. It fires
    // before the key is delivered: waits[0] is the screen as first drawn, and waits[n] shows the
    // effect of the first n keys.
    p->keyboard.SetWaitHook([this] { waits.push_back(p->console.cells()); });
  }
  // Columns and rows count from 1 as on the screen, while the grid is indexed from 0 with the row
  // first. The result holds raw character codes, which is why expected frames are written as
  // escapes such as \xC9.
  static std::string Text(const platform::CellGrid& g, int column, int row, int length) {
    std::string out;
    for (int x = column; x < column + length; ++x) {
      out.push_back(static_cast<char>(g[row - 1][x - 1].code));
    }
    return out;
  }
  std::string Text(int column, int row, int length) const {
    return Text(p->console.cells(), column, row, length);
  }
  static uint8_t Attr(const platform::CellGrid& g, int column, int row) {
    return g[row - 1][column - 1].attribute;
  }
  std::unique_ptr<platform::Platform> p;
  shared::Screen screen;
  std::vector<platform::CellGrid> waits;
};

// Takes plain ints so that cases can use literals, and narrows them without a range check. An
// impossible date would reach the editor as given.
CalendarTime Time(int year, int month, int day, int hour, int minute, int second = 0,
                  int hundredths = 0) {
  CalendarTime t;
  t.year = static_cast<uint16_t>(year);
  t.month = static_cast<uint16_t>(month);
  t.day = static_cast<uint16_t>(day);
  t.hour = static_cast<uint16_t>(hour);
  t.minute = static_cast<uint16_t>(minute);
  t.second = static_cast<uint16_t>(second);
  t.hundredths = static_cast<uint16_t>(hundredths);
  return t;
}

// Works on its own copy of the time and appends the closing Enter, so case scripts leave it out.
// The editor's return value is dropped, so a caller cannot tell from the result how the editor was
// left.
CalendarTime EditFive(CalendarTime t, const std::string& keys) {
  Rig r(keys + " <Enter>");
  EditDateTime(r.screen, "Start Time", 42, 14, t, 5);
  return t;
}

// A century year is a leap year only when 400 divides it: 2000 gives 29 days, while 1900 and 2100
// give 28 although 4 divides them.
TEST(MonthLength, LeapYearsByTheGregorianRule) {
  EXPECT_EQ(MonthLength(2000, 2), 29);
  EXPECT_EQ(MonthLength(1900, 2), 28);
  EXPECT_EQ(MonthLength(2100, 2), 28);
  EXPECT_EQ(MonthLength(2024, 2), 29);
  EXPECT_EQ(MonthLength(2023, 2), 28);
  EXPECT_EQ(MonthLength(2023, 4), 30);
  EXPECT_EQ(MonthLength(2023, 12), 31);
}

TEST(DateTimeEditor, ShowsFiveFieldsInItsFrameWithTheCurrentOneReversed) {
  // Taken from a clock with seconds 42 and hundredths 17: a 5-field entry keeps them at 0.
  CalendarTime t = Time(1993, 1, 5, 14, 30, 42, 17);
  Rig r("<Right> <Enter>");
  EditDateTime(r.screen, "Start Time", 42, 14, t, 5);
  EXPECT_EQ(t.second, 0);
  EXPECT_EQ(t.hundredths, 0);
  // One wait for Right and one for Enter; a further redraw that read a key would change this
  // count.
  ASSERT_EQ(r.waits.size(), 2u);
  const auto& first = r.waits[0];
  // Frame: 20 columns inside, one row, title in the top border, white while editing.
  EXPECT_EQ(Rig::Text(first, 42, 14, 14), "\xC9\xBEStart Time\xD5\xCD");
  // The frame starts at column 42 and the text at 45: year 45-48, month 50-52, day 54-55, hour
  // 58-59, minute 61-62. The attribute checks below rely on these positions.
  EXPECT_EQ(Rig::Text(first, 42, 15, 24), "\xBA  1993 Jan 05  14:30  \xBA");
  EXPECT_EQ(Rig::Attr(first, 42, 14), kWhite);
  EXPECT_EQ(Rig::Attr(first, 45, 15), kReverse);  // the year
  EXPECT_EQ(Rig::Attr(first, 49, 15), kNormal);
  EXPECT_EQ(Rig::Attr(r.waits[1], 45, 15), kNormal);
  EXPECT_EQ(Rig::Attr(r.waits[1], 50, 15), kReverse);  // the month after Right
  EXPECT_EQ(Rig::Attr(r.waits[1], 52, 15), kReverse);
  // Done: the frame in light grey, no highlight, the whole screen active.
  EXPECT_EQ(r.p->console.At(42, 14).attribute, kNormal);
  EXPECT_EQ(r.p->console.At(50, 15).attribute, kNormal);
  EXPECT_EQ(r.Text(42, 16, 24), "\xC8" + std::string(22, '\xCD') + "\xBC");
  EXPECT_EQ(r.p->console.WindowRight(), 80);
  EXPECT_EQ(r.p->console.WindowBottom(), 25);
  EXPECT_EQ(r.p->console.cursor_shape(), platform::CursorShape::kHidden);
}

TEST(DateTimeEditor, KeysChangeOneFieldWithoutCarryAndKeepTheDayInItsMonth) {
  struct Case {
    const char* name;
    CalendarTime start;
    const char* keys;
    CalendarTime result;
  };
  // Up and Down stop at a field's limits. Shortening the month lowers the day for good: January 31
  // becomes February 28, and going on to March leaves 28. In "Home and End" the year goes to 1957,
  // the month to 12, the day to 1 and the hour to 23, while the minute keeps its 30.
  const Case cases[] = {
      {"January 31 up to February", Time(2023, 1, 31, 10, 20), "<Right> <Up>",
       Time(2023, 2, 28, 10, 20)},
      {"and on to March the day stays", Time(2023, 1, 31, 10, 20), "<Right> <Up> <Up>",
       Time(2023, 3, 28, 10, 20)},
      {"29 February 2000 is allowed", Time(2000, 2, 28, 0, 0), "<Right> <Right> <Up> <Up>",
       Time(2000, 2, 29, 0, 0)},
      {"a year change moves 29 February", Time(2000, 2, 29, 0, 0), "<Up>", Time(2001, 2, 28, 0, 0)},
      {"End of the day in February 2100", Time(2100, 2, 3, 0, 0), "<Right> <Right> <End>",
       Time(2100, 2, 28, 0, 0)},
      {"minute 59 up: no carry", Time(2026, 12, 31, 23, 59), "<Right> <Right> <Right> <Right> <Up>",
       Time(2026, 12, 31, 23, 59)},
      {"month 12 up: no wrap", Time(2026, 12, 31, 23, 59), "<Right> <Up>",
       Time(2026, 12, 31, 23, 59)},
      {"hour 0 down stays", Time(2026, 1, 1, 0, 5), "<Right> <Right> <Right> <Down>",
       Time(2026, 1, 1, 0, 5)},
      {"Home and End", Time(2026, 6, 15, 12, 30),
       "<Home> <Right> <End> <Right> <Home> <Right> <End>", Time(1957, 12, 1, 23, 30)},
      {"year End", Time(2026, 6, 15, 12, 30), "<End>", Time(2200, 6, 15, 12, 30)},
      {"Left on the first field does nothing", Time(2026, 6, 15, 12, 30), "<Left> <Left> <Up>",
       Time(2027, 6, 15, 12, 30)},
      {"Right stops at field 5", Time(2026, 6, 15, 12, 30),
       "<Right> <Right> <Right> <Right> <Right> <Right> <Right> <Down>", Time(2026, 6, 15, 12, 29)},
      {"other keys are ignored", Time(2026, 6, 15, 12, 30), "x 5 <Esc> <F1> <PgUp> <Del> <Space>",
       Time(2026, 6, 15, 12, 30)},
  };
  for (const Case& c : cases) {
    const CalendarTime t = EditFive(c.start, c.keys);
    // The Julian date compares the whole time at once; the day and month are also compared on
    // their own, so a mismatch there shows directly.
    EXPECT_EQ(shared::JulianDateOfCalendar(t), shared::JulianDateOfCalendar(c.result)) << c.name;
    EXPECT_EQ(t.day, c.result.day) << c.name;
    EXPECT_EQ(t.month, c.result.month) << c.name;
  }
}

// Digits typed into a field replace its value; Backspace edits it; what falls outside the
// field's limits is brought within them with the bell.
TEST(DateTimeEditor, TypedDigitsReplaceTheFieldsValue) {
  struct Case {
    const char* name;
    CalendarTime start;
    const char* keys;
    CalendarTime result;
    int bells;
  };
  // Filling a field does not move to the next one, so the scripts still need Right between fields.
  // Backspace on an untouched field starts from its shown value: 2195 loses two digits to 21, and
  // 2 6 makes 2126. The bell belongs to a typed value out of range; a day lowered because the
  // typed month is shorter, as in the last case, is silent.
  const Case cases[] = {
      {"2195 back to 2026 in four keys", Time(2195, 6, 15, 12, 30), "2 0 2 6",
       Time(2026, 6, 15, 12, 30), 0},
      {"one field after the other", Time(2026, 6, 15, 12, 30),
       "<Right> 1 2 <Right> 2 4 <Right> 0 7 <Right> 5", Time(2026, 12, 24, 7, 5), 0},
      {"a single digit is taken by the next key", Time(2026, 6, 15, 12, 30), "<Right> 3 <Right>",
       Time(2026, 3, 15, 12, 30), 0},
      {"then Up acts on the typed value", Time(2026, 6, 15, 12, 30),
       "<Right> <Right> <Right> 1 <Up>", Time(2026, 6, 15, 2, 30), 0},
      {"Backspace edits the value from its last digit", Time(2195, 6, 15, 12, 30),
       "<Backspace> <Backspace> 2 6", Time(2126, 6, 15, 12, 30), 0},
      {"and takes back typed digits", Time(2026, 6, 15, 12, 30),
       "<Right> <Right> 3 <Backspace> 2 8", Time(2026, 6, 28, 12, 30), 0},
      {"every digit taken back leaves the value", Time(2026, 6, 15, 12, 30),
       "1 <Backspace> <Right>", Time(2026, 6, 15, 12, 30), 0},
      {"a minute of 75 is 59", Time(2026, 6, 15, 12, 30), "<Right> <Right> <Right> <Right> 7 5",
       Time(2026, 6, 15, 12, 59), 1},
      {"a year before 1957 is 1957", Time(2026, 6, 15, 12, 30), "1 9 0 0",
       Time(1957, 6, 15, 12, 30), 1},
      {"day 31 of June is 30", Time(2026, 6, 15, 12, 30), "<Right> <Right> 3 1",
       Time(2026, 6, 30, 12, 30), 1},
      {"a typed month keeps the day in it", Time(2026, 1, 31, 12, 30), "<Right> 0 2",
       Time(2026, 2, 28, 12, 30), 0},
  };
  for (const Case& c : cases) {
    CalendarTime t = c.start;
    Rig r(std::string(c.keys) + " <Enter>");
    EXPECT_TRUE(EditDateTime(r.screen, "Start Time", 42, 14, t, 5));
    EXPECT_EQ(shared::JulianDateOfCalendar(t), shared::JulianDateOfCalendar(c.result)) << c.name;
    EXPECT_EQ(t.day, c.result.day) << c.name;
    EXPECT_EQ(r.p->sound.log().size(), static_cast<size_t>(c.bells)) << c.name;
  }
}

// While digits are typed the field shows them, the places still open as "_", reversed.
TEST(DateTimeEditor, ShowsTheDigitsBeingTyped) {
  CalendarTime t = Time(2195, 6, 15, 12, 30);
  Rig r("2 0 <Right> 1 <Enter>");
  EditDateTime(r.screen, "Start Time", 42, 14, t, 5);
  // Five keys give five waits, so waits[1] follows the 2, waits[2] the 0, waits[3] Right and
  // waits[4] the 1. The final Enter takes the lone 1 as January, within limits, so the only bell
  // is the year's.
  ASSERT_EQ(r.waits.size(), 5u);
  EXPECT_EQ(Rig::Text(r.waits[1], 45, 15, 20), "2___ Jun 15  12:30  ");
  EXPECT_EQ(Rig::Attr(r.waits[1], 45, 15), kReverse);
  EXPECT_EQ(Rig::Text(r.waits[2], 45, 15, 20), "20__ Jun 15  12:30  ");
  // Taken by Right: 20 is below 1957.
  EXPECT_EQ(Rig::Text(r.waits[3], 45, 15, 20), "1957 Jun 15  12:30  ");
  EXPECT_EQ(Rig::Attr(r.waits[3], 50, 15), kReverse);
  EXPECT_EQ(Rig::Text(r.waits[4], 45, 15, 20), "1957 1__ 15  12:30  ");
  EXPECT_EQ(t.month, 1);
  EXPECT_EQ(r.p->sound.log(), std::vector<std::string>{"bell"});
}

// Esc leaves the editor with false, the record as it stands but for digits being typed.
TEST(DateTimeEditor, EscLeavesTheEditor) {
  // Up has already changed the year to 2027 when Esc arrives, and Esc does not undo it. The 1
  // typed into the month was not yet taken, so June stays.
  CalendarTime t = Time(2026, 6, 15, 12, 30);
  Rig r("<Up> <Right> 1 <Esc>");
  EXPECT_FALSE(EditDateTime(r.screen, "Start Time", 42, 14, t, 5));
  EXPECT_EQ(t.year, 2027);
  EXPECT_EQ(t.month, 6);
  EXPECT_EQ(r.p->console.WindowRight(), 80);
  CalendarTime interval{};
  interval.minute = 1;
  Rig d("<Esc>");
  EXPECT_FALSE(EditDuration(d.screen, "Time Interval", 42, 20, interval, 6));
}

TEST(DateTimeEditor, SevenFieldsShowSecondsAndHundredths) {
  CalendarTime t = Time(1993, 1, 5, 14, 30, 42, 17);
  Rig r("<Enter>");
  EditDateTime(r.screen, "T", 1, 1, t, 9);  // limited to 7
  EXPECT_EQ(r.Text(3, 2, 27), " 1993 Jan 05  14:30:42.17  ");
  Rig three("<Enter>");
  // The same record goes in again with its hour still 14; with three fields shown, the hour is
  // reset to 0 just as a five-field entry clears the seconds.
  EditDateTime(three.screen, "T", 1, 1, t, 3);
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(three.Text(3, 2, 14), " 1993 Jan 05  ");
  EXPECT_EQ(three.Text(1, 3, 17), "\xC8" + std::string(15, '\xCD') + "\xBC");  // 13 wide
}

TEST(DurationEditor, DefaultOfOneMinuteUnderItsLabels) {
  CalendarTime interval{};
  interval.minute = 1;
  Rig r("<Enter>");
  EditDuration(r.screen, "Time Interval", 42, 20, interval, 6);
  // 16 columns inside, labels " days  hr:mn:sc" on row 1, the values from column 5 of row 2.
  EXPECT_EQ(r.Text(42, 20, 17), "\xC9\xBETime Interval\xD5\xCD");
  EXPECT_EQ(r.Text(44, 21, 16), " days  hr:mn:sc ");
  // The text begins at column 44, so the single day digit stands at 48, the hours at 51, the
  // minutes at 54 and the seconds at 57.
  EXPECT_EQ(r.Text(44, 22, 16), "    0  00:01:00 ");
  EXPECT_EQ(r.Text(42, 23, 20), "\xC8" + std::string(18, '\xCD') + "\xBC");
  EXPECT_EQ(interval.minute, 1);
}

TEST(DurationEditor, ZeroIntervalIsRefusedWithTheBell) {
  CalendarTime interval{};
  interval.minute = 1;
  // Two Rights reach the minutes and Down makes the interval zero, so the first Enter is refused.
  // Editing goes on from the minutes: Right reaches the seconds, three Ups make 3, and the second
  // Enter is accepted.
  Rig r("<Right> <Right> <Down> <Enter> <Right> <Up> <Up> <Up> <Enter>");
  EditDuration(r.screen, "Time Interval", 42, 20, interval, 6);
  EXPECT_EQ(interval.minute, 0);
  EXPECT_EQ(interval.second, 3);
  EXPECT_EQ(r.p->sound.log(), std::vector<std::string>{"bell"});
  EXPECT_EQ(r.waits.size(), 9u);  // Enter on zero left the editor open
  // The reason stands on the status line while the editor stays open.
  EXPECT_EQ(Rig::Text(r.waits[4], 1, 25, 66),
            "The interval must not be zero: it would never reach the stop time ");
  EXPECT_EQ(Rig::Text(r.waits[4], 44, 22, 16), "    0  00:00:00 ");
  EXPECT_EQ(Rig::Text(r.waits[3], 1, 25, 5), "     ");
}

TEST(DurationEditor, TypedDigits) {
  CalendarTime interval{};
  interval.minute = 1;
  // The lone 1 in the two-digit hour field is completed by the following Right, and the typed 30
  // replaces the initial minute instead of adding to it.
  Rig r("7 <Right> 1 <Right> 3 0 <Right> 4 5 <Enter>");
  EXPECT_TRUE(EditDuration(r.screen, "Time Interval", 42, 20, interval, 6));
  EXPECT_EQ(interval.day, 7);  // one digit: taken at once
  EXPECT_EQ(interval.hour, 1);
  EXPECT_EQ(interval.minute, 30);
  EXPECT_EQ(interval.second, 45);
}

TEST(DurationEditor, DaysRunFrom0To9AndHundredthsAreCleared) {
  CalendarTime interval{};
  interval.hundredths = 50;
  interval.year = 3;  // not a field of the duration editor: left alone
  // End takes the days to 9 and the hours to 23, Up raises the minutes from 0 to 1, and Home
  // leaves the seconds at 0. The hundredths are not reachable by these keys, so their change from
  // 50 to 0 comes from the editor itself.
  Rig r("<End> <Right> <End> <Right> <Up> <Right> <Home> <Enter>");
  EditDuration(r.screen, "Time Interval", 42, 20, interval, 6);
  EXPECT_EQ(interval.day, 9);
  EXPECT_EQ(interval.hour, 23);
  EXPECT_EQ(interval.minute, 1);
  EXPECT_EQ(interval.second, 0);
  EXPECT_EQ(interval.hundredths, 0);
  EXPECT_EQ(interval.year, 3);
  EXPECT_EQ(r.Text(44, 22, 16), "    9  23:01:00 ");
}

}  // namespace
}  // namespace orbwatch
