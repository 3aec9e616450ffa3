// The pass summary's files ("PAS" all passes, "VPS" visible passes): one file per output name
// holding its satellites' passes over every site in turn, one line a pass (pass_records.hpp).
// With visible passes the visible time counts the chosen twilight limit and only passes with at
// least a second of it are written; with all passes it counts the civil limit. The files are
// written by the output loop (output_loop.hpp), side by side on the platform's threads.
#pragma once

#include "orbwatch/output_loop.hpp"

namespace orbwatch {

// The block of catalogue entry `index`: its passes over every site in turn (one block for all
// the sites, which share the track's states). A satellite whose model stops is noted and gets
// no passes from then on.
void WritePassBlock(BlockContext& c, int index);

}  // namespace orbwatch
