// DOS key codes: a key is a CP437 character, or 0 followed by a scan code.
#pragma once

#include <cstdint>

namespace platform::key {

constexpr uint8_t kExtended = 0;  // first byte of an extended key
constexpr uint8_t kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27, kSpace = 32;

// Scan codes, the byte after kExtended.
constexpr uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
                  kF9 = 67, kF10 = 68, kF11 = 133, kF12 = 134;
constexpr uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
                  kPgDn = 81, kIns = 82, kDel = 83, kCtrlLeft = 115, kCtrlRight = 116;

// Scan code of function key n (1-12).
constexpr uint8_t FunctionKey(int n) {
  return n <= 10 ? static_cast<uint8_t>(kF1 + n - 1) : static_cast<uint8_t>(kF11 + n - 11);
}

}  // namespace platform::key
