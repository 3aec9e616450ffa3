// MOON.DAT: the settings as twelve records of 25 bytes, 300 bytes in all, in the current
// directory. Record k (0-based here) holds field k of PlannerSettings as text followed by CR LF:
// a number in the bare free format ("36", "7.5", ".5"), a text between double quotes. The bytes
// after the line end are filler (blanks) that readers ignore.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "emeplan/settings.hpp"
#include "platform/files.hpp"

namespace emeplan {

constexpr size_t kRecordBytes = 25;
constexpr size_t kRecordCount = 12;
constexpr size_t kMoonDatBytes = kRecordBytes * kRecordCount;
constexpr const char* kMoonDatName = "MOON.DAT";

using MoonDatImage = std::array<uint8_t, kMoonDatBytes>;

// The 300 bytes of the settings. Texts are cut to 21 characters so no record runs over.
MoonDatImage EncodeSettings(const PlannerSettings& settings);

// Reads every field it can from 300 bytes into `settings`; a record that holds no readable value
// (not a number, a number out of single-precision range, a text with control characters) leaves
// its field unchanged. Then mends the values as MendLoadedSettings does.
void DecodeSettings(std::span<const uint8_t, kMoonDatBytes> image, PlannerSettings& settings);

// What LoadSettings found.
struct MoonDatLoad {
  enum class Outcome {
    kRead,          // 300 bytes, read
    kCreated,       // missing, created empty; the built-in settings stand
    kWrongSize,     // not 300 bytes: left unread (F2 replaces it)
    kNotCreatable,  // missing and cannot be created here: settings last for the session only
    kUnreadable,    // there but cannot be opened: the built-in settings stand
  };
  Outcome outcome = Outcome::kRead;
  int64_t size_bytes = 0;  // for kWrongSize
  int io_error = 0;        // for kUnreadable and kNotCreatable
};

// Opens MOON.DAT, creating it empty when missing; only a file of exactly 300 bytes is read.
MoonDatLoad LoadSettings(const platform::FileSystem& files, PlannerSettings& settings);

struct MoonDatSave {
  enum class Outcome {
    kSaved,
    kReadOnly,      // the file is read-only: nothing written
    kNotCreatable,  // missing, and the directory is read-only
    kFailed,        // an I/O error (io_error) while writing
  };
  Outcome outcome = Outcome::kSaved;
  int io_error = 0;
};

// Writes the twelve records: in place into a file of 300 bytes (or a new one), or as a new 300-byte
// file over one of any other size. Never throws: a file that cannot be written is reported.
MoonDatSave SaveSettings(const platform::FileSystem& files, const PlannerSettings& settings);

// The set-up screen's note about the file, empty when there is nothing to say.
std::string MoonDatNote(const MoonDatLoad& load);
std::string MoonDatNote(const MoonDatSave& save);

}  // namespace emeplan
