// Writing a file so that it is never seen half-written: the text goes to a temporary file in the
// same directory, which is synced and renamed over the target only when complete.
#pragma once

#include <string>
#include <string_view>

namespace omm2tle {

// Returns an empty string when done, else the reason ("Permission denied"); on failure the
// target is left as it was and the temporary file removed. An existing target keeps its
// permissions; a new one gets those of a newly created file.
std::string ReplaceFile(const std::string& path, std::string_view text);

}  // namespace omm2tle
