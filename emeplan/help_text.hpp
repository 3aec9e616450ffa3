// The text of `emeplan --help`.
#pragma once

#include <string>

namespace emeplan {

std::string HelpText();

}  // namespace emeplan
