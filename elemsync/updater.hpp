// The state of one run of the updater, passed by reference to each of its steps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "elemsync/config.hpp"
#include "elemsync/master.hpp"
#include "platform/platform.hpp"
#include "shared/calendar.hpp"
#include "shared/screen.hpp"

namespace elemsync {

struct Updater {
  explicit Updater(platform::Platform& p) : platform(p), screen(p) {}

  platform::Platform& platform;
  shared::Screen screen;
  Config config;
  MasterFile master;
  shared::JulianDate today_jd = 0;  // the system date at 0h UT
  int16_t age_days = 0;             // of the set last shown in its age colour

  platform::Console& console() { return platform.console; }
  const platform::FileSystem& files() const { return platform.files; }

  // The configured pause after a message or a set.
  void Pause() {
    if (config.pause_ms > 0) platform.sound.Delay(static_cast<unsigned>(config.pause_ms));
  }
  // The colour that shows the age of the set of this line 1; remembers the age in `age_days`.
  uint8_t AgeColour(std::string_view line1);
};

// Text from a file as the screen may show it: the codes the console acts on (bell, backspace,
// line feed, carriage return) become '?', so a damaged line cannot move the cursor or ring.
std::string Shown(std::string_view text);

}  // namespace elemsync
