#include "orbwatch/time_entry.hpp"

#include <algorithm>
#include <string>

#include "platform/keys.hpp"

namespace orbwatch {

namespace {

using shared::CalendarTime;
using shared::Screen;

enum class Editor { kDateTime, kDuration };

constexpr int kFirstYear = 1957, kLastYear = 2200;
constexpr int kMaxDays = 9;
constexpr int kMinFields = 3;
constexpr uint8_t kActiveColour = platform::colour::kWhite;
constexpr uint8_t kDoneColour = platform::colour::kLightGrey;
constexpr std::string_view kDurationLabels = " days  hr:mn:sc.hu";
constexpr int kDurationValueColumn = 5;

uint16_t& FieldOf(CalendarTime& t, int field) {
  switch (field) {
    case 1: return t.year;
    case 2: return t.month;
    case 3: return t.day;
    case 4: return t.hour;
    case 5: return t.minute;
    case 6: return t.second;
    default: return t.hundredths;
  }
}

struct Limits {
  int low = 0, high = 0;
};

Limits FieldLimits(Editor editor, const CalendarTime& t, int field) {
  switch (field) {
    case 1: return {kFirstYear, kLastYear};
    case 2: return {1, 12};
    case 3:
      if (editor == Editor::kDuration) return {0, kMaxDays};
      return {1, MonthLength(t.year, t.month)};
    case 4: return {0, 23};
    case 5:
    case 6: return {0, 59};
    default: return {0, 99};
  }
}

struct Layout {
  int width = 0, height = 0;
  int label_width = 0;  // duration editor
};

Layout LayoutFor(Editor editor, int n) {
  if (editor == Editor::kDateTime) {
    constexpr int kWidths[8] = {0, 0, 0, 13, 17, 20, 23, 26};
    return {kWidths[n], 1, 0};
  }
  constexpr int kLabelWidths[8] = {0, 0, 0, 5, 9, 12, 15, 18};
  const int label = kLabelWidths[n];
  return {std::max(13, label + 1), 2, label};
}

// Writes one field's text, reversed when it is the current field.
void PutField(Screen& s, const std::string& text, bool current) {
  if (current) shared::ReverseColours(s);
  s.console().Write(text);
  if (current) shared::NormalColours(s);
}

std::string MonthName(int month) {
  if (month < 1 || month > 12) return "???";
  return std::string(shared::kMonthNames + 3 * month - 1, 3);
}

// The separators in front of fields 4 to 7.
constexpr const char* kTimeSeparators[8] = {"", "", "", "", "  ", ":", ":", "."};

// current: the highlighted field, 0 for none.
void ShowDateTime(Screen& s, CalendarTime& t, int n, int current) {
  platform::Console& c = s.console();
  c.GotoXY(2, 1);
  c.ClrEol();
  PutField(s, std::to_string(t.year), current == 1);
  c.Write(" ");
  PutField(s, MonthName(t.month), current == 2);
  c.Write(" ");
  PutField(s, shared::TwoDigits(t.day), current == 3);
  for (int field = 4; field <= n; ++field) {
    c.Write(kTimeSeparators[field]);
    PutField(s, shared::TwoDigits(FieldOf(t, field)), current == field);
  }
}

void ShowDuration(Screen& s, CalendarTime& t, int n, int label_width, int current) {
  platform::Console& c = s.console();
  c.GotoXY(1, 1);
  c.Write(kDurationLabels.substr(0, static_cast<size_t>(label_width)));
  c.GotoXY(kDurationValueColumn, 2);
  c.ClrEol();
  PutField(s, std::to_string(t.day), current == kDayField);
  for (int field = 4; field <= n; ++field) {
    c.Write(kTimeSeparators[field]);
    PutField(s, shared::TwoDigits(FieldOf(t, field)), current == field);
  }
}

bool IsZeroDuration(const CalendarTime& t) {
  return t.day == 0 && t.hour == 0 && t.minute == 0 && t.second == 0 && t.hundredths == 0;
}

void Edit(Screen& s, Editor editor, std::string_view title, int column, int row, CalendarTime& t,
          int field_count) {
  shared::CursorHidden(s);
  const int n = std::clamp(field_count, kMinFields, kLastField);
  for (int field = n + 1; field <= kLastField; ++field) FieldOf(t, field) = 0;
  const Layout layout = LayoutFor(editor, n);
  const int first = editor == Editor::kDateTime ? kYearField : kDayField;

  auto show = [&](int current) {
    if (editor == Editor::kDateTime) {
      ShowDateTime(s, t, n, current);
    } else {
      ShowDuration(s, t, n, layout.label_width, current);
    }
  };

  shared::OpenFramedWindow(s, column, row, layout.width, layout.height, kActiveColour, title);
  int current = first;
  show(current);
  for (;;) {
    const shared::Key key = shared::ReadKey(s);
    if (!key.extended) {
      if (key.code != platform::key::kEnter) continue;
      if (editor == Editor::kDuration && IsZeroDuration(t)) {
        s.platform.sound.Bell();
        continue;
      }
      break;
    }
    const Limits limits = FieldLimits(editor, t, current);
    uint16_t& value = FieldOf(t, current);
    const int v = value;
    switch (key.code) {
      case platform::key::kHome: value = static_cast<uint16_t>(limits.low); break;
      case platform::key::kEnd: value = static_cast<uint16_t>(limits.high); break;
      case platform::key::kUp: value = static_cast<uint16_t>(std::min(v + 1, limits.high)); break;
      case platform::key::kDown: value = static_cast<uint16_t>(std::max(v - 1, limits.low)); break;
      case platform::key::kLeft: current = std::max(current - 1, first); break;
      case platform::key::kRight: current = std::min(current + 1, n); break;
      default: continue;
    }
    if (editor == Editor::kDateTime) {
      const int days = MonthLength(t.year, t.month);
      if (t.day > days) t.day = static_cast<uint16_t>(days);
    }
    show(current);
  }

  shared::OpenFramedWindow(s, column, row, layout.width, layout.height, kDoneColour, title);
  show(0);
  s.console().FullScreenWindow();
}

}  // namespace

int MonthLength(int year, int month) {
  constexpr int kDays[13] = {31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 31;
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return kDays[month] + (month == 2 && leap ? 1 : 0);
}

void EditDateTime(Screen& s, std::string_view title, int column, int row, CalendarTime& t,
                  int field_count) {
  Edit(s, Editor::kDateTime, title, column, row, t, field_count);
}

void EditDuration(Screen& s, std::string_view title, int column, int row, CalendarTime& t,
                  int field_count) {
  Edit(s, Editor::kDuration, title, column, row, t, field_count);
}

}  // namespace orbwatch
