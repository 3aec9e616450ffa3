// Rules of the run loop that stand on their own.
#pragma once

#include <string>

namespace emeplan {

// Gives the moonrise name its WINDOW letter when a run starts: its own first character, or X when
// that is one of the eight fixed letters (D P E S G U J V). A name already prefixed is left alone.
void AddRisePrefix(std::string& name);

// Hours skipped besides the step while the moon is far below the horizon: 1 when it is lower
// than -10 degrees and farther below than step_min / 5 degrees, else 0.
float HoursSkipped(float moon_el_deg, float step_minutes);

}  // namespace emeplan
