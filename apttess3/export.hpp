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

// The batch file is run by a shell and the prefix leads the raw file's name, so the prefix may
// hold letters, digits, '.', '_' and '-' (not first: rawtogif would take it for an option) and a
// drive ("D:", also its root "D:\"): nothing a shell could run, no path out of the place the user
// named, and nothing the shell changes on its way to rawtogif. The shell drops a backslash, so
// "R\" would reach rawtogif as "R", another name; only the root of a mapped drive means the same
// without it. SafeExportPrefix checks the characters; CheckExportPrefix also that "D:\" and "D:"
// are one place under the drive map of `files`, and says what is wrong.
enum class ExportPrefixCheck { kSafe, kRefused, kBackslash, kOptionDash };
bool SafeExportPrefix(std::string_view prefix);
ExportPrefixCheck CheckExportPrefix(std::string_view prefix, const platform::FileSystem& files);

enum class ExportOutcome {
  kWritten,   // both files in place, the letter advanced
  kNoLetter,  // every letter taken: nothing written
  kRefused,   // the export prefix is not safe: nothing written
  kFailed,    // a file could not be written (a full disk ...): nothing left behind
};
struct ExportResult {
  ExportOutcome outcome = ExportOutcome::kWritten;
  int io_code = 0;   // kFailed: the I/O error
  std::string file;  // kFailed: the file that could not be written, as the host names it
};

// Writes prefix + stem + ".RAW" and stem + ".BAT" and advances the output letter. Each file is
// written under a temporary name (its name + ".$$$") and renamed when complete, so a failure
// leaves neither file nor a temporary one, and the letter stays free for the next try.
ExportResult ExportPicture(ViewerState& v);

}  // namespace apttess3
