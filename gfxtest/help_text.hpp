// The text of `gfxtest --help`.
#pragma once

#include <string>

namespace gfxtest {

std::string HelpText();

}  // namespace gfxtest
