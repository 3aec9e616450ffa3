// The viewer: the program's run (title, configuration, file selection, the viewing dialog and the
// graphics key loop with every command).
#pragma once

#include "apttess3/viewer_state.hpp"

namespace apttess3 {

// The whole program; returns the exit code.
int Run(platform::Platform& platform);

// One viewing of the selected file in graphics, until Enter (true: back to the dialog) or Esc.
bool ViewPicture(ViewerState& v);

// After the header is read: the satellite's name, the pass time and the names derived from it,
// the output letter and the time correction.
void StartFile(ViewerState& v);

}  // namespace apttess3
