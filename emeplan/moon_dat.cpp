#include "emeplan/moon_dat.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "emeplan/basic_format.hpp"

namespace emeplan {
namespace {

// The twelve fields in record order: a number (float) or a text.
using FieldRef = std::variant<float*, std::string*>;

std::array<FieldRef, kRecordCount> Fields(PlannerSettings& s) {
  return {{&s.home_latitude_deg, &s.home_west_longitude_deg, &s.el_beamwidth_deg,
           &s.az_beamwidth_deg, &s.days_to_print, &s.step_min, &s.city_name, &s.rise_latitude_deg,
           &s.rise_west_longitude_deg, &s.rise_name, &s.frequency_mhz, &s.noise_figure_db}};
}

std::optional<float> ReadNumber(std::string_view record) {
  const std::string_view field = record.substr(0, record.find_first_of(",\r\n"));
  if (field.find_first_not_of(' ') == std::string_view::npos) return std::nullopt;  // no value
  return ParseInputNumber(field);
}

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
    text = record.substr(begin, record.find_first_of(",\r\n", begin) - begin);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  }
  for (unsigned char c : text)
    if (c < 32) return std::nullopt;  // binary garbage: CR, LF, BS or BEL would act on the screen
  return std::string(text);
}

}  // namespace

MoonDatImage EncodeSettings(const PlannerSettings& settings) {
  MoonDatImage image;
  image.fill(' ');
  PlannerSettings copy = settings;
  auto fields = Fields(copy);
  for (size_t k = 0; k < kRecordCount; ++k) {
    std::string text;
    if (auto* number = std::get_if<0>(&fields[k])) {
      text = BareNumber(**number);
    } else {
      std::string value = *std::get<1>(fields[k]);
      std::erase(value, '"');  // cannot be stored between quotes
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

void LoadSettings(const platform::FileSystem& files, PlannerSettings& settings) {
  platform::RecordFile file;
  using Mode = platform::RecordFile::Mode;
  if (file.TryOpen(files, kMoonDatName, kRecordBytes, Mode::kOpenOrCreate) != 0 &&
      file.TryOpen(files, kMoonDatName, kRecordBytes, Mode::kReadOnly) != 0)
    return;  // e.g. a read-only directory without the file: the built-in settings stand
  if (file.SizeBytes() == static_cast<int64_t>(kMoonDatBytes)) {
    MoonDatImage image;
    file.Seek(0);
    file.Read(image.data(), kRecordCount);
    DecodeSettings(image, settings);
  }
  file.Close();
}

void SaveSettings(const platform::FileSystem& files, const PlannerSettings& settings) {
  const MoonDatImage image = EncodeSettings(settings);
  platform::RecordFile file(files, kMoonDatName, kRecordBytes,
                            platform::RecordFile::Mode::kOpenOrCreate);
  file.Seek(0);
  file.Write(image.data(), kRecordCount);
  file.Close();
}

}  // namespace emeplan
