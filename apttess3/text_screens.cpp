/*
 * Runs the text-mode dialogue that comes before the picture: a title page, a list to pick an image
 * from, and a form for the view, the satellite and the pass time. The screens share one
 * ViewerState; they draw through its console with coordinates that start at 1 and leave the
 * answers in its view, config, header and pass members. The form rebuilds the derived file names
 * after the satellite choice and again after the time edit, since both feed into them. Lists and
 * editors loop on single keys until Enter, the image list also until Esc.
 */
#include "apttess3/text_screens.hpp"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <string_view>

#include "apttess3/config.hpp"
#include "apttess3/export.hpp"
#include "apttess3/picture.hpp"
#include "platform/keys.hpp"

namespace apttess3 {

namespace key = platform::key;
using platform::Console;

namespace {

constexpr uint8_t kYellow = 14;
constexpr int kBoxInner = 18;
// Four columns of twelve rows fill screen rows 5 to 16; a much longer list would run into the
// notes at row 22 and the prompt at row 24.
constexpr int kMaxImageNames = 48;
// The step from one column of names to the next. A name is cut to one character less, so that a
// blank stays between neighbours.
constexpr int kNameColumnWidth = 15;
constexpr int kExportNoteRow = 22;  // below the twelve rows of names

// Cuts the text to the width, then pads both sides. An odd blank goes to the right: "APT Tessera"
// has 11 characters, so in a width of 18 it gets 3 blanks before and 4 after.
std::string Centred(std::string_view text, int width) {
  std::string t(text.substr(0, static_cast<size_t>(width)));
  const int left = (width - static_cast<int>(t.size())) / 2;
  std::string line(static_cast<size_t>(left), ' ');
  line += t;
  line.resize(static_cast<size_t>(width), ' ');
  return line;
}

// The result is inner + 2 characters long, the same as a text of that inner width between two side
// borders.
std::string Bar(uint8_t left, uint8_t fill, uint8_t right, int inner) {
  std::string s(1, static_cast<char>(left));
  s.append(static_cast<size_t>(inner), static_cast<char>(fill));
  s += static_cast<char>(right);
  return s;
}

void WriteAt(Console& c, int x, int y, std::string_view text) {
  c.GotoXY(x, y);
  c.Write(text);
}

// Goes back to the normal colours after the text, so callers can go on with plain writes without
// setting colours again.
void WriteYellowAt(ViewerState& v, int x, int y, std::string_view text) {
  Console& c = v.console();
  c.GotoXY(x, y);
  shared::AlertColours(v.screen);
  c.Write(text);
  shared::NormalColours(v.screen);
}

}  // namespace

void ShowTitle(ViewerState& v) {
  Console& c = v.console();
  shared::CursorHidden(v.screen);
  shared::NormalColours(v.screen);
  c.FullScreenWindow();
  c.ClrScr();
  const std::string top = Bar(0xC9, 0xCD, 0xBB, kBoxInner);
  const std::string separator = Bar(0xCC, 0xCD, 0xB9, kBoxInner);
  const std::string bottom = Bar(0xC8, 0xCD, 0xBC, kBoxInner);
  // Centred pads or cuts to kBoxInner, so each boxed line is 20 characters like the bars and the
  // right border stays straight.
  auto boxed = [](std::string_view text) { return "\xBA" + Centred(text, kBoxInner) + "\xBA"; };
  const std::string lines[] = {
      top,
      boxed("APT Tessera"),
      separator,
      boxed("Written by"),
      boxed("the orbkit"),
      boxed("developers"),
      boxed(""),
      boxed(""),
      boxed("Free to use,"),
      boxed("share and change"),
      boxed("(see README)"),
      separator,
      boxed("Version 3.40"),
      boxed("1993 Jan 19"),
      bottom,
  };
  // The fifteen box lines, a blank one and the five lines of description end at row 21, which
  // leaves row 24 free for the prompt.
  for (const std::string& line : lines) c.WriteLn(line);
  c.WriteLn();
  c.WriteLn("This program permits the user to view and register a reduced portion of the");
  c.WriteLn("SAT.DAT file generated with the Zel board using 64 shades of grey.  The user");
  c.WriteLn("may select among various VGA and Super VGA video modes and view any portion");
  c.WriteLn("of the image.  The user may also generate GIF files of images at any time by");
  c.WriteLn("simply pressing 'S'.");
  WriteAt(c, 1, 24, shared::kPressAnyKeyText);
  shared::ReadKey(v.screen);
}

// The name returned has no directory in front. It is also stored as config.default_image, so a
// later call starts on it; Esc leaves that setting as it was.
std::optional<std::string> SelectImageFile(ViewerState& v) {
  Console& c = v.console();
  shared::NormalColours(v.screen);
  c.FullScreenWindow();
  c.ClrScr();
  // The heading with its two outer blanks is 25 characters, the inner width given to both bars.
  c.WriteLn(Bar(0xC9, 0xCD, 0xBB, 25));
  c.WriteLn("\xBA Select Input Image File \xBA");
  c.WriteLn(Bar(0xC8, 0xCD, 0xBC, 25));
  c.WriteLn();
  WriteAt(c, 1, 24, "<Cursor keys to position, CR to select, ESC to exit>");
  if (v.list_cut) WriteYellowAt(v, 41, 3, "Satellite list: first 10 lines used");
  if (v.config.export_refused) {
    const std::vector<std::string> note = ExportRefusedNote(v.config, v.platform.files);
    // Each line of the note takes a row of its own from row 22; a third line would land on the key
    // prompt in row 24.
    for (size_t i = 0; i < note.size(); ++i) {
      WriteYellowAt(v, 1, kExportNoteRow + static_cast<int>(i), note[i]);
    }
  }

  // The parts are joined as they stand, so a directory that is not empty has to end in its own
  // separator. With both empty the search runs in the current directory.
  const std::string dir = v.config.image_drive + v.config.image_dir;
  std::vector<std::string> names = v.platform.files.FindFiles(dir + "*.RS*", false);
  // The program has to end here: with no names, count would be 0 and names[current] further down
  // would read outside the vector.
  if (names.empty()) shared::FatalMessage(v.screen, 41, 1, "*.RS* files missing!");
  if (static_cast<int>(names.size()) > kMaxImageNames) {
    // The list has room for 48; say so, as the rest cannot be reached.
    const size_t left_out = names.size() - kMaxImageNames;
    // Column 55 lies to the right of the key prompt, which takes 52 characters of the same row.
    WriteYellowAt(
        v, 55, 24,
        std::to_string(left_out) + (left_out == 1 ? " image left out" : " images left out"));
    names.resize(kMaxImageNames);
  }
  const int count = static_cast<int>(names.size());
  int current = 0;
  // Starts on the remembered image if it is in the list, by exact comparison. Otherwise, also when
  // the cut to 48 removed it, the first name stays selected.
  for (int i = 0; i < count; ++i) {
    if (names[i] == v.config.default_image) {
      current = i;
      break;
    }
  }
  auto show = [&](int i, bool highlighted) {
    // Names run across the rows first: index 6 is column 2 * 15 + 1 = 31 in row 6.
    c.GotoXY((i % 4) * kNameColumnWidth + 1, i / 4 + 5);
    if (highlighted) shared::AlertColours(v.screen);
    c.Write(names[i].substr(0, kNameColumnWidth - 1));
    shared::NormalColours(v.screen);
  };
  for (int i = 0; i < count; ++i) show(i, i == current);
  for (;;) {
    const shared::Key k = shared::ReadKey(v.screen);
    if (k.IsChar(key::kEsc)) return std::nullopt;
    if (k.IsChar(key::kEnter)) break;
    if (!k.extended) continue;
    int next = current;
    // Up and Down move by a whole row of four, held inside the list. From index 2 Up therefore
    // goes to 0, not to the same column, and Down near the end goes to the last name.
    if (k.code == key::kUp) next = std::max(0, current - 4);
    if (k.code == key::kDown) next = std::min(count - 1, current + 4);
    if (k.code == key::kLeft) next = std::max(0, current - 1);
    if (k.code == key::kRight) next = std::min(count - 1, current + 1);
    // Just the two names that change are redrawn; at either end of the list next equals current
    // and nothing is written.
    if (next != current) {
      show(current, false);
      current = next;
      show(current, true);
    }
  }
  show(current, true);
  v.config.default_image = names[current];
  WriteYellowAt(v, 41, 2, dir + names[current] + " selected");
  // Clears the whole of row 24, the prompt as well as a note about images left out, while the
  // confirmation stays up during the delay.
  c.GotoXY(1, 24);
  c.ClrEol();
  v.platform.sound.Delay(1000);
  return names[current];
}

// Call this again after any change to v.pass, the header or selected_entry, because the results
// are stored, not computed on demand. A header that knows its pass supplies the number itself;
// otherwise it comes from the list, whose entries count from 1. An entry outside the list falls
// back to the header's text.
void RebuildDerived(ViewerState& v) {
  const bool use_list = !v.header.PassKnown() && v.selected_entry >= 1 &&
                        v.selected_entry <= static_cast<int>(v.satellites.size());
  v.orbit_number = use_list ? v.satellites[v.selected_entry - 1].number : v.header.satellite;
  // The number becomes part of a file name: nothing but letters, digits and blanks.
  for (char& ch : v.orbit_number) {
    // std::isalnum is undefined for negative values, hence the unsigned copy; the test against 128
    // also keeps out letters that a locale might add. "33/91" becomes "33_91".
    const unsigned char u = static_cast<unsigned char>(ch);
    if (!(u < 128 && (std::isalnum(u) || ch == ' '))) ch = '_';
  }
  v.element_file = ElementFileName(v.orbit_number, v.pass);
  v.output_base = OutputBase(DateKey(v.pass), v.SatelliteName());
}

// There is no way to cancel: the loop ends on Enter alone, possibly with an empty text. Extended
// keys, control codes and characters beyond the limit are ignored.
std::string ReadLineField(ViewerState& v, size_t max_chars) {
  Console& c = v.console();
  std::string text;
  for (;;) {
    const shared::Key k = shared::ReadKey(v.screen);
    if (k.extended) continue;
    if (k.code == key::kEnter) return text;
    if (k.code == key::kBackspace) {
      if (!text.empty()) {
        text.pop_back();
        // Steps back one column on the same row, so a field has to fit on its row without
        // wrapping.
        c.GotoXY(c.WhereX() - 1, c.WhereY());
        c.ClrEol();
      }
      continue;
    }
    if (k.code < 32 || text.size() >= max_chars) continue;
    text += static_cast<char>(k.code);
    c.WriteChar(k.code);
    // Clears the rest of the row, so that the first character typed over a value shown by
    // NumberField removes the old digits behind it.
    c.ClrEol();
  }
}

// The old value is shown with the cursor on its first digit. Enter alone keeps it, and so does
// input that is not a number; the field is then redrawn with whatever value holds.
void NumberField(ViewerState& v, int16_t& value) {
  Console& c = v.console();
  const int x = c.WhereX(), y = c.WhereY();
  c.Write(std::to_string(value));
  c.GotoXY(x, y);
  const std::string line = ReadLineField(v, 10);
  if (!line.empty()) {
    size_t used = 0;
    long n = 0;
    // std::stol throws when there are no digits or the number does not fit a long. Setting used to
    // 0 then fails the length test below, since the line is not empty here.
    try {
      n = std::stol(line, &used, 10);
    } catch (const std::exception&) {
      used = 0;
    }
    // The whole line has to be a number: "12a" uses 2 of 3 characters and is refused, and 40000 is
    // refused because it is above 32767.
    if (used == line.size() && n >= INT16_MIN && n <= INT16_MAX) value = static_cast<int16_t>(n);
  }
  c.GotoXY(x, y);
  c.ClrEol();
  c.Write(std::to_string(value));
  c.WriteLn();
}

namespace {

void ChooseMode(ViewerState& v) {
  Console& c = v.console();
  WriteAt(c, 1, 1, "Select video display mode: ");
  // Keeps the index inside the five rows of kVideoModes that the menu shows. The choice stays in
  // this local copy until Enter.
  int mode = std::clamp<int>(v.view.mode, 0, 4);
  auto show = [&] {
    for (int i = 0; i < 5; ++i) {
      c.GotoXY(28, 1 + i);
      if (i == mode) shared::ReverseColours(v.screen);
      c.Write(kVideoModes[i].menu_text);
      shared::NormalColours(v.screen);
    }
  };
  for (;;) {
    show();
    const shared::Key k = shared::ReadKey(v.screen);
    if (k.IsChar(key::kEnter)) break;
    if (k.Is(key::kUp)) mode = std::max(0, mode - 1);
    if (k.Is(key::kDown)) mode = std::min(4, mode + 1);
  }
  v.view.mode = mode;
}

// "<Press any key to continue>" on row 24 until a key; the row is cleared again.
void WaitForKey(ViewerState& v) {
  Console& c = v.console();
  WriteAt(c, 1, 24, shared::kPressAnyKeyText);
  shared::ReadKey(v.screen);
  c.GotoXY(1, 24);
  c.ClrEol();
}

// With nothing in the list the choice still waits for its Enter, so that no key meant for the
// list reaches the pass-time editor (where an arrow key would rewrite the header's date).
void ChooseSatellite(ViewerState& v) {
  Console& c = v.console();
  WriteAt(c, 1, 11, "Select satellite: ");
  const int count = static_cast<int>(v.satellites.size());
  if (count == 0) {
    WriteYellowAt(v, 1, 12, "The satellite list " + v.config.list_file + " is empty: CR to go on");
    while (!shared::ReadKey(v.screen).IsChar(key::kEnter)) {
    }
    c.GotoXY(1, 12);
    c.ClrEol();
    return;
  }
  // std::clamp needs its lower bound not above the upper one; the return for an empty list makes
  // sure that count is at least 1 here.
  v.selected_entry = std::clamp(v.selected_entry, 1, count);
  for (;;) {
    for (int k = 1; k <= count; ++k) {
      c.GotoXY(19, 10 + k);
      if (k == v.selected_entry) shared::ReverseColours(v.screen);
      // An entry without a name is drawn as one blank, so that the reverse colours still show
      // where the selection is.
      c.Write(v.satellites[k - 1].name.empty() ? std::string(" ") : v.satellites[k - 1].name);
      shared::NormalColours(v.screen);
    }
    const shared::Key k = shared::ReadKey(v.screen);
    if (k.IsChar(key::kEnter)) break;
    const int before = v.selected_entry;
    if (k.Is(key::kUp)) v.selected_entry = std::max(1, v.selected_entry - 1);
    if (k.Is(key::kDown)) v.selected_entry = std::min(count, v.selected_entry + 1);
    // The output names depend on the satellite, so another choice starts their letters again from
    // 'A'.
    if (v.selected_entry != before) v.output_letter = 'A';
  }
}

// The pass-time editor's six fields: their columns on row 11 and widths.
struct EditField {
  // The column is a place on the screen. Taking 52 from it gives the field's offset in
  // PassTimeText, so the table has to follow the layout of that text.
  int column, width;
  FieldRange range;
};
// The order has to match the cases of FieldValue, as one index serves both.
constexpr EditField kEditFields[6] = {
    {52, 2, kDayRange},  {55, 3, kMonthRange},  {59, 4, kYearLowRange},
    {65, 2, kHourRange}, {68, 2, kMinuteRange}, {71, 4, kHalfSecondsRange},
};

// Returns a reference into t, so that the editor changes v.pass itself.
uint8_t& FieldValue(PassTime& t, int field) {
  switch (field) {
    case 0: return t.day;
    case 1: return t.month;
    case 2: return t.year_low;
    case 3: return t.hour;
    case 4: return t.minute;
    default: return t.seconds_half_s;
  }
}

// Changes v.pass at once, key by key, but copies it to the header and the image file only after
// Enter. Any cursor key counts as an edit, even a move between fields; with none pressed the
// header and file stay untouched.
void EditPassTime(ViewerState& v) {
  Console& c = v.console();
  constexpr int kRow = 11;
  int field = 0;
  bool edited = false;
  shared::CursorBlock(v.screen);
  c.GotoXY(kEditFields[0].column, kRow);
  for (;;) {
    const shared::Key k = shared::ReadKey(v.screen);
    if (k.IsChar(key::kEnter)) break;
    if (!k.extended) continue;
    if (k.code == key::kRight || k.code == key::kLeft) {
      // Writes the whole text in normal colours to take the highlight off the field being left.
      WriteAt(c, 52, kRow, PassTimeText(v.pass));
      field = k.code == key::kRight ? std::min(5, field + 1) : std::max(0, field - 1);
    } else if (k.code == key::kUp || k.code == key::kDown) {
      uint8_t& value = FieldValue(v.pass, field);
      const FieldRange r = kEditFields[field].range;
      // The test for 255 stops value + 1 from wrapping to 0 in a byte, and the test for 0 below
      // stops a wrap to 255. With a maximum of 59, Up at 59 stays there, and a stray 200 comes
      // down to 59.
      if (k.code == key::kUp && value != 255) value = std::min<uint8_t>(value + 1, r.max);
      if (k.code == key::kDown && value > 0) value = std::max<uint8_t>(value - 1, r.min);
    } else {
      continue;
    }
    edited = true;
    const EditField& f = kEditFields[field];
    c.GotoXY(f.column, kRow);
    shared::ReverseColours(v.screen);
    c.Write(PassTimeText(v.pass).substr(static_cast<size_t>(f.column - 52),
                                        static_cast<size_t>(f.width)));
    shared::NormalColours(v.screen);
    c.GotoXY(f.column, kRow);
    RebuildDerived(v);
  }
  shared::CursorHidden(v.screen);
  if (!edited) return;
  WriteAt(c, 52, kRow, PassTimeText(v.pass));
  ImageHeader& h = v.header;
  h.day = v.pass.day;
  h.month = v.pass.month;
  h.year_low = v.pass.year_low;
  h.minute = v.pass.minute;
  h.hour = v.pass.hour;
  h.seconds_half_s = v.pass.seconds_half_s;
  // These arrays follow the order of the bytes in the file, where the minute stands before the
  // hour. The high byte of the year is not written.
  const uint8_t date[3] = {h.day, h.month, h.year_low};
  const uint8_t time[3] = {h.minute, h.hour, h.seconds_half_s};
  std::string failed =
      TryWriteHeaderBytes(v.platform.files, v.image_path, header_byte::kDay, date, 3);
  // An empty string means success, so the time is written only after the date went through, and
  // the first failure is the one shown.
  if (failed.empty()) {
    failed = TryWriteHeaderBytes(v.platform.files, v.image_path, header_byte::kMinute, time, 3);
  }
  // The user has now been through the time, so the notice about a header time out of range no
  // longer applies.
  v.header_time_corrected = false;
  if (!failed.empty()) {
    // The edited time holds for the session; the user must see that the file keeps the old one.
    WriteYellowAt(v, 41, kRow + 4, failed);
    WriteYellowAt(v, 41, kRow + 5, kHeaderKeptNote);
    WaitForKey(v);
  }
}

}  // namespace

// Needs v.image_path, v.header and v.pass filled in beforehand. The steps build on each other: the
// satellite and the time must be settled before the output names are final.
void ViewingDialog(ViewerState& v) {
  Console& c = v.console();
  shared::NormalColours(v.screen);
  c.FullScreenWindow();
  c.ClrScr();
  WriteYellowAt(v, 41, 1, v.image_path + " selected");
  if (v.header_time_corrected) WriteYellowAt(v, 41, 3, "Header time out of range: check it");
  ChooseMode(v);

  shared::CursorBlock(v.screen);
  // The left-hand fields come first because NumberField clears to the end of the row, which would
  // wipe out prompts already written at column 41.
  WriteAt(c, 1, 7, "Input x offset [0..799]: ");
  NumberField(v, v.view.x_offset_px);
  WriteAt(c, 1, 9, "Input y offset [0..1439]: ");
  NumberField(v, v.view.y_offset_lines);
  WriteAt(c, 41, 7, "Input delta x [1..]: ");
  NumberField(v, v.view.delta_x_px);
  WriteAt(c, 41, 9, "Input delta y [1..]: ");
  NumberField(v, v.view.delta_y_lines);
  shared::CursorHidden(v.screen);

  if (!v.header.PassKnown()) ChooseSatellite(v);
  // Has to come before SkipExportedLetters, so that the letters are looked up under the names of
  // the satellite just chosen.
  RebuildDerived(v);
  SkipExportedLetters(v);

  // The label is 11 characters long, which puts the time at column 52, where the editor's first
  // field begins.
  WriteAt(c, 41, 11, "Pass time: " + PassTimeText(v.pass));
  EditPassTime(v);
  RebuildDerived(v);
  SkipExportedLetters(v);  // an edited date gives other names

  // A known pass direction is taken from the header; otherwise the user's answer goes into the
  // view alone and the header keeps its unknown mark.
  if (v.header.PassKnown()) {
    v.view.ascending = v.header.pass == 'A';
  } else {
    WriteAt(c, 41, 13, "Ascending pass? ");
    v.view.ascending = shared::AskYesNo(v.screen);
  }
}

}  // namespace apttess3
