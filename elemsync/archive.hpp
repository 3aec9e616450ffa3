// Per-satellite archive files: the master's set of each satellite listed in ELEMSYNC.CAT is
// appended to SAT<number>.D<yy> in the data directory (yy: the two digits of the set's epoch
// year), unless it is already the archive's last set. Archives hold sets of two lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "elemsync/updater.hpp"

namespace elemsync {

constexpr std::string_view kCatalogueFileName = "ELEMSYNC.CAT";
constexpr size_t kCatalogueEntryKeep = 5;

// "SAT" + the entry + ".D" + columns 19-20 of line 1, e.g. SAT25544.D92. Nothing when the name
// would not be a plain file name of the data directory (an entry or a year holding anything but
// letters, digits and blanks), so that outside text can never point elsewhere.
std::optional<std::string> ArchiveName(std::string_view entry, std::string_view line1);

// The new contents of an archive that holds `old_bytes`: those bytes (without the Ctrl-Z marks
// at their end, and with a line end after their last line) followed by the two lines.
std::string AppendedArchive(std::string_view old_bytes, std::string_view line1,
                            std::string_view line2);

enum class ArchiveResult {
  kAlreadyCurrent,  // the archive's last set is this set
  kAppended,        // the set was added (the archive created when missing)
  kRefused,         // a set that fails the checksum and layout test, or no usable file name
};

// The set may go into an archive: it passes the checksum and layout test and its archive name is
// a plain file name.
bool Archivable(std::string_view entry, const MasterSet& set);

// Brings the archive of one catalogue entry up to date with its master set.
ArchiveResult ArchiveSet(Updater& u, std::string_view entry, const MasterSet& set);

// The whole archive step; nothing happens when ELEMSYNC.CAT cannot be opened.
void UpdateArchives(Updater& u);

}  // namespace elemsync
