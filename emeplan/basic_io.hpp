// The text screen and keyboard as the planner's BASIC run-time offered them: LOCATE and PRINT
// with the cursor moving on (a text that fills column 80 wraps only when more text follows, so a
// full row and its line end take one row), COLOR with blink as colour + 16, a scrolling region of
// rows 1-24 (row 25 is written only by position), and INPUT: a prompt followed by "? ", an answer
// typed with echo and Backspace, "Redo from start" for a number that is not one.
//
// While an answer is typed the function keys whose events are on are trapped and act only once
// the answer is in (the caller calls Dispatch when it has stored it).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "emeplan/key_events.hpp"
#include "platform/platform.hpp"

namespace emeplan {

class BasicIo {
 public:
  BasicIo(platform::Platform& platform, KeyEvents& events);

  // Colours of the classic palette: foreground 0-15, plus 16 to blink; background 0-7.
  static constexpr int kNormal = 7, kBright = 15, kLightMagenta = 13, kBlinkGreen = 18;
  void Colour(int foreground);
  void Colour(int foreground, int background);
  void Normal() { Colour(kNormal, 0); }
  void Reverse() { Colour(0, 7); }

  void Cls();  // whole screen, cursor home
  void ClearRows(int first, int last);
  void Locate(int row, int column);  // 1-based
  int Row() const { return row_; }
  int Column() const { return column_; }
  void Print(std::string_view cp437);
  void PrintLine(std::string_view cp437 = {});
  void PrintAt(int row, int column, std::string_view cp437);
  void BlankAt(int row, int column, int count);
  void Beep();

  // Blocks for a key that is not trapped; trapped function keys act meanwhile.
  Key WaitKey();

  // The prompt at (row, column) followed by "? ", and the answer typed after it.
  std::string LineInput(int row, int column, std::string_view prompt);
  // A number; an empty answer is 0, anything else that is not a number is refused with
  // "Redo from start" on the row below and the prompt is asked again in its place.
  float InputNumber(int row, int column, std::string_view prompt);
  // A number that `accept` takes; any other is refused as one that is not a number.
  float InputNumber(int row, int column, std::string_view prompt,
                    const std::function<bool(float)>& accept);
  // An answer that `take` takes (it returns false to refuse it with "Redo from start").
  void InputTaken(int row, int column, std::string_view prompt,
                  const std::function<bool(const std::string&)>& take);
  // A text with its leading and trailing blanks removed; a text in double quotes is taken as it
  // stands between them. Quotes never stay in the text (MOON.DAT could not hold them).
  std::string InputText(int row, int column, std::string_view prompt);

 private:
  void PutCell(int row, int column, uint8_t code);
  void NewLine();
  void SyncCursor();

  platform::Platform& platform_;
  platform::Console& console_;
  KeyEvents& events_;
  int row_ = 1, column_ = 1;
  bool wrap_pending_ = false;  // the last character went into column 80
};

}  // namespace emeplan
