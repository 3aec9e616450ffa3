/*
 * Lets the user choose a place from the gazetteer on a full-screen page and returns its
 * coordinates and name. PickLocation draws the page and the marker, then handles keys until Enter;
 * paging leaves the inner loop so that the outer one redraws. Page, marker column and the row of
 * the last pick live in p.picker, so the next call opens where the last one ended.
 */
#include "emeplan/picker.hpp"

#include "emeplan/basic_format.hpp"
#include "emeplan/locations.hpp"
#include "platform/keys.hpp"

namespace emeplan {
namespace {

constexpr int kLeftColumn = 19, kRightColumn = 59;  // marker columns
// 22 places from row 2 end at row 23, which leaves row 1 to the headers.
constexpr int kFirstRow = 2, kLastRow = kFirstRow + kPlacesPerTable - 1;
constexpr uint8_t kMarker = 16;  // right-pointing triangle

void DrawNumbers(BasicIo& io, int row, int column, const LocationEntry& e) {
  io.PrintAt(
      row, column,
      Using("####.#", e.latitude_deg) + "   " + Using("####.#", e.west_longitude_deg) + "   ");
}

void DrawPage(Planner& p) {
  BasicIo& io = p.io;
  const GazetteerPage& page = Gazetteer()[static_cast<size_t>(p.picker.picker_page)];
  io.Normal();
  // Row 25 is left out because PickLocation prints the key prompt there once, before the first
  // page.
  io.ClearRows(1, 24);
  io.PrintAt(1, 1, page.left.header);
  io.PrintAt(1, 42, page.right.header);
  for (int k = 0; k < kPlacesPerTable; ++k) {
    const int row = k + kFirstRow;
    const LocationEntry& left = page.left.entries[static_cast<size_t>(k)];
    const LocationEntry& right = page.right.entries[static_cast<size_t>(k)];
    io.PrintAt(row, 1, left.name);
    io.PrintAt(row, 42, right.name);
    // Names longer than 18 characters are overwritten by the numbers.
    DrawNumbers(io, row, 19, left);
    DrawNumbers(io, row, 60, right);
  }
}

void DrawMarker(Planner& p, int row) {
  p.io.Colour(BasicIo::kBlinkGreen);
  p.io.PrintAt(row, p.picker.marker_column, std::string(1, static_cast<char>(kMarker)));
  p.io.Normal();
}

void EraseMarker(Planner& p, int row) {
  p.io.PrintAt(row, p.picker.marker_column, " ");
  p.platform.console.SetCursorShape(platform::CursorShape::kHidden);
}

}  // namespace

PickedLocation PickLocation(Planner& p) {
  PickerState& ps = p.picker;
  p.io.Cls();
  p.io.PrintAt(25, 1, "      PRESS 'ENTER' TO SELECT, PAGE UP/PAGE DOWN/ARROWS TO MOVE CURSOR");
  // Only the first pick puts the marker at the top left; later ones keep the column and row left
  // in the state.
  if (!ps.gazetteer_loaded) {
    ps.gazetteer_loaded = true;
    ps.marker_column = kLeftColumn;
    ps.marker_row = kFirstRow;
  }
  for (;;) {
    DrawPage(p);
    int row = ps.marker_row;  // a redrawn page puts the marker back on the row of the last pick
    DrawMarker(p, row);
    bool redraw = false;
    while (!redraw) {
      const std::optional<Key> key = p.events.Read();  // function keys act after the pick
      if (!key) continue;
      if (key->IsChar(platform::key::kEnter)) {
        const GazetteerPage& page = Gazetteer()[static_cast<size_t>(ps.picker_page)];
        const LocationTable& table = ps.marker_column == kLeftColumn ? page.left : page.right;
        // Row 2 is entry 0 and row 23 entry 21; the moves below keep `row` within these limits.
        const LocationEntry& e = table.entries[static_cast<size_t>(row - kFirstRow)];
        ps.marker_row = row;
        p.io.Normal();
        p.io.Cls();
        return {e.latitude_deg, e.west_longitude_deg, e.name};
      }
      if (!key->Extended()) continue;
      switch (key->Last()) {
        case platform::key::kUp:
          if (row > kFirstRow) {
            EraseMarker(p, row);
            DrawMarker(p, --row);
          }
          break;
        case platform::key::kDown:
          EraseMarker(p, row);
          // From row 23 the marker goes on at row 2 of the other column of the same page, so
          // repeated presses cycle through all 44 entries.
          if (row == kLastRow) {
            row = kFirstRow;
            ps.marker_column = ps.marker_column == kLeftColumn ? kRightColumn : kLeftColumn;
          } else {
            ++row;
          }
          DrawMarker(p, row);
          break;
        case platform::key::kRight:
        case platform::key::kLeft:
          // Must come before the column changes, since EraseMarker blanks the cell at the stored
          // marker_column.
          EraseMarker(p, row);
          ps.marker_column = key->Last() == platform::key::kRight ? kRightColumn : kLeftColumn;
          DrawMarker(p, row);
          break;
        case platform::key::kPgDn:
          // On the last page, index 9, the key does nothing and the marker keeps its row; a real
          // page turn discards the local row.
          if (ps.picker_page + 1 < kGazetteerPages) {
            ++ps.picker_page;
            redraw = true;
          }
          break;
        case platform::key::kPgUp:
          if (ps.picker_page > 0) {
            --ps.picker_page;
            redraw = true;
          }
          break;
        default: break;
      }
    }
  }
}

}  // namespace emeplan
