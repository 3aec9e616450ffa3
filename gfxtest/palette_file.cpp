/*
 * Fills the palette entry by entry from a text reader; the cast wraps each number, so 300 becomes
 * 44.
 */
#include "gfxtest/palette_file.hpp"

namespace gfxtest {

platform::Palette ReadPaletteFile(const platform::FileSystem& files, std::string_view name) {
  platform::TextReader in(files, name);
  platform::Palette palette{};
  for (auto& entry : palette) {
    for (uint8_t& component : entry) component = static_cast<uint8_t>(in.ReadInteger());
  }
  in.Close();
  return palette;
}

}  // namespace gfxtest
