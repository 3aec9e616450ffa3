/*
 * Emulates the BASIC text screen and keyboard on the platform console. PrintLine, PrintAt and
 * BlankAt all go through Print, which writes cell by cell with PutCell and keeps row_, column_ and
 * wrap_pending_ as the place of the next character. Code that moves the console cursor directly
 * has to set it again with SyncCursor or Locate. InputNumber passes its parser to InputTaken,
 * which repeats LineInput until the answer is taken, while InputText keeps the first answer and
 * only trims it.
 */
#include "emeplan/basic_io.hpp"

#include "emeplan/basic_format.hpp"
#include "platform/keys.hpp"

namespace emeplan {
namespace {
constexpr int kLastScrollRow = 24;
constexpr const char* kRedo = "Redo from start";
}  // namespace

BasicIo::BasicIo(platform::Platform& platform, KeyEvents& events)
    : platform_(platform), console_(platform.console), events_(events) {}

void BasicIo::Colour(int foreground) {
  // The low four bits are the colour and 16 is the blink flag, so 18 gives colour 2 with kBlink
  // set.
  uint8_t fg = static_cast<uint8_t>(foreground & 15);
  if (foreground & 16) fg |= platform::colour::kBlink;
  console_.TextColor(fg);
}

void BasicIo::Colour(int foreground, int background) {
  Colour(foreground);
  console_.TextBackground(static_cast<uint8_t>(background & 7));
}

void BasicIo::Cls() {
  console_.FullScreenWindow();
  console_.ClrScr();
  Locate(1, 1);
}

void BasicIo::ClearRows(int first, int last) {
  console_.Window(1, first, platform::kScreenColumns, last);
  console_.ClrScr();
  // The full window has to be back before Locate, whose rows count from the top of the screen.
  console_.FullScreenWindow();
  Locate(first, 1);
}

void BasicIo::Locate(int row, int column) {
  row_ = row;
  column_ = column;
  wrap_pending_ = false;
  SyncCursor();
}

void BasicIo::SyncCursor() { console_.GotoXY(column_, row_); }

void BasicIo::PutCell(int row, int column, uint8_t code) {
  // The console acts on these instead of showing them; no text of the planner holds them.
  if (code == 7 || code == 8 || code == 10 || code == 13) code = '?';
  if (row < platform::kScreenRows || column < platform::kScreenColumns) {
    console_.GotoXY(column, row);
    console_.WriteChar(code);
    return;
  }
  // Printing in the bottom-right cell does not scroll the screen; the cursor stays on the cell.
  console_.PutCells(column, row, std::string(1, static_cast<char>(code)));
  console_.GotoXY(column, row);
}

void BasicIo::NewLine() {
  wrap_pending_ = false;
  column_ = 1;
  // Rows 24 and 25 both take the scrolling branch, so a line end on row 25 continues on row 24.
  if (row_ < kLastScrollRow) {
    ++row_;
  } else {
    // Rows 1-24 scroll; row 25 stays.
    console_.Window(1, 1, platform::kScreenColumns, kLastScrollRow);
    console_.GotoXY(1, 1);
    console_.DelLine();
    console_.FullScreenWindow();
    row_ = kLastScrollRow;
  }
  SyncCursor();
}

void BasicIo::Print(std::string_view cp437) {
  for (char c : cp437) {
    // The wrap owed from column 80 is made only when another character comes. 80 characters from
    // column 1 of row 5 leave row_ at 5 and column_ at 80, and the NewLine of PrintLine then moves
    // to row 6 once, not twice.
    if (wrap_pending_) NewLine();
    PutCell(row_, column_, static_cast<uint8_t>(c));
    if (column_ == platform::kScreenColumns) {
      wrap_pending_ = true;
    } else {
      ++column_;
    }
  }
  if (!wrap_pending_) SyncCursor();
}

void BasicIo::PrintLine(std::string_view cp437) {
  Print(cp437);
  NewLine();
}

void BasicIo::PrintAt(int row, int column, std::string_view cp437) {
  Locate(row, column);
  Print(cp437);
}

void BasicIo::BlankAt(int row, int column, int count) {
  PrintAt(row, column, std::string(static_cast<size_t>(std::max(count, 0)), ' '));
}

void BasicIo::Beep() { platform_.sound.Bell(); }

Key BasicIo::WaitKey() {
  for (;;) {
    // A press that waited for its own handler to finish acts before the wait, not on the next key.
    events_.Dispatch();
    if (std::optional<Key> key = events_.Read()) return *key;
  }
}

std::string BasicIo::LineInput(int row, int column, std::string_view prompt) {
  PrintAt(row, column, prompt);
  Print("? ");
  // Read after the prompt is printed, because a long prompt may have wrapped. "HOUR? " from column
  // 1 starts the answer in column 7 with room for 73 characters, so it ends in column 79 at the
  // latest and its echo never sets wrap_pending_.
  const int start_row = row_, start_column = column_;
  // The answer stays on its row, the cursor one place after it.
  const size_t room = wrap_pending_ ? 0 : static_cast<size_t>(platform::kScreenColumns - column_);
  std::string answer;
  console_.SetCursorShape(platform::CursorShape::kNormal);
  for (;;) {
    const std::optional<Key> key = events_.Read();  // a trapped function key waits for the answer
    if (!key || key->Extended()) continue;
    const uint8_t c = key->First();
    if (c == platform::key::kEnter) break;
    if (c == platform::key::kBackspace) {
      if (answer.empty()) continue;
      answer.pop_back();
      // After pop_back the size is the offset of the cell to blank. PutCell leaves column_ alone,
      // so Locate has to step it back.
      PutCell(start_row, start_column + static_cast<int>(answer.size()), ' ');
      Locate(start_row, start_column + static_cast<int>(answer.size()));
    } else if (c == platform::key::kEsc) {
      // Blanked before clear(), which would lose the number of cells to wipe.
      BlankAt(start_row, start_column, static_cast<int>(answer.size()));
      answer.clear();
      Locate(start_row, start_column);
    } else if (c >= 32 && answer.size() < room) {
      answer.push_back(static_cast<char>(c));
      Print(std::string_view(&answer.back(), 1));
    }
  }
  console_.SetCursorShape(platform::CursorShape::kHidden);
  return answer;
}

void BasicIo::InputTaken(int row, int column, std::string_view prompt,
                         const std::function<bool(const std::string&)>& take) {
  // A prompt on row 24 or 25 gets its message on the row above. The message overwrites the first
  // 15 columns there, and they are blanked afterwards, not restored.
  const int message_row = row < kLastScrollRow ? row + 1 : row - 1;
  bool refused = false;
  for (;;) {
    const std::string answer = LineInput(row, column, prompt);
    // LineInput leaves the cursor just after the answer. Blanking the message moves it, so the
    // place is kept for callers that go on printing from there.
    const int end_row = row_, end_column = column_;
    if (take(answer)) {
      if (refused) {
        BlankAt(message_row, 1, static_cast<int>(std::string_view(kRedo).size()));
        Locate(end_row, end_column);
      }
      return;
    }
    refused = true;
    PrintAt(message_row, 1, kRedo);
    // The 2 covers the "? " of LineInput: prompt "HOUR" with answer "x1" clears 8 cells. The
    // message stays until an answer is taken.
    BlankAt(row, column, static_cast<int>(prompt.size() + 2 + answer.size()));
  }
}

float BasicIo::InputNumber(int row, int column, std::string_view prompt,
                           const std::function<bool(float)>& accept) {
  float value = 0;
  InputTaken(row, column, prompt, [&](const std::string& answer) {
    const std::optional<float> number = ParseInputNumber(answer);
    // An empty answer parses as 0 and must still pass `accept`; without an `accept` every parsed
    // number is taken.
    if (!number || (accept && !accept(*number))) return false;
    value = *number;
    return true;
  });
  return value;
}

float BasicIo::InputNumber(int row, int column, std::string_view prompt) {
  return InputNumber(row, column, prompt, nullptr);
}

std::string BasicIo::InputText(int row, int column, std::string_view prompt) {
  std::string answer = LineInput(row, column, prompt);
  const size_t first = answer.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  answer = answer.substr(first, answer.find_last_not_of(' ') - first + 1);
  if (answer.front() == '"') {
    // Text after the closing quote is dropped, and without one the rest of the answer counts: "A
    // B" C in quotes as typed gives A B.
    const size_t close = answer.find('"', 1);
    answer = answer.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  }
  std::erase(answer, '"');
  return answer;
}

}  // namespace emeplan
