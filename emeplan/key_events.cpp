/*
 * Reads keys from the platform keyboard and splits them into two streams. Read and Poll hand
 * ordinary keys to the caller, while Trap puts function keys whose event is on into pending_.
 * Their handlers run only when Dispatch is called, so a loop that reads keys without dispatching
 * merely collects them.
 */
#include "emeplan/key_events.hpp"

#include <algorithm>

#include "platform/keys.hpp"

namespace emeplan {
namespace {
bool Valid(int fkey) { return fkey >= 1 && fkey <= KeyEvents::kCount; }
}  // namespace

void KeyEvents::Bind(int fkey, Handler handler) {
  if (Valid(fkey)) handlers_[static_cast<size_t>(fkey)] = std::move(handler);
}

void KeyEvents::SetOn(int fkey, bool on) {
  if (!Valid(fkey)) return;
  on_[static_cast<size_t>(fkey)] = on;
  if (!on) std::erase(pending_, fkey);
}

void KeyEvents::SetOn(std::initializer_list<int> fkeys, bool on) {
  for (int fkey : fkeys) SetOn(fkey, on);
}

bool KeyEvents::IsOn(int fkey) const { return Valid(fkey) && on_[static_cast<size_t>(fkey)]; }

Key KeyEvents::ReadKey() {
  Key key;
  key.bytes.push_back(static_cast<char>(keyboard_.ReadKey()));
  if (key.First() == platform::key::kExtended)
    key.bytes.push_back(static_cast<char>(keyboard_.ReadKey()));
  return key;
}

bool KeyEvents::Trap(const Key& key) {
  if (!key.Extended()) return false;
  const uint8_t scan = key.Last();
  if (scan < platform::key::kF1 || scan > platform::key::kF10) return false;
  // The scan codes of F1 to F10 are consecutive, so kF1 + 4 gives 5.
  const int fkey = scan - platform::key::kF1 + 1;
  // With its event off the key reaches the caller as an ordinary extended key.
  if (!on_[static_cast<size_t>(fkey)]) return false;
  // One remembered press per key, as the event trap kept.
  if (std::find(pending_.begin(), pending_.end(), fkey) == pending_.end()) pending_.push_back(fkey);
  return true;
}

std::optional<Key> KeyEvents::Poll() {
  if (!keyboard_.KeyPressed()) return std::nullopt;
  return Read();
}

std::optional<Key> KeyEvents::Read() {
  Key key = ReadKey();
  if (Trap(key)) return std::nullopt;
  return key;
}

void KeyEvents::Dispatch() {
  for (;;) {
    // Searched afresh from the front after each handler, since a handler may change pending_ by
    // reading keys or switching events off.
    auto next = std::find_if(pending_.begin(), pending_.end(),
                             [this](int fkey) { return !running_[static_cast<size_t>(fkey)]; });
    if (next == pending_.end()) return;
    const size_t fkey = static_cast<size_t>(*next);
    pending_.erase(next);
    if (!on_[fkey] || !handlers_[fkey]) continue;
    // The destructor clears the flag even when the handler throws; otherwise that key would stay
    // blocked.
    struct Running {
      bool& flag;
      explicit Running(bool& f) : flag(f) { flag = true; }
      ~Running() { flag = false; }
    } running(running_[fkey]);
    const Handler handler = handlers_[fkey];  // a handler may bind others while it runs
    handler();
  }
}

}  // namespace emeplan
