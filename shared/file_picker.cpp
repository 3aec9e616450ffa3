/*
 * Lets the user choose one name from a directory search in a framed, scrolling list. PickFile
 * collects the names, asks DefaultEntry where to open, draws the window and then repeats drawing,
 * reading a key and moving until Enter or a permitted Esc. An empty search leaves through
 * EndWithNoFiles, which throws, so the loop and the final indexing run only with at least one
 * name.
 */
#include "shared/file_picker.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/keys.hpp"
#include "shared/menu.hpp"

namespace shared {

namespace {

constexpr int kMinWidth = 12;
constexpr unsigned kNoFilesPauseMs = 1000;
constexpr unsigned kClosePauseMs = 500;
constexpr std::string_view kNoFilesText = "No files!";

// Writes into the list window just opened, then switches to the full screen before clearing row 25
// and parking the cursor on row 24, because positions count from the active window.
[[noreturn]] void EndWithNoFiles(Screen& s) {
  platform::Console& c = s.console();
  AlertColours(s);
  PutWrapped(c, 1, 1, kNoFilesText);
  s.platform.sound.Delay(kNoFilesPauseMs);
  NormalColours(s);
  c.FullScreenWindow();
  c.GotoXY(1, 25);
  c.ClrEol();
  c.GotoXY(1, 24);
  CursorBlock(s);
  throw platform::ProgramExit(0, std::string(kNoFilesText), /*on_screen=*/false);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char p, char q) {
           return std::toupper(static_cast<unsigned char>(p)) ==
                  std::toupper(static_cast<unsigned char>(q));
         });
}

// The entry (1-based) the list opens on: the default name, else 1.
int DefaultEntry(const std::vector<std::string>& names, std::string_view default_name) {
  if (default_name.empty()) return 1;
  int fold_match = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == default_name) return static_cast<int>(i) + 1;
    // Only the first match by case folding is kept, and the scan goes on because a later exact
    // match wins: for abc.tle among ABC.TLE and abc.tle the result is 2.
    if (fold_match == 0 && SameIgnoringCase(names[i], default_name))
      fold_match = static_cast<int>(i) + 1;
  }
  return fold_match > 0 ? fold_match : 1;
}

}  // namespace

std::string PickFile(Screen& s, std::string_view title, std::string_view pattern,
                     std::string_view default_name, int x, int y, int width, int rows, EscKey esc) {
  platform::Console& c = s.console();
  CursorHidden(s);

  std::vector<std::string> names = s.platform.files.FindFiles(pattern, /*any_attribute=*/true);
  if (names.size() > static_cast<size_t>(kMaxPickerNames)) names.resize(kMaxPickerNames);
  const int count = static_cast<int>(names.size());
  int current = DefaultEntry(names, default_name);

  width = std::max(width, kMinWidth);
  // The inner maximum gives an empty list one row for the message, the outer one covers rows of
  // zero or less; 3 names and 10 rows give 3.
  const int visible = std::max(1, std::min(rows, std::max(1, count)));
  OpenFramedWindow(s, x, y, width, visible, platform::colour::kWhite, title);
  if (count == 0) EndWithNoFiles(s);

  ShownRange shown = ShownRange::Opening(count, visible, current);
  for (;;) {
    c.ClrScr();
    for (int i = shown.first; i <= shown.last; ++i) {
      if (i == current) AlertColours(s);
      // Only the displayed text is converted; the name returned at the end is the one FindFiles
      // gave.
      PutText(c, 1, i - shown.first + 1, platform::Utf8ToCp437(names[static_cast<size_t>(i - 1)]));
      if (i == current) NormalColours(s);
    }
    const Key k = ReadKey(s);
    if (k.IsChar(platform::key::kEnter)) break;
    if (esc == EscKey::kGoesBack && k.IsChar(platform::key::kEsc)) {
      c.FullScreenWindow();
      return {};
    }
    if (k.Is(platform::key::kUp)) current = std::max(1, current - 1);
    if (k.Is(platform::key::kDown)) current = std::min(count, current + 1);
    shown.Follow(current, visible);
  }

  s.platform.sound.Delay(kClosePauseMs);
  DrawFrame(s, x, y, width, visible, platform::colour::kLightGrey, title);
  c.FullScreenWindow();
  return names[static_cast<size_t>(current - 1)];
}

bool FileExists(const platform::FileSystem& files, std::string_view path) {
  return files.Exists(path);
}

}  // namespace shared
