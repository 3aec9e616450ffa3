// The file picker: a framed list of the names matching a wildcard pattern, with a default name
// preselected, that behaves like the menu; and the file-existence test of the title screen.
#pragma once

#include <string>
#include <string_view>

#include "shared/screen.hpp"

namespace shared {

// The list has room for this many names; later matches (in name order) are not listed.
constexpr int kMaxPickerNames = 50;

// Lists the entries (files and directories) matching `pattern` (a wildcard such as *.TLE, possibly
// behind a drive and directory) in a frame at column x, row y, `width` columns (at least 12) and at
// most `rows` rows; opens on `default_name` when it is among them, else on the first. Up and Down
// move, Enter chooses. A name equal to the default as written wins over one that differs from it
// only in case (host names may be in lower case). Returns the chosen name without a path; names are
// cut to the width on the screen only. With no match it shows "No files!" for a second and ends the
// program with exit code 0 (throws platform::ProgramExit). With EscKey::kGoesBack, Esc returns an
// empty name at once, the list left on the screen for the caller to put back what was there.
std::string PickFile(Screen& s, std::string_view title, std::string_view pattern,
                     std::string_view default_name, int x, int y, int width, int rows,
                     EscKey esc = EscKey::kIgnored);

// True when the file can be opened for reading.
bool FileExists(const platform::FileSystem& files, std::string_view path);

}  // namespace shared
