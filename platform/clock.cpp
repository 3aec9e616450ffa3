/*
 * Supplies the current date and time, either the system's in UTC or a fixed one read from text.
 * ParseClockSetting checks the text and adds the day from Weekday; a Clock built on such a value
 * returns it unchanged from Now, so its time stands still.
 */
#include "platform/clock.hpp"

#include <charconv>
#include <ctime>

namespace platform {

int Weekday(int year, int month, int day) {
  // Zeller's congruence in the Gregorian calendar, shifted so that 0 is Sunday.
  if (month < 3) {
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year. 1 January 2024 gives h = 170 % 7 = 2 and the result 1,
    // Monday.
    month += 12;
    year -= 1;
  }
  const int k = year % 100;
  const int j = year / 100;
  const int h = (day + 13 * (month + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7;  // 0 = Saturday
  return (h + 6) % 7;
}

DateTime Clock::Now() const {
  if (fixed_) return *fixed_;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm tm{};
  gmtime_r(&ts.tv_sec, &tm);
  DateTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.hundredths = static_cast<int>(ts.tv_nsec / 10000000);
  t.weekday = tm.tm_wday;
  return t;
}

namespace {
bool Digits(std::string_view text, size_t pos, size_t count, int& value) {
  if (pos + count > text.size()) return false;
  for (size_t i = pos; i < pos + count; ++i) {
    // from_chars alone would accept a minus sign or stop early at a letter.
    if (text[i] < '0' || text[i] > '9') return false;
  }
  std::from_chars(text.data() + pos, text.data() + pos + count, value);
  return true;
}
}  // namespace

std::optional<DateTime> ParseClockSetting(std::string_view text) {
  DateTime t;
  // The length, without or with the fraction, is settled first so that the fixed indexes below
  // stay inside the text.
  if (text.size() != 19 && text.size() != 22) return std::nullopt;
  if (text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  if (!Digits(text, 0, 4, t.year) || !Digits(text, 5, 2, t.month) || !Digits(text, 8, 2, t.day) ||
      !Digits(text, 11, 2, t.hour) || !Digits(text, 14, 2, t.minute) ||
      !Digits(text, 17, 2, t.second)) {
    return std::nullopt;
  }
  if (text.size() == 22 && (text[19] != '.' || !Digits(text, 20, 2, t.hundredths))) {
    return std::nullopt;
  }
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > kDays[t.month - 1] || t.hour > 23 ||
      t.minute > 59 || t.second > 59) {
    return std::nullopt;
  }
  t.weekday = Weekday(t.year, t.month, t.day);
  return t;
}

}  // namespace platform
