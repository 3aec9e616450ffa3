// The texts of `wdbconvert --help` and `wdbdump --help`.
#pragma once

#include <string>

namespace mapdata {

std::string ConvertHelpText();
std::string DumpHelpText();

}  // namespace mapdata
