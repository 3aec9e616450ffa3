// The text of `apttess3 --help`.
#pragma once

#include <string>

namespace apttess3 {

std::string HelpText();

}  // namespace apttess3
