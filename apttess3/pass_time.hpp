// The pass time of an image (the time of its line 0) as the viewer shows and edits it, and the
// values derived from it: day of year, date key, archive file name, time of day and the Julian
// date of the image day.
//
// +------------------------------------------------------------------------------------------+
// | Two-digit years are the last two digits of the year (2026 gives 26), as the element-set  |
// | updater names its archives (SAT25544.D26). Time arithmetic uses real dates throughout.   |
// +------------------------------------------------------------------------------------------+
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "apttess3/image_file.hpp"
#include "shared/calendar.hpp"

namespace apttess3 {

struct PassTime {
  uint8_t day = 1, month = 1;
  uint8_t year_low = 0, year_high = 0;  // year = low + 256 x high
  uint8_t hour = 0, minute = 0, seconds_half_s = 0;

  int year() const { return year_low + 256 * year_high; }
};

// Field ranges of the pass-time editor.
struct FieldRange {
  uint8_t min, max;
};
constexpr FieldRange kDayRange{1, 31}, kMonthRange{1, 12}, kYearLowRange{0, 255}, kHourRange{0, 23},
    kMinuteRange{0, 59}, kHalfSecondsRange{0, 119};

// The header's time; fields outside their ranges (day 0, month 13, hour 99 ...) are pulled into
// them and `corrected` is set.
PassTime PassTimeFromHeader(const ImageHeader& h, bool& corrected);

// "DD Mon YYYY, HH:MM:SS.S", 23 characters (seconds with one decimal, a leading zero).
std::string PassTimeText(const PassTime& t);
// (275 x month) div 9 + day - K x ((month + 9) div 12) - 30, K = 1 in leap years, else 2.
int DayOfYearOf(const PassTime& t);
std::string TwoDigitYear(const PassTime& t);
// Two-digit year and three-digit day of year: "26150".
std::string DateKey(const PassTime& t);
// "SAT" + catalogue number + ".D" + two-digit year.
std::string ElementFileName(std::string_view sat_number, const PassTime& t);
double TimeOfDay_min(const PassTime& t);
// 0h UT of the image day.
shared::JulianDate ImageDayJd(const PassTime& t);

}  // namespace apttess3
