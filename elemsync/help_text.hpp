// The text of `elemsync --help`.
#pragma once

#include <string>

namespace elemsync {

std::string HelpText();

}  // namespace elemsync
