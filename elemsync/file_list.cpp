/*
 * Shows the found files as a grid of five columns, lets the user mark some, then updates the
 * marked ones. SelectFiles fills a FileList and hands it to the key loop, which returns it to the
 * caller on Enter; UpdateSelectedFiles then walks the same list. Drawing takes its colours from
 * the list's cursor and marks, so each change to the list comes before the redraw that shows it.
 */
#include "elemsync/file_list.hpp"

#include <strings.h>

#include <algorithm>
#include <cctype>

#include "elemsync/title.hpp"
#include "elemsync/update_file.hpp"
#include "platform/keys.hpp"

namespace elemsync {
namespace {

constexpr int kColumns = 5;
constexpr int kEntryWidth = 16;
constexpr int kEntryTextWidth = 14;
constexpr int kFirstRow = 3;
constexpr int kHintRow = 25;

// Takes the two entries in either order; when a move was stopped at an end of the list they are
// equal and one drawing is enough.
void Redraw(Updater& u, const FileList& list, int a, int b) {
  DrawFileEntry(u, list, a);
  if (b != a) DrawFileEntry(u, list, b);
}

void DrawAll(Updater& u, const FileList& list) {
  for (int i = 0; i <= list.last(); ++i) DrawFileEntry(u, list, i);
}

// Needs a list with at least one entry, since clamp requires its upper bound not to lie below 0.
// Moves past an end stop there: with 12 entries, Down from entry 9 asks for 14 and lands on 11,
// and Up from 3 lands on 0.
void MoveCursor(FileList& list, int to) {
  list.previous = list.cursor;
  list.cursor = std::clamp(to, 0, list.last());
}

// The file is the master itself: by its name as configured, or by the host file it resolves to
// (names are matched without regard to case on the host, and a link leads to the file it names).
bool IsMasterFile(const Updater& u, const std::string& name) {
  const std::string& master_name = u.config.master.name;
  // The name test settles the plain case without asking the file system.
  if (name == master_name || strcasecmp(name.c_str(), master_name.c_str()) == 0) return true;
  return u.files().SameFile(u.config.DataPrefix() + name, u.config.master.path);
}

// Handles the keys of the list until Enter.
void ChooseFiles(Updater& u, FileList& list) {
  for (;;) {
    const shared::Key key = shared::ReadKey(u.screen);
    if (key.extended) {
      switch (key.code) {
        case platform::key::kHome: MoveCursor(list, 0); break;
        case platform::key::kEnd: MoveCursor(list, list.last()); break;
        case platform::key::kLeft: MoveCursor(list, list.cursor - 1); break;
        case platform::key::kRight: MoveCursor(list, list.cursor + 1); break;
        case platform::key::kUp: MoveCursor(list, list.cursor - kColumns); break;
        case platform::key::kDown: MoveCursor(list, list.cursor + kColumns); break;
        // An unknown extended key moves nothing, so the redraw below is skipped.
        default: continue;
      }
      Redraw(u, list, list.previous, list.cursor);
      continue;
    }
    switch (std::toupper(key.code)) {
      case platform::key::kEnter: return;
      case 'A':
        // Inverts each mark instead of setting it: with 2 of 5 files marked, 3 are marked
        // afterwards.
        for (int i = 0; i <= list.last(); ++i) list.selected[i] = !list.selected[i];
        DrawAll(u, list);
        break;
      case 'U':
        std::fill(list.selected.begin(), list.selected.end(), false);
        DrawAll(u, list);
        break;
      case platform::key::kSpace:
        list.selected[list.cursor] = !list.selected[list.cursor];
        // Stepping on lets repeated spaces mark a run of files; on the last entry the cursor
        // stays, and a second space there takes the mark back.
        MoveCursor(list, list.cursor + 1);
        Redraw(u, list, list.previous, list.cursor);
        break;
      default: break;
    }
  }
}

}  // namespace

std::string SelectHint(int left_out) {
  if (left_out <= 0) return std::string(kSelectHint);
  // The full hint and the count do not fit in the 79 columns of the hint line together.
  return "[A toggle all, Cursor position, <SPACE> toggle, <CR> done] " + std::to_string(left_out) +
         (left_out == 1 ? " file left out" : " files left out");
}

void DrawFileEntry(Updater& u, const FileList& list, int i) {
  if (i < 0 || i > list.last()) return;
  platform::Console& c = u.console();
  // Entry 7, for example, has column index 2 and row index 1, so it starts at column 33 of row 4.
  c.GotoXY(kEntryWidth * (i % kColumns) + 1, i / kColumns + kFirstRow);
  c.TextBackground(i == list.cursor ? platform::colour::kBlue : platform::colour::kBlack);
  c.TextColor(list.selected[i] ? platform::colour::kYellow : platform::colour::kLightGrey);
  std::string text = " " + Shown(list.names[i]) + std::string(12, ' ');
  // The padding wipes the whole field and longer names are cut, which leaves two free columns
  // before the next entry.
  text.resize(kEntryTextWidth, ' ');
  c.Write(text);
  c.TextBackground(platform::colour::kBlack);
}

FileList SelectFiles(Updater& u) {
  const platform::FileSystem& fs = u.files();
  const std::string prefix = u.config.DataPrefix();
  std::vector<std::string> found = fs.FindFiles(prefix + "*.TLE", /*any_attribute=*/true);
  // A directory that happens to be called *.TLE holds no element sets.
  std::erase_if(found, [&](const std::string& name) { return fs.DirectoryExists(prefix + name); });
  if (found.empty()) shared::FatalMessage(u.screen, kMessageColumn, kMessageRow, kNoFilesText);

  platform::Console& c = u.console();
  c.FullScreenWindow();
  c.ClrScr();
  c.HighVideo();
  c.Write("Select files to update:");
  c.LowVideo();

  FileList list;
  // With 53 files found, 3 are counted as left out, and the resize below keeps the first 50. The
  // count must be taken before that resize.
  list.left_out = std::max(0, static_cast<int>(found.size()) - kMaxListedFiles);
  shared::HintLine(u.screen, SelectHint(list.left_out));
  found.resize(std::min<size_t>(found.size(), kMaxListedFiles));
  for (std::string& name : found) {
    // Name and mark are added together, before the drawing, because DrawFileEntry reads both
    // vectors at the same index.
    list.names.push_back(std::move(name));
    list.selected.push_back(false);
    DrawFileEntry(u, list, list.last());
  }
  ChooseFiles(u, list);
  return list;
}

void UpdateSelectedFiles(Updater& u, FileList& list) {
  platform::Console& c = u.console();
  c.GotoXY(1, kHintRow);
  c.ClrEol();
  platform::Keyboard& keyboard = u.platform.keyboard;
  for (int i = 0; i <= list.last(); ++i) {
    if (!list.selected[i] || IsMasterFile(u, list.names[i])) continue;
    MoveCursor(list, i);
    Redraw(u, list, list.cursor, list.previous);
    c.GotoXY(1, 1);
    UpdateFile(u, list.names[i]);
    list.selected[i] = false;
    list.previous = list.cursor;
    // With no cursor entry, the finished file is drawn on black and, its mark cleared, in grey.
    // The next MoveCursor copies the -1 into `previous`, and DrawFileEntry ignores that index.
    list.cursor = -1;
    DrawFileEntry(u, list, i);
    if (keyboard.KeyPressed()) {
      const uint8_t key = keyboard.ReadKey();
      if (key == platform::key::kEsc) {
        shared::FatalMessage(u.screen, kMessageColumn, kMessageRow, kInterruptedText);
      }
      // An extended key arrives as two bytes. Left unread, the second would be taken for a key of
      // its own after the next file.
      if (key == platform::key::kExtended) keyboard.ReadKey();  // its scan code
    }
  }
}

}  // namespace elemsync
