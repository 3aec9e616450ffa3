/*
 * Turns an element file into the numbered entries of a Catalogue and hands single entries to the
 * orbit models. Loading reads the whole file, splits it into sets, empties every entry and then
 * fills them from 1 with the whole sets. Preparing an entry later works from the two stored lines.
 */
#include "orbwatch/catalogue.hpp"

#include <string>
#include <vector>

#include "platform/files.hpp"

namespace orbwatch {

int16_t LoadCatalogue(const platform::FileSystem& fs, std::string_view prefix,
                      std::string_view file_name, Catalogue& catalogue) {
  std::string path(prefix);
  path += file_name;
  // Reading finishes before the catalogue is touched, so an exception here leaves the previous
  // load intact.
  platform::TextReader file(fs, path);
  std::vector<std::string> lines;
  while (!file.Eof()) lines.push_back(file.ReadLine(shared::kElementFileLineKeep));
  file.Close();
  const shared::ElementFile sets = shared::ReadElementFile(lines);

  for (int i = 1; i <= kMaxSets; ++i) {
    catalogue.SatName[i].clear();
    catalogue.Line1[i].clear();
    catalogue.Line2[i].clear();
  }
  catalogue.problems = sets.problems;
  catalogue.beyond_limit = 0;
  int16_t count = 0;
  for (const shared::FileSet& set : sets.sets) {
    if (!set.complete()) continue;
    // The loop goes on past the limit to count what is left out: 253 whole sets give a
    // beyond_limit of 3.
    if (count == kMaxSets) {
      ++catalogue.beyond_limit;
      continue;
    }
    ++count;
    catalogue.SatName[count] = set.Name().substr(0, kNameKept);
    catalogue.Line1[count] = set.line1.substr(0, kLineKept);
    catalogue.Line2[count] = set.line2.substr(0, kLineKept);
  }
  catalogue.SetCount = count;
  return count;
}

models::ModelFault PrepareSatellite(const Catalogue& catalogue, int i, models::Satellite& sat,
                                    const shared::MessageHook& hook) {
  return models::PrepareSatellite(catalogue.Line1.at(i), catalogue.Line2.at(i), sat, hook);
}

std::string BeyondLimitText(int count) {
  return std::to_string(count) + (count == 1 ? " set" : " sets") + " beyond the first " +
         std::to_string(kMaxSets) + " left out";
}

}  // namespace orbwatch
