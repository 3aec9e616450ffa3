// The keyboard of the planner: keys as the classic run-time gave them (a character, or 0 and a
// scan code) and F1-F10 as events. A function key whose event is on is trapped when it is read:
// it is never handed to the program as a key but remembered, and its handler runs at the next
// Dispatch, the point between two steps of whatever is running. A key whose handler is running
// waits until that handler has finished. A handler may throw to abandon what it interrupted.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/keyboard.hpp"

namespace emeplan {

struct Key {
  std::string bytes;  // one CP437 character, or 0 and a scan code

  bool Extended() const { return bytes.size() == 2; }
  uint8_t First() const { return static_cast<uint8_t>(bytes.front()); }
  uint8_t Last() const { return static_cast<uint8_t>(bytes.back()); }
  bool IsChar(uint8_t code) const { return !Extended() && First() == code; }
  bool IsScan(uint8_t scan) const { return Extended() && Last() == scan; }
};

class KeyEvents {
 public:
  using Handler = std::function<void()>;
  static constexpr int kCount = 10;  // F1-F10

  explicit KeyEvents(platform::Keyboard& keyboard) : keyboard_(keyboard) {}

  void Bind(int fkey, Handler handler);
  // Turning an event off forgets a press not yet acted on, as KEY OFF did.
  void SetOn(int fkey, bool on);
  void SetOn(std::initializer_list<int> fkeys, bool on);
  bool IsOn(int fkey) const;

  // A test for a waiting key made while busy: the key, unless none waits or it was trapped.
  std::optional<Key> Poll();
  // Blocks for the next key; nullopt when it was trapped.
  std::optional<Key> Read();
  // Runs the handlers of the trapped keys, oldest first.
  void Dispatch();
  bool HasPending() const { return !pending_.empty(); }

 private:
  Key ReadKey();
  bool Trap(const Key& key);

  platform::Keyboard& keyboard_;
  std::array<Handler, kCount + 1> handlers_;  // [1] .. [10]
  std::array<bool, kCount + 1> on_{};
  std::array<bool, kCount + 1> running_{};
  std::deque<int> pending_;
};

}  // namespace emeplan
