// The text of `orbwatch --help`.
#pragma once

#include <string>

namespace orbwatch {

std::string HelpText();

}  // namespace orbwatch
