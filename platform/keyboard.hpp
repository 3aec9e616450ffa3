// The keyboard as DOS programs saw it: a test for a waiting key, and key reading in which an
// extended key arrives as 0 followed by its scan code (platform/keys.hpp).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Where keys come from: the terminal, a graphics window, or a key script.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // A test made while the program is busy: appends the bytes of any key pressed by now.
  virtual void Poll(std::deque<uint8_t>& out) = 0;
  // The program blocks for a key: waits up to `timeout_ms` (-1: as long as it takes) and appends
  // the bytes of a key when one comes. Returns false when the source can never give a key again.
  virtual bool Wait(std::deque<uint8_t>& out, int timeout_ms) = 0;
};

class Keyboard {
 public:
  // Called each time the program is about to block for a key (show the screen, log it, ...).
  using WaitHook = std::function<void()>;

  void AddSource(KeySource* source);
  void RemoveSource(KeySource* source);
  void SetWaitHook(WaitHook hook) { wait_hook_ = std::move(hook); }

  // True when a key (or the scan code half of one) is waiting. Counts as a busy test.
  bool KeyPressed();
  // Blocks until a key is waiting, without taking it.
  void WaitForKey();
  // Takes one byte of the next key, blocking for it when none is waiting.
  uint8_t ReadKey();
  // Drops every key that is waiting.
  void Flush();

  // Puts bytes in front of the queue (a program handing a key back for someone else to read).
  void Unread(uint8_t code) { queue_.push_front(code); }

 private:
  std::vector<KeySource*> sources_;
  std::deque<uint8_t> queue_;
  WaitHook wait_hook_;
};

}  // namespace platform
