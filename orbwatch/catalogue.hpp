// The tracker's element catalogue: up to 250 two-line element sets loaded from one file, each
// with its name, and the user's selection flags; the preparation of an entry for the orbit
// models.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "models/satellite.hpp"
#include "shared/element_file.hpp"
#include "shared/numerics.hpp"

namespace platform {
class FileSystem;
}

namespace orbwatch {

constexpr int kMaxSets = 250;
constexpr size_t kNameKept = 22;  // characters of a name kept
constexpr size_t kLineKept = 69;  // characters of line 1 and line 2 kept

// Entries 1..SetCount are used (index 0 is unused).
struct Catalogue {
  std::array<std::string, kMaxSets + 1> SatName, Line1, Line2;
  std::array<bool, kMaxSets + 1> Selected{};
  int16_t SetCount = 0;
  // What the last load left out: the file's lines that hold no whole set (damaged sets, stray
  // lines), and the number of whole sets after the first 250.
  std::vector<shared::FileProblem> problems;
  int beyond_limit = 0;
};

// Loads the sets of the file `prefix` + `file_name` (prefix: input drive and directory of the
// configuration) into entries 1.. of the catalogue and returns SetCount, which is also stored.
// Sets are found by their lines (shared/element_file.hpp): files of 3-line or 2-line sets,
// "0 NAME" name lines, blank lines anywhere. A set without a name line is named by its satellite
// number. Only whole sets are loaded, the first 250 of them; what is left out is noted in
// `problems` and `beyond_limit`. Names are cut to 22 characters, lines to 69. Entries above the
// count are emptied; the selection flags are left alone. A file that cannot be read throws
// platform::IoError.
int16_t LoadCatalogue(const platform::FileSystem& fs, std::string_view prefix,
                      std::string_view file_name, Catalogue& catalogue);

// Prepares catalogue entry i (1..SetCount; outside 0..250 throws std::out_of_range) for the orbit
// models: models::PrepareSatellite of its two lines.
models::ModelFault PrepareSatellite(const Catalogue& catalogue, int i, models::Satellite& sat,
                                    const shared::MessageHook& hook);

// "12 sets beyond the first 250 left out" ("1 set ..."), for a count above 0.
std::string BeyondLimitText(int count);

}  // namespace orbwatch
