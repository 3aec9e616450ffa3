// Stand-in until the graphics backends exist.
#include "platform/graphics.hpp"
#include "platform/platform.hpp"

namespace platform {

std::unique_ptr<Graphics> MakeGraphics(Platform&) {
  throw ProgramExit(1, "Graphics error: no graphics backend is built in");
}

}  // namespace platform
