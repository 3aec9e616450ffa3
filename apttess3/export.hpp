// Export of what is on the screen (picture, overlays and caption, as the grey values in force)
// as a raw 8-bit file, with a one-line batch file that starts the outside converter rawtogif on
// it: "rawtogif STEM WIDTH HEIGHT PREFIX".
#pragma once

#include <string>
#include <string_view>

#include "apttess3/viewer_state.hpp"

namespace apttess3 {

// The output name base: the date key and the first and last characters of the satellite's name.
// The batch file is run by a shell, so a character other than a letter, a digit, '-' or '_'
// becomes '_': no satellite name can put a command or a path into it.
std::string OutputBase(std::string_view date_key, std::string_view satellite_name);

// Output letters run A-Z, then 0-9; NextOutputLetter gives 0 after 9 (no letter left).
char NextOutputLetter(char letter);

// Moves the letter past every letter whose stem + ".GIF" or stem + ".BAT" exists in the current
// directory, or whose raw file (export prefix + stem + ".RAW"): an export that has not been
// turned into a GIF yet is not overwritten by the next viewing.
void SkipExportedLetters(ViewerState& v);

// "rawtogif " + stem + " " + width + " " + height + " " + prefix, widths and heights with at
// least three digits, cut after 40 characters.
std::string BatchLine(std::string_view stem, int width, int height, std::string_view prefix);

// Writes prefix + stem + ".RAW" and stem + ".BAT" and advances the output letter. With no letter
// left it writes nothing and returns false.
bool ExportPicture(ViewerState& v);

}  // namespace apttess3
