// Scripted keys for unattended runs (ORBKIT_KEYS). See the README for the syntax and timing rules.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.hpp"

namespace platform {

struct ScriptedKey {
  std::vector<uint8_t> bytes;  // one key: a character, or 0 and a scan code
  int after = -1;              // >= 0: pressed while the program is busy, at busy test after + 1
};

class KeyScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses the key file syntax; throws KeyScriptError naming the bad token and its line.
std::vector<ScriptedKey> ParseKeyScript(std::string_view text);

class ScriptKeySource : public KeySource {
 public:
  explicit ScriptKeySource(std::vector<ScriptedKey> keys) : keys_(keys.begin(), keys.end()) {}
  void Poll(std::deque<uint8_t>& out) override;
  // Presses the next key; throws ProgramExit(kExitKeyScriptExhausted) when none is left.
  bool Wait(std::deque<uint8_t>& out, int timeout_ms) override;
  bool exhausted() const { return keys_.empty(); }

 private:
  void Press(std::deque<uint8_t>& out);
  std::deque<ScriptedKey> keys_;
  int busy_tests_ = 0;  // busy tests made since the head key became due
};

}  // namespace platform
