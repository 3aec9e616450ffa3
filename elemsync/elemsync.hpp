// elemsync, the element-set updater: brings the chosen *.TLE files of a data directory up to
// date from a master file of newer sets, keeps each previous file as .BAK, and appends the
// master's sets of the satellites listed in ELEMSYNC.CAT to per-satellite archive files.
#pragma once

#include "platform/platform.hpp"

namespace elemsync {

// One run; returns the exit code (0, or the I/O error code of a failed file operation).
int Run(platform::Platform& platform);

}  // namespace elemsync
