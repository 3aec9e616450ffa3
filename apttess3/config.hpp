// APTTESS3.CFG, the viewer's settings (eleven lines: default mode, offsets and steps of the
// viewing dialog, the satellite list file, where the images are, the image offered first and the
// export prefix), and the satellite list it names (up to ten lines of a five-character catalogue
// number, a separator and a name of up to eleven characters).
#pragma once

#include <string>
#include <vector>

#include "apttess3/viewer_state.hpp"

namespace apttess3 {

constexpr std::string_view kConfigFile = "APTTESS3.CFG";

// Reads both files into the viewer state and sets the selected entry to max(1, count div 2).
// A missing file ends the program with "<name> missing!" in yellow at column 41 of row 1 (exit
// code 0); a number line that is not a 16-bit number ends it with I/O error 106. Lines after the
// tenth of the list are not read (`list_cut` tells).
void ReadViewerConfig(ViewerState& v);

// An export prefix that a shell could run or that leads out of the named place (see
// CheckExportPrefix) is refused when the file is read: the run goes on, but exports nothing. The
// two rows that say so on the file list.
std::vector<std::string> ExportRefusedNote(const ViewerConfig& c,
                                           const platform::FileSystem& files);

}  // namespace apttess3
