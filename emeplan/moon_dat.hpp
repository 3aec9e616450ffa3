// MOON.DAT: the settings as twelve records of 25 bytes, 300 bytes in all, in the current
// directory. Record k (0-based here) holds field k of PlannerSettings as text followed by CR LF:
// a number in the bare free format ("36", "7.5", ".5"), a text between double quotes. The bytes
// after the line end are filler (blanks) that readers ignore.
#pragma once

#include <array>
#include <cstdint>
#include <span>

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

// Opens MOON.DAT, creating it empty when missing; only a file of exactly 300 bytes is read.
// A file that can be neither opened nor created leaves the settings as they are.
void LoadSettings(const platform::FileSystem& files, PlannerSettings& settings);

// Writes the twelve records in place (a longer file keeps its length); I/O errors throw IoError.
void SaveSettings(const platform::FileSystem& files, const PlannerSettings& settings);

}  // namespace emeplan
