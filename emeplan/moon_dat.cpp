/*
 * Turns the settings into the 300-byte image of MOON.DAT and back, and loads and saves that file.
 * Fields lists the twelve settings in record order for both directions, so EncodeSettings and
 * DecodeSettings cannot disagree about which record holds which value. LoadSettings and
 * SaveSettings report what happened as an outcome and an error code, and MoonDatNote turns that
 * into a line of text. The settings passed to LoadSettings must already hold usable defaults,
 * because a file that is not read leaves them as they were.
 */
#include "emeplan/moon_dat.hpp"

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "emeplan/basic_format.hpp"

namespace emeplan {
namespace {

// The twelve fields in record order: a number (float) or a text.
using FieldRef = std::variant<float*, std::string*>;

// The pointers lead into `s`, which must outlive the array. The position here is the record number
// in the file, so reordering or inserting an entry makes existing files load into the wrong
// fields.
std::array<FieldRef, kRecordCount> Fields(PlannerSettings& s) {
  return {{&s.home_latitude_deg, &s.home_west_longitude_deg, &s.el_beamwidth_deg,
           &s.az_beamwidth_deg, &s.days_to_print, &s.step_min, &s.city_name, &s.rise_latitude_deg,
           &s.rise_west_longitude_deg, &s.rise_name, &s.frequency_mhz, &s.noise_figure_db}};
}

std::optional<float> ReadNumber(std::string_view record) {
  // A comma or the line end closes the number, so the filler behind it never reaches the parser:
  // 7.5, CR LF and blanks give "7.5".
  const std::string_view field = record.substr(0, record.find_first_of(",\r\n"));
  if (field.find_first_not_of(' ') == std::string_view::npos) return std::nullopt;  // no value
  return ParseInputNumber(field);
}

// A quoted text keeps its commas and blanks; an unquoted one stops at a comma or the line end and
// loses its trailing blanks. An empty pair of quotes is a valid empty text, whereas a blank record
// yields no value.
std::optional<std::string> ReadText(std::string_view record) {
  size_t begin = record.find_first_not_of(' ');
  if (begin == std::string_view::npos) return std::nullopt;
  std::string_view text;
  if (record[begin] == '"') {
    const size_t close = record.find('"', begin + 1);
    if (close == std::string_view::npos) {
      // No closing quote: the text runs to the line end.
      text = record.substr(begin + 1, record.find_first_of("\r\n", begin + 1) - begin - 1);
    } else {
      text = record.substr(begin + 1, close - begin - 1);
    }
  } else {
    // Without a comma or line end the search gives npos; less `begin` that is still longer than
    // the record, and substr stops at its end.
    text = record.substr(begin, record.find_first_of(",\r\n", begin) - begin);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  }
  // Compared as unsigned, so that characters from 128 up pass instead of counting as negative.
  for (unsigned char c : text)
    if (c < 32) return std::nullopt;  // binary garbage: CR, LF, BS or BEL would act on the screen
  return std::string(text);
}

}  // namespace

MoonDatImage EncodeSettings(const PlannerSettings& settings) {
  MoonDatImage image;
  image.fill(' ');
  // Fields hands out writable pointers, so it is given a copy of the const settings.
  PlannerSettings copy = settings;
  auto fields = Fields(copy);
  for (size_t k = 0; k < kRecordCount; ++k) {
    std::string text;
    if (auto* number = std::get_if<0>(&fields[k])) {
      text = BareNumber(**number);
    } else {
      std::string value = *std::get<1>(fields[k]);
      std::erase(value, '"');  // cannot be stored between quotes
      // 21 characters, two quotes and CR LF fill the 25 bytes exactly; one more would spill into
      // the next record.
      if (value.size() > kMaxRecordText) value.resize(kMaxRecordText);
      text = "\"" + value + "\"";
    }
    text += "\r\n";
    std::copy(text.begin(), text.end(),
              image.begin() + static_cast<std::ptrdiff_t>(k * kRecordBytes));
  }
  return image;
}

void DecodeSettings(std::span<const uint8_t, kMoonDatBytes> image, PlannerSettings& settings) {
  auto fields = Fields(settings);
  for (size_t k = 0; k < kRecordCount; ++k) {
    const std::string_view record(reinterpret_cast<const char*>(image.data()) + k * kRecordBytes,
                                  kRecordBytes);
    if (auto* number = std::get_if<0>(&fields[k])) {
      if (auto value = ReadNumber(record)) **number = *value;
    } else if (auto value = ReadText(record)) {
      *std::get<1>(fields[k]) = *value;
    }
  }
  MendLoadedSettings(settings);
}

namespace {

// A directory the planner may not create files in: one this user cannot write, or one without
// any write permission bit (as the file system's read-only attribute counts the bits even for a
// user allowed to write anything).
bool CurrentDirectoryReadOnly() {
  std::error_code error;
  const auto perms = std::filesystem::status(".", error).permissions();
  // A status that cannot be had counts as writable; the attempt to open the file then decides and
  // yields the error code.
  if (error) return false;
  constexpr auto kWriteBits = std::filesystem::perms::owner_write |
                              std::filesystem::perms::group_write |
                              std::filesystem::perms::others_write;
  return (perms & kWriteBits) == std::filesystem::perms::none || ::access(".", W_OK) != 0;
}

}  // namespace

MoonDatLoad LoadSettings(const platform::FileSystem& files, PlannerSettings& settings) {
  using Outcome = MoonDatLoad::Outcome;
  using Mode = platform::RecordFile::Mode;
  MoonDatLoad load;
  platform::RecordFile file;
  if (!files.Size(kMoonDatName)) {
    // Set beforehand, so it stands both when the directory is read-only, where io_error stays 0,
    // and when the attempt to open fails.
    load.outcome = Outcome::kNotCreatable;
    if (CurrentDirectoryReadOnly()) return load;
    load.io_error = file.TryOpen(files, kMoonDatName, kRecordBytes, Mode::kOpenOrCreate);
    if (load.io_error == 0) {
      load.outcome = Outcome::kCreated;
      file.Close();
    }
    return load;
  }
  load.io_error = file.TryOpen(files, kMoonDatName, kRecordBytes, Mode::kReadOnly);
  if (load.io_error != 0) {
    load.outcome = Outcome::kUnreadable;
    return load;
  }
  load.size_bytes = file.SizeBytes();
  // The empty file made at a first start arrives here with size 0 at the next one if nothing was
  // saved, and counts as kWrongSize with the settings untouched.
  if (load.size_bytes == static_cast<int64_t>(kMoonDatBytes)) {
    MoonDatImage image;
    file.Seek(0);
    file.Read(image.data(), kRecordCount);
    DecodeSettings(image, settings);
    load.outcome = Outcome::kRead;
  } else {
    load.outcome = Outcome::kWrongSize;
  }
  file.Close();
  return load;
}

MoonDatSave SaveSettings(const platform::FileSystem& files, const PlannerSettings& settings) {
  using Outcome = MoonDatSave::Outcome;
  using Mode = platform::RecordFile::Mode;
  // Starts out as kSaved; the paths below change it only when something prevents the save.
  MoonDatSave save;
  const std::optional<int64_t> size = files.Size(kMoonDatName);
  if (size && files.IsReadOnly(kMoonDatName)) {
    save.outcome = Outcome::kReadOnly;
    return save;
  }
  if (!size && CurrentDirectoryReadOnly()) {
    save.outcome = Outcome::kNotCreatable;
    return save;
  }
  const MoonDatImage image = EncodeSettings(settings);
  try {
    // A file of the wrong size is never read; it is replaced by one that will be.
    const bool in_place = size && *size == static_cast<int64_t>(kMoonDatBytes);
    platform::RecordFile file(files, kMoonDatName, kRecordBytes,
                              in_place ? Mode::kReadWrite : Mode::kCreate);
    file.Seek(0);
    file.Write(image.data(), kRecordCount);
    file.Close();
  } catch (const platform::IoError& error) {
    save.outcome = Outcome::kFailed;
    save.io_error = error.code();
  }
  return save;
}

std::string MoonDatNote(const MoonDatLoad& load) {
  using Outcome = MoonDatLoad::Outcome;
  switch (load.outcome) {
    case Outcome::kRead:
    case Outcome::kCreated: return {};
    case Outcome::kWrongSize:
      // The empty file that a first start leaves is no fault worth a word.
      if (load.size_bytes == 0) return {};
      return "MOON.DAT HAS " + std::to_string(load.size_bytes) +
             " BYTES, NOT 300: IGNORED. F2 REWRITES IT.";
    case Outcome::kNotCreatable:
      return "MOON.DAT CANNOT BE CREATED HERE: SETTINGS LAST FOR THIS SESSION ONLY";
    case Outcome::kUnreadable:
      return "MOON.DAT CANNOT BE READ (I/O ERROR " + std::to_string(load.io_error) +
             "): BUILT-IN SETTINGS USED";
  }
  return {};
}

std::string MoonDatNote(const MoonDatSave& save) {
  using Outcome = MoonDatSave::Outcome;
  switch (save.outcome) {
    case Outcome::kSaved: return {};
    case Outcome::kReadOnly:
      return "MOON.DAT IS READ-ONLY: NOT SAVED. SETTINGS KEPT FOR THIS SESSION";
    case Outcome::kNotCreatable:
      return "MOON.DAT CANNOT BE CREATED HERE: NOT SAVED. SETTINGS KEPT FOR THIS SESSION";
    case Outcome::kFailed:
      return "MOON.DAT CANNOT BE WRITTEN (I/O ERROR " + std::to_string(save.io_error) +
             "): SETTINGS KEPT FOR THIS SESSION";
  }
  return {};
}

}  // namespace emeplan
