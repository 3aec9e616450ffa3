// The text of `rawtogif --help`.
#pragma once

#include <string>

namespace rawtogif {

std::string HelpText();

}  // namespace rawtogif
