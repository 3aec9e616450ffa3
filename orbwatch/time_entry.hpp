// The date-and-time and duration editors: small framed windows that show a CalendarTime's
// fields and change them. Left and Right move between fields, Up and Down change the highlighted
// one by one without carry or wrap-around, Home and End set its lowest and highest value. Digits
// typed into a field replace its value: the field shows them (the places still open as "_") and
// takes them when it has all of its digits (four for the year, one for the days of a duration,
// two for the others) or when another key is pressed; Backspace takes back a digit, or starts
// editing the value from its last digit. A value outside the field's limits is brought within
// them, with the bell. Enter accepts; Esc leaves the editor (to go back a step), the record as it
// stands but for digits still being typed. The record is edited in place.
#pragma once

#include <string_view>

#include "shared/calendar.hpp"
#include "shared/screen.hpp"

namespace orbwatch {

// Fields are numbered as in CalendarTime: 1 year, 2 month, 3 day, 4 hour, 5 minute, 6 second,
// 7 hundredths.
constexpr int kYearField = 1, kDayField = 3, kLastField = 7;

// The days of a month (1-12) in a Gregorian year.
int MonthLength(int year, int month);

// Edits fields 1 to n (n = field_count limited to 3..7) of `t` in a window titled `title` with
// its frame's corner at column, row. Fields above n are set to 0. Year 1957-2200; the day never
// exceeds its month's length, also when the month or year changes under it. Returns true for
// Enter, false for Esc.
bool EditDateTime(shared::Screen& s, std::string_view title, int column, int row,
                  shared::CalendarTime& t, int field_count);

// The status line's reason when the duration editor refuses an interval of zero.
constexpr std::string_view kZeroIntervalText =
    "The interval must not be zero: it would never reach the stop time";

// Edits fields 3 to n (n limited to 3..7) of `t` as a duration: days 0-9, hours, minutes,
// seconds, hundredths. Fields above n are set to 0. Enter on a duration of all zeros rings the
// bell, says why on the status line and keeps the editor open: a zero step would never reach a
// stop time. Returns true for Enter, false for Esc.
bool EditDuration(shared::Screen& s, std::string_view title, int column, int row,
                  shared::CalendarTime& t, int field_count);

}  // namespace orbwatch
