// The tracker's element catalogue: up to 250 two-line element sets loaded from one file, each
// with its name line, and the user's selection flags; the preparation of an entry for the orbit
// models.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "models/satellite.hpp"
#include "shared/numerics.hpp"

namespace platform {
class FileSystem;
}

namespace orbwatch {

// Kind of element file: 3 = a name line before each set's two lines, 2 = the two lines only.
constexpr int8_t DataType = 3;
static_assert(DataType == 2 || DataType == 3, "Invalid data type!");

constexpr int kMaxSets = 250;
constexpr size_t kNameKept = 22;  // characters of a name line kept
constexpr size_t kLineKept = 69;  // characters of line 1 and line 2 kept

// Entries 1..SetCount are used (index 0 is unused).
struct Catalogue {
  std::array<std::string, kMaxSets + 1> SatName, Line1, Line2;
  std::array<bool, kMaxSets + 1> Selected{};
  int16_t SetCount = 0;
};

// Loads the sets of the file `prefix` + `file_name` (prefix: input drive and directory of the
// configuration) into entries 1.. of the catalogue and returns SetCount, which is also stored.
// At most 250 sets are read. The count includes a last set the file ends inside of (its missing
// lines empty), so an empty file gives one set of empty lines. Names are cut to 22 characters,
// lines to 69; the rest of a line is skipped. Entries above the count are emptied; the
// selection flags are left alone. A file that cannot be read throws platform::IoError.
int16_t LoadCatalogue(const platform::FileSystem& fs, std::string_view prefix,
                      std::string_view file_name, Catalogue& catalogue);

// Prepares catalogue entry i (1..SetCount; outside 0..250 throws std::out_of_range) for the orbit
// models: models::PrepareSatellite of its two lines.
models::ModelFault PrepareSatellite(const Catalogue& catalogue, int i, models::Satellite& sat,
                                    const shared::MessageHook& hook);

}  // namespace orbwatch
