#include "tools/aptimport/header.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "shared/time_constants.hpp"
#include "tools/aptimport/failure.hpp"

namespace aptimport {
namespace {

constexpr int kHalfSecondsPerDay = 2 * static_cast<int>(shared::kSecondsPerDay);

bool LeapYear(int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

// month indexes the table, so it has to be 1 to 12; IsRealDate tests that before it calls here.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

// Carries over month and year ends: 2021-12-31 becomes 2022-01-01.
void NextDay(StartTime& t) {
  if (++t.day <= DaysInMonth(t.year, t.month)) return;
  t.day = 1;
  if (++t.month <= 12) return;
  t.month = 1;
  ++t.year;
}

// The length is tested first, so a text that is too short fails instead of being read past its
// end. After a failure value may hold part of a number.
bool Digits(std::string_view s, size_t at, size_t count, int& value) {
  if (at + count > s.size()) return false;
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    value = value * 10 + (s[i] - '0');
  }
  return true;
}

// Alpha-5 letters for the ten-thousands 10 to 33: A-Z without I and O.
constexpr char kAlpha5Letters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";

}  // namespace

bool IsRealDate(int year, int month, int day) {
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

std::string StartTimeText(const StartTime& t) {
  char text[48];
  // half_seconds counts within the minute: 25 prints as "12.5", 24 as "12".
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d%s", t.year, t.month, t.day,
                t.hour, t.minute, t.half_seconds / 2, t.half_seconds % 2 ? ".5" : "");
  return text;
}

void CheckYearRange(const StartTime& t, std::string_view source) {
  if (t.year >= kFirstYear && t.year <= kLastYear) return;
  RefuseInput(std::string(source) + " gives the year " + std::to_string(t.year) +
              "; the image header takes years " + std::to_string(kFirstYear) + " to " +
              std::to_string(kLastYear) +
              " (the two-digit element-set years by which the viewer finds the orbit)");
}

StartTime ParseStartTime(std::string_view text) {
  const std::string shown = "--start \"" + std::string(text) + "\"";
  auto malformed = [&]() {
    RefuseInput(shown + " is not a UT date and time of the form YYYY-MM-DDTHH:MM:SS[.s]");
  };
  StartTime t;
  int second = 0;
  // The order of the tests counts: the first Digits call checks the length itself, and once 19
  // characters are certain the indexes up to 18 are valid.
  if (!Digits(text, 0, 4, t.year) || text.size() < 19 || text[4] != '-' ||
      !Digits(text, 5, 2, t.month) || text[7] != '-' || !Digits(text, 8, 2, t.day) ||
      (text[10] != 'T' && text[10] != 't' && text[10] != ' ') || !Digits(text, 11, 2, t.hour) ||
      text[13] != ':' || !Digits(text, 14, 2, t.minute) || text[16] != ':' ||
      !Digits(text, 17, 2, second)) {
    malformed();
  }
  size_t at = 19;
  double fraction = 0;
  if (at < text.size() && text[at] == '.') {
    double scale = 0.1;
    const size_t first = ++at;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
      fraction += (text[at] - '0') * scale;
      scale /= 10;
    }
    // A point needs at least one digit after it, so "15:30:12." is malformed.
    if (at == first) malformed();
  }
  if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) ++at;
  if (at != text.size()) malformed();
  if (!IsRealDate(t.year, t.month, t.day)) RefuseInput(shown + " is not a date of the calendar");
  if (t.hour > 23 || t.minute > 59 || second > 59) {
    RefuseInput(shown + " is not a time of day (00:00:00 to 23:59:59)");
  }
  // Rounds in half-seconds since midnight: 15:30:12.3 gives 108000 + 3600 + 25 = 111625, which
  // splits below into hour 15, minute 30 and 25 half-seconds.
  int total =
      7200 * t.hour + 120 * t.minute + static_cast<int>(std::lround(2 * (second + fraction)));
  // 23:59:59.8 rounds up to exactly one full day. The total can go no higher, so a single step to
  // the next day is enough.
  if (total >= kHalfSecondsPerDay) {
    total -= kHalfSecondsPerDay;
    NextDay(t);
  }
  t.hour = total / 7200;
  t.minute = total % 7200 / 120;
  t.half_seconds = total % 120;
  // Tested after the rounding, which can change the year: 2056-12-31T23:59:59.8 becomes 2057 and
  // is refused.
  CheckYearRange(t, shown);
  return t;
}

std::optional<std::string> CatalogueText(std::string_view number) {
  // The limit of six digits also keeps stol within range. Leading zeros are allowed, so 025338
  // becomes 25338.
  const bool all_digits = !number.empty() && number.size() <= 6 &&
                          number.find_first_not_of("0123456789") == std::string_view::npos;
  if (all_digits) {
    const long n = std::stol(std::string(number));
    if (n < 1 || n > 339999) return std::nullopt;
    char text[8];
    if (n <= 99999) {
      std::snprintf(text, sizeof text, "%05ld", n);
    } else {
      // 100001 takes letter 0 and the rest 0001, giving A0001; 339999 takes letter 23, giving
      // Z9999.
      std::snprintf(text, sizeof text, "%c%04ld", kAlpha5Letters[n / 10000 - 10], n % 10000);
    }
    return std::string(text);
  }
  if (number.size() == 5 && number.substr(1).find_first_not_of("0123456789") == std::string::npos) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(number[0])));
    if (std::string_view(kAlpha5Letters).find(letter) != std::string_view::npos) {
      return letter + std::string(number.substr(1));
    }
  }
  return std::nullopt;
}

apttess3::ImageHeader MakeHeader(const StartTime& t, std::string_view catalogue, Pass pass) {
  apttess3::ImageHeader h;
  h.day = static_cast<uint8_t>(t.day);
  h.month = static_cast<uint8_t>(t.month);
  // The year is split over two bytes: 2022 is 7 * 256 + 230, so the low byte is 230 and the high
  // byte 7.
  h.year_low = static_cast<uint8_t>(t.year & 0xFF);
  h.year_high = static_cast<uint8_t>(t.year >> 8);
  h.minute = static_cast<uint8_t>(t.minute);
  h.hour = static_cast<uint8_t>(t.hour);
  h.seconds_half_s = static_cast<uint8_t>(t.half_seconds);
  h.pass = static_cast<uint8_t>(pass);
  // Cut or padded to exactly five characters, because PutHeader reads five without checking the
  // length.
  h.satellite = std::string(catalogue).substr(0, 5);
  h.satellite.resize(5, ' ');
  h.correction_half_s = 0;
  return h;
}

void PutHeader(const apttess3::ImageHeader& h, uint8_t* line0) {
  namespace hb = apttess3::header_byte;
  line0[hb::kDay] = h.day;
  line0[hb::kMonth] = h.month;
  line0[hb::kYearLow] = h.year_low;
  line0[hb::kYearHigh] = h.year_high;
  line0[hb::kMinute] = h.minute;
  line0[hb::kHour] = h.hour;
  line0[hb::kHalfSeconds] = h.seconds_half_s;
  line0[hb::kPass] = h.pass;
  for (int i = 0; i < 5; ++i) line0[hb::kSatellite + i] = static_cast<uint8_t>(h.satellite[i]);
  line0[hb::kCorrection] = static_cast<uint8_t>(h.correction_half_s);
}

}  // namespace aptimport
