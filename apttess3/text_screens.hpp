// The viewer's text screens before graphics: the title, the choice of the image file and the
// viewing dialog (video mode, offsets and steps, satellite, pass time and pass direction).
#pragma once

#include <optional>
#include <string>

#include "apttess3/viewer_state.hpp"

namespace apttess3 {

// The title box and description; waits for a key.
void ShowTitle(ViewerState& v);

// The image files (*.RS*) in four columns; returns the chosen name, or nothing on Esc. With no
// image file it ends the program with "*.RS* files missing!".
std::optional<std::string> SelectImageFile(ViewerState& v);

// The viewing dialog; fills the view window, the satellite, the output names and the pass
// direction, and rewrites the header's date and time when the pass time was edited.
void ViewingDialog(ViewerState& v);

// Recomputes the names derived from the pass time and the satellite.
void RebuildDerived(ViewerState& v);

// Reads a line of at most `max_chars` characters at the cursor (Backspace deletes, Enter ends).
std::string ReadLineField(ViewerState& v, size_t max_chars);
// The number field: shows `value`, reads a line, takes it when it is a 16-bit number.
void NumberField(ViewerState& v, int16_t& value);

}  // namespace apttess3
