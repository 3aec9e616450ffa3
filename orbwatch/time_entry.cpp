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

// Field `field` of a record, to change (CalendarTime&) or to read (const CalendarTime&).
template <typename Record>
auto& FieldOf(Record& t, int field) {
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

// The digits a field takes when typed: four for the year, one for the days of a duration, two
// for the others.
size_t DigitsOf(Editor editor, int field) {
  if (field == kYearField) return 4;
  if (field == kDayField && editor == Editor::kDuration) return 1;
  return 2;
}

// What the editor shows: the record, the highlighted field (0 for none) and the digits typed
// into it so far.
struct Shown {
  int current = 0;
  bool typing = false;  // digits are being typed into the current field
  std::string typed;
};

// A field's text: its value, or while digits are typed into it those digits, the places still
// open marked "_".
std::string FieldText(Editor editor, const CalendarTime& t, int field, const Shown& shown) {
  std::string text;
  if (field == kYearField) {
    text = std::to_string(t.year);
  } else if (field == 2) {
    text = MonthName(t.month);
  } else if (field == kDayField && editor == Editor::kDuration) {
    text = std::to_string(t.day);
  } else {
    text = shared::TwoDigits(FieldOf(t, field));
  }
  if (field != shown.current || !shown.typing) return text;
  std::string typed = shown.typed;
  typed.resize(std::max(text.size(), DigitsOf(editor, field)), '_');
  return typed;
}

void ShowDateTime(Screen& s, const CalendarTime& t, int n, const Shown& shown) {
  platform::Console& c = s.console();
  auto put = [&](int field) {
    PutField(s, FieldText(Editor::kDateTime, t, field, shown), shown.current == field);
  };
  c.GotoXY(2, 1);
  c.ClrEol();
  put(1);
  c.Write(" ");
  put(2);
  c.Write(" ");
  put(3);
  for (int field = 4; field <= n; ++field) {
    c.Write(kTimeSeparators[field]);
    put(field);
  }
}

void ShowDuration(Screen& s, const CalendarTime& t, int n, int label_width, const Shown& shown) {
  platform::Console& c = s.console();
  auto put = [&](int field) {
    PutField(s, FieldText(Editor::kDuration, t, field, shown), shown.current == field);
  };
  c.GotoXY(1, 1);
  c.Write(kDurationLabels.substr(0, static_cast<size_t>(label_width)));
  c.GotoXY(kDurationValueColumn, 2);
  c.ClrEol();
  put(kDayField);
  for (int field = 4; field <= n; ++field) {
    c.Write(kTimeSeparators[field]);
    put(field);
  }
}

bool IsZeroDuration(const CalendarTime& t) {
  return t.day == 0 && t.hour == 0 && t.minute == 0 && t.second == 0 && t.hundredths == 0;
}

// The day never exceeds its month's length, also when the month or year changes under it.
void KeepDayInMonth(Editor editor, CalendarTime& t) {
  if (editor != Editor::kDateTime) return;
  const int days = MonthLength(t.year, t.month);
  if (t.day > days) t.day = static_cast<uint16_t>(days);
}

// Puts the digits typed into the current field into it, within its limits (the bell when they
// had to be brought within them). Nothing typed changes nothing.
void CommitTyped(Screen& s, Editor editor, CalendarTime& t, Shown& shown) {
  if (!shown.typing) return;
  shown.typing = false;
  if (shown.typed.empty()) return;
  const Limits limits = FieldLimits(editor, t, shown.current);
  const int typed = std::stoi(shown.typed);
  const int value = std::clamp(typed, limits.low, limits.high);
  if (value != typed) s.platform.sound.Bell();
  FieldOf(t, shown.current) = static_cast<uint16_t>(value);
  shown.typed.clear();
  KeepDayInMonth(editor, t);
}

// A character key: a digit typed into the field (replacing its value: the field takes the
// digits typed, and is set when it has all of them), Backspace taking back the last digit (or
// the value's last digit, to edit it). Digits taken back to none leave the value as it was.
// Returns false for any other key.
bool TypeKey(Screen& s, Editor editor, CalendarTime& t, Shown& shown, uint8_t key) {
  if (key == platform::key::kBackspace) {
    if (!shown.typing) shown.typed = std::to_string(FieldOf(t, shown.current));
    shown.typing = true;
    if (!shown.typed.empty()) shown.typed.pop_back();
    return true;
  }
  if (key < '0' || key > '9') return false;
  if (!shown.typing) shown.typed.clear();
  shown.typing = true;
  shown.typed.push_back(static_cast<char>(key));
  if (shown.typed.size() >= DigitsOf(editor, shown.current)) CommitTyped(s, editor, t, shown);
  return true;
}

// An extended key: Home, End, Up, Down change the field, Left and Right move between fields.
// Returns false for any other key.
bool CursorKey(Editor editor, CalendarTime& t, Shown& shown, int first, int n, uint8_t key) {
  const Limits limits = FieldLimits(editor, t, shown.current);
  uint16_t& value = FieldOf(t, shown.current);
  const int v = value;
  switch (key) {
    case platform::key::kHome: value = static_cast<uint16_t>(limits.low); break;
    case platform::key::kEnd: value = static_cast<uint16_t>(limits.high); break;
    case platform::key::kUp: value = static_cast<uint16_t>(std::min(v + 1, limits.high)); break;
    case platform::key::kDown: value = static_cast<uint16_t>(std::max(v - 1, limits.low)); break;
    case platform::key::kLeft: shown.current = std::max(shown.current - 1, first); break;
    case platform::key::kRight: shown.current = std::min(shown.current + 1, n); break;
    default: return false;
  }
  KeepDayInMonth(editor, t);
  return true;
}

// The refusal of a zero interval, on the status line; the editor's window stays active.
void SayZeroInterval(Screen& s) {
  platform::Console& c = s.console();
  const int x1 = c.WindowLeft(), y1 = c.WindowTop(), x2 = c.WindowRight(), y2 = c.WindowBottom();
  shared::AlertColours(s);
  shared::HintLine(s, kZeroIntervalText);
  shared::NormalColours(s);
  c.Window(x1, y1, x2, y2);
}

bool Edit(Screen& s, Editor editor, std::string_view title, int column, int row, CalendarTime& t,
          int field_count) {
  shared::CursorHidden(s);
  const int n = std::clamp(field_count, kMinFields, kLastField);
  for (int field = n + 1; field <= kLastField; ++field) FieldOf(t, field) = 0;
  const Layout layout = LayoutFor(editor, n);
  const int first = editor == Editor::kDateTime ? kYearField : kDayField;

  auto show = [&](const Shown& shown) {
    if (editor == Editor::kDateTime) {
      ShowDateTime(s, t, n, shown);
    } else {
      ShowDuration(s, t, n, layout.label_width, shown);
    }
  };

  shared::OpenFramedWindow(s, column, row, layout.width, layout.height, kActiveColour, title);
  Shown shown{first, false, {}};
  show(shown);
  for (;;) {
    const shared::Key key = shared::ReadKey(s);
    if (key.IsChar(platform::key::kEsc)) {
      s.console().FullScreenWindow();
      return false;
    }
    if (key.IsChar(platform::key::kEnter)) {
      CommitTyped(s, editor, t, shown);
      if (editor == Editor::kDuration && IsZeroDuration(t)) {
        s.platform.sound.Bell();
        SayZeroInterval(s);
        show(shown);
        continue;
      }
      break;
    }
    if (!key.extended) {
      if (TypeKey(s, editor, t, shown, key.code)) show(shown);
      continue;
    }
    CommitTyped(s, editor, t, shown);
    CursorKey(editor, t, shown, first, n, key.code);
    show(shown);
  }

  shared::OpenFramedWindow(s, column, row, layout.width, layout.height, kDoneColour, title);
  show(Shown{});
  s.console().FullScreenWindow();
  return true;
}

}  // namespace

int MonthLength(int year, int month) {
  constexpr int kDays[13] = {31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 31;
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return kDays[month] + (month == 2 && leap ? 1 : 0);
}

bool EditDateTime(Screen& s, std::string_view title, int column, int row, CalendarTime& t,
                  int field_count) {
  return Edit(s, Editor::kDateTime, title, column, row, t, field_count);
}

bool EditDuration(Screen& s, std::string_view title, int column, int row, CalendarTime& t,
                  int field_count) {
  return Edit(s, Editor::kDuration, title, column, row, t, field_count);
}

}  // namespace orbwatch
