#include "orbwatch/catalogue.hpp"

#include <string>

#include "platform/files.hpp"

namespace orbwatch {

namespace {

std::string ReadKept(platform::TextReader& file, size_t keep) {
  if (file.Eof()) return {};
  return file.ReadLine(keep);
}

}  // namespace

int16_t LoadCatalogue(const platform::FileSystem& fs, std::string_view prefix,
                      std::string_view file_name, Catalogue& catalogue) {
  std::string path(prefix);
  path += file_name;
  platform::TextReader file(fs, path);
  for (int i = 1; i <= kMaxSets; ++i) {
    catalogue.SatName[i].clear();
    catalogue.Line1[i].clear();
    catalogue.Line2[i].clear();
  }
  int16_t count = 0;
  do {
    ++count;
    if (!file.Eof()) {
      if (DataType == 3) catalogue.SatName[count] = ReadKept(file, kNameKept);
      catalogue.Line1[count] = ReadKept(file, kLineKept);
      catalogue.Line2[count] = ReadKept(file, kLineKept);
    }
  } while (!file.Eof() && count < kMaxSets);
  file.Close();
  catalogue.SetCount = count;
  return count;
}

models::ModelFault PrepareSatellite(const Catalogue& catalogue, int i, models::Satellite& sat,
                                    const shared::MessageHook& hook) {
  return models::PrepareSatellite(catalogue.Line1.at(i), catalogue.Line2.at(i), sat, hook);
}

}  // namespace orbwatch
