/*
 * Runs the viewer from title to exit as nested loops over one shared ViewerState: choose a file,
 * repeat the dialog and a graphics viewing on it, and inside the viewing take one key at a time
 * until Enter or Esc. A viewing builds the screen mapping first, registers the orbit against it
 * and computes the ground bounds from both; panning goes through the same chain before it redraws.
 * Commands that need the orbit are gated on the registration, the others work without it. A
 * ProgramExit thrown on the way ends in Run, which restores the palette and closes the graphics.
 */
#include "apttess3/viewer.hpp"

#include <algorithm>
#include <cctype>

#include "apttess3/config.hpp"
#include "apttess3/constants.hpp"
#include "apttess3/cursor.hpp"
#include "apttess3/export.hpp"
#include "apttess3/overlays.hpp"
#include "apttess3/picture.hpp"
#include "apttess3/text_screens.hpp"
#include "platform/keys.hpp"

namespace apttess3 {

namespace key = platform::key;

namespace {

// Commands that need the orbit say why when the picture is not registered.
bool Registered(ViewerState& v) {
  if (v.reg.ready) return true;
  ShowNote(v, "Picture not registered:", v.reg.why_not);
  return false;
}

// Call this after a change to the offsets or the direction: the mapping is computed from their
// values at the time of the call.
void SetUpView(ViewerState& v) {
  v.mapping = SetUpScreenMapping(v.view.x_offset_px, v.view.y_offset_lines, v.view.ascending,
                                 v.view.max_x_px, v.view.max_y_px);
}

// Panning: new offsets from the extended key; false when the key pans nowhere.
bool PanOffsets(ViewWindow& w, uint8_t code) {
  const int half_y = w.max_y_px / 2, half_x = w.max_x_px / 2;
  const int last_line = std::max(0, w.line_count - w.max_y_px - 1);
  const int last_column = std::max(0, kLineBytes - 1 - w.max_x_px);
  int x = w.x_offset_px, y = w.y_offset_lines;
  auto later = [&] { y = std::min(y + half_y, last_line); };
  auto earlier = [&] { y = std::max(y - half_y, 0); };
  auto right = [&] { x = std::min(x + half_x, last_column); };
  auto left = [&] { x = std::max(x - half_x, 0); };
  switch (code) {
    case key::kHome: y = 0; break;
    case key::kEnd: y = kNominalLines - w.max_y_px; break;
    // An ascending picture is shown turned by 180 degrees, so up on the screen means later lines
    // and right means lower columns. Home and End are not swapped: they go by file lines.
    case key::kPgUp: w.ascending ? later() : earlier(); break;
    case key::kPgDn: w.ascending ? earlier() : later(); break;
    case key::kCtrlRight: w.ascending ? left() : right(); break;
    case key::kCtrlLeft: w.ascending ? right() : left(); break;
    default: return false;
  }
  // At the edge of the picture the offsets do not change, and false spares the caller a full
  // redraw.
  if (x == w.x_offset_px && y == w.y_offset_lines) return false;
  w.x_offset_px = static_cast<int16_t>(x);
  w.y_offset_lines = static_cast<int16_t>(y);
  return true;
}

void Pan(ViewerState& v, uint8_t code) {
  if (!PanOffsets(v.view, code)) {
    Acknowledge(v);
    return;
  }
  // The order matters: the mapping needs the final offsets, the registration takes the new
  // mapping, and the bounds are computed from both. The pass time itself is unchanged; it is
  // passed again only to go with the new mapping.
  ClampOffsets(v.view);
  SetUpView(v);
  SetPassTime(v.reg, TimeOfDay_min(v.pass), v.mapping);
  v.bounds = ComputeBounds(v.reg, v.mapping);
  DrawImage(v);
}

void ResetCorrection(ViewerState& v) {
  v.correction_half_s = 0;
  // The pending value is cleared too, so that a later U stores zero and not the old correction.
  v.pending_correction_half_s = 0;
  SetTimeCorrection(v.reg, 0, v.mapping);
  Acknowledge(v);
}

// On a read-only image the stored values hold for the session only: the note says so.
void StoreInHeader(ViewerState& v) {
  ImageHeader& h = v.header;
  std::string failed;
  // The pass bytes are written only when the header does not name the pass yet; otherwise U stores
  // just the correction.
  if (!h.PassKnown()) {
    uint8_t bytes[6];
    bytes[0] = v.view.ascending ? 'A' : 'D';
    int count = 1;
    const bool have_entry =
        v.selected_entry >= 1 && v.selected_entry <= static_cast<int>(v.satellites.size());
    // Without a valid list entry only the direction letter is written. With one, the number is
    // padded or cut to exactly five characters, so "123" becomes "123" and two blanks, and six
    // bytes go out in one write.
    if (have_entry) {
      std::string number = v.satellites[v.selected_entry - 1].number;
      number.resize(5, ' ');
      for (int i = 0; i < 5; ++i) bytes[1 + i] = static_cast<uint8_t>(number[i]);
      count = 6;
      h.satellite = number;
      v.header_sat_name = v.satellites[v.selected_entry - 1].name;
    }
    failed = TryWriteHeaderBytes(v.platform.files, v.image_path, header_byte::kPass, bytes, count);
    // Set even when the write failed, which is what makes the value hold for the session.
    h.pass = bytes[0];
  }
  // A negative correction is stored as its two's complement byte: -2 becomes 254.
  const uint8_t correction = static_cast<uint8_t>(v.pending_correction_half_s);
  // After a failed first write the second is not tried, so the note shows the first error.
  if (failed.empty()) {
    failed = TryWriteHeaderBytes(v.platform.files, v.image_path, header_byte::kCorrection,
                                 &correction, 1);
  }
  h.correction_half_s = v.pending_correction_half_s;
  if (!failed.empty()) {
    ShowNote(v, failed, std::string(kHeaderKeptNote));
    return;
  }
  Acknowledge(v);
}

// A key loop of its own inside the viewing: the Esc that ends it is consumed here and does not
// close the picture. Other plain keys except T are ignored.
void ContrastKeys(ViewerState& v) {
  platform::Graphics& g = v.graphics();
  for (;;) {
    const shared::Key k = shared::ReadKey(v.screen);
    if (k.IsChar(key::kEsc)) break;
    if (k.IsChar('T') || k.IsChar('t')) {
      v.grey.mode =
          v.grey.mode == ContrastMode::kLinear ? ContrastMode::kLogarithmic : ContrastMode::kLinear;
      ApplyContrast(v.grey, g, false);
      continue;
    }
    if (!k.extended) continue;
    switch (k.code) {
      // Home resets the two levels but leaves the linear or logarithmic mode as it is.
      case key::kHome: v.grey.low = 0, v.grey.offset = 0; break;
      case key::kUp: StepOffset(v.grey, 1); break;
      case key::kDown: StepOffset(v.grey, -1); break;
      case key::kPgUp: StepOffset(v.grey, 16); break;
      case key::kPgDn: StepOffset(v.grey, -16); break;
      case key::kRight: StepLow(v.grey, 1); break;
      case key::kLeft: StepLow(v.grey, -1); break;
      case key::kCtrlRight: StepLow(v.grey, 16); break;
      case key::kCtrlLeft: StepLow(v.grey, -16); break;
      default: break;
    }
    ApplyContrast(v.grey, g, true);
  }
  Acknowledge(v);
}

void Export(ViewerState& v) {
  // Each outcome except a written file leaves a note. When the letters run out, it shows the base
  // name with "?" in the letter's place.
  const ExportResult r = ExportPicture(v);
  switch (r.outcome) {
    case ExportOutcome::kWritten: break;
    case ExportOutcome::kNoLetter:
      ShowNote(v, "No output letter left for", v.output_base + "?");
      break;
    case ExportOutcome::kRefused:
      ShowNote(v, "Not saved: the export prefix of",
               std::string(kConfigFile) + " line 10 is refused");
      break;
    case ExportOutcome::kFailed:
      ShowNote(v, "Not saved: " + platform::IoErrorText(r.io_code), r.file);
      break;
  }
}

// One command of the key loop; false when the key leaves the viewer.
void Command(ViewerState& v, const shared::Key& k) {
  // Extended codes are numbered apart from characters, so they must be taken out before the switch
  // on letters.
  if (k.extended) {
    Pan(v, k.code);
    return;
  }
  // Upper and lower case letters give the same command.
  switch (std::toupper(k.code)) {
    case '0':
      if (Registered(v)) ResetCorrection(v);
      break;
    case 'A':
      if (Registered(v)) AlignSeconds(v);
      break;
    case 'D': DrawImage(v); break;
    case 'G':
      if (Registered(v)) DrawGrid(v);
      break;
    case 'H':
      if (Registered(v)) DrawHomeMarker(v);
      break;
    case 'L':
      if (Registered(v)) LocatePoints(v);
      break;
    case 'M':
      if (Registered(v)) DrawMapFiles(v);
      break;
    case 'N':
      if (Registered(v)) NudgeCorrection(v);
      break;
    case 'P': ContrastKeys(v); break;
    case 'S': Export(v); break;
    case 'T': DrawCaption(v); break;
    case 'U': StoreInHeader(v); break;
    case 'Z': ZoomWindow(v); break;
    default: break;
  }
}

// A file shorter than one line holds no picture (and not a whole header).
bool CheckImageFile(ViewerState& v) {
  if (ImageLineCount(v.platform.files, v.image_path) > 0) return true;
  platform::Console& c = v.console();
  c.GotoXY(41, 3);
  shared::AlertColours(v.screen);
  c.Write("Not an image: no whole 800-byte line!");
  shared::NormalColours(v.screen);
  c.GotoXY(1, 24);
  c.Write(shared::kPressAnyKeyText);
  // The wait keeps the message on the screen until it is read; Run then goes back to the file
  // selection without reading the header.
  shared::ReadKey(v.screen);
  return false;
}

}  // namespace

void StartFile(ViewerState& v) {
  // Stays in force when no list entry has the header's number; with duplicates in the list the
  // first one wins.
  v.header_sat_name = "Unknown";
  for (const SatelliteEntry& e : v.satellites) {
    if (e.number == v.header.satellite) {
      v.header_sat_name = e.name;
      break;
    }
  }
  v.pass = PassTimeFromHeader(v.header, v.header_time_corrected);
  // Reset here and not in ViewPicture, so going back to the dialog with Enter keeps the letter and
  // the correction reached for this file.
  v.output_letter = 'A';
  v.correction_half_s = v.header.correction_half_s;
  v.pending_correction_half_s = v.header.correction_half_s;
  RebuildDerived(v);
}

bool ViewPicture(ViewerState& v) {
  platform::Graphics& g = v.graphics();
  OpenGraphics(v);
  // Counted again for each viewing, before the clamp, since the dialog runs in between and the
  // offsets may no longer suit the picture.
  v.view.line_count = ImageLineCount(v.platform.files, v.image_path);
  ClampOffsets(v.view);
  SetUpView(v);
  v.reg.hook.edition = shared::Edition::kViewer;
  // The lambda holds a reference to v and is itself stored inside v.reg, so v must stay alive and
  // in place while the hook can be called.
  v.reg.hook.write_line = [&v](std::string_view line) { v.console().WriteLn(line); };
  SetUpOrbit(v.reg, v.platform.files, v.element_file, v.orbit_number, ImageDayJd(v.pass),
             TimeOfDay_min(v.pass), v.mapping);
  // Half-seconds to minutes: 120 to a minute, so a correction of 6 is 3 seconds or 0.05 minutes.
  SetTimeCorrection(v.reg, v.correction_half_s / 120.0, v.mapping);
  LoadGreyPalette(v.grey, g);
  // From here until the restore below, an exit by exception must put the saved palette back; Run
  // looks at this flag.
  v.grey_loaded = true;
  DrawImage(v);
  v.bounds = ComputeBounds(v.reg, v.mapping);
  bool again = false;
  for (;;) {
    const shared::Key k = shared::ReadKey(v.screen);
    if (k.IsChar(key::kEnter)) {
      again = true;
      break;
    }
    if (k.IsChar(key::kEsc)) break;
    Command(v, k);
  }
  // The palette goes back while the graphics are still open, and the flags are cleared so that a
  // later ProgramExit does not restore or close a second time.
  RestorePalette(v.grey, g);
  v.grey_loaded = false;
  g.Close();
  v.in_graphics = false;
  return again;
}

int Run(platform::Platform& platform) {
  // Declared outside the try block because the handler needs its flags.
  ViewerState v(platform);
  try {
    ShowTitle(v);
    ReadViewerConfig(v);
    // Copied once, before the file loop, so a further file starts from the view as the previous
    // one left it.
    v.view.mode = v.config.mode;
    v.view.x_offset_px = v.config.x_offset_px;
    v.view.y_offset_lines = v.config.y_offset_lines;
    v.view.delta_x_px = v.config.delta_x_px;
    v.view.delta_y_lines = v.config.delta_y_lines;
    for (;;) {
      const std::optional<std::string> name = SelectImageFile(v);
      if (!name) break;
      v.image_name = *name;
      v.image_path = v.config.image_drive + v.config.image_dir + *name;
      const char last = name->empty() ? 0 : static_cast<char>(std::toupper(name->back()));
      // A name that does not end in A or B, or an empty one, leaves the program through the
      // handler below, while no name at all ends the loop normally.
      if (last != 'A' && last != 'B') throw platform::ProgramExit(0, {}, false);
      if (!CheckImageFile(v)) continue;
      v.header = ReadImageHeader(platform.files, v.image_path);
      StartFile(v);
      // Enter returns to the dialog for the same file; Esc falls through to the file selection.
      do {
        ViewingDialog(v);
      } while (ViewPicture(v));
    }
    platform::Console& c = platform.console;
    c.FullScreenWindow();
    c.GotoXY(1, 24);
    c.ClrEol();
    shared::NormalColours(v.screen);
    c.Write(shared::kProcessingCompleteText);
    shared::CursorBlock(v.screen);
    return 0;
  } catch (const platform::ProgramExit& e) {
    if (v.in_graphics) {
      if (v.grey_loaded) RestorePalette(v.grey, platform.graphics());
      platform.graphics().Close();
    }
    return platform.Exit(e);
  }
}

}  // namespace apttess3
