// The system date and time, or a fixed one (ORBKIT_CLOCK).
#pragma once

#include <optional>
#include <string_view>

namespace platform {

struct DateTime {
  int year = 0, month = 0, day = 0;      // calendar date, month 1-12
  int hour = 0, minute = 0, second = 0;  // UTC
  int hundredths = 0;
  int weekday = 0;  // 0 = Sunday
};

class Clock {
 public:
  Clock() = default;
  explicit Clock(DateTime fixed) : fixed_(fixed) {}
  DateTime Now() const;
  bool fixed() const { return fixed_.has_value(); }

 private:
  std::optional<DateTime> fixed_;
};

// "YYYY-MM-DDTHH:MM:SS[.hh]"; nullopt when malformed.
std::optional<DateTime> ParseClockSetting(std::string_view text);
// Day of week (0 = Sunday) of a Gregorian date.
int Weekday(int year, int month, int day);

}  // namespace platform
