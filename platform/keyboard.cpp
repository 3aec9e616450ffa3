#include "platform/keyboard.hpp"

#include <algorithm>

#include "platform/program_exit.hpp"

namespace platform {

void Keyboard::AddSource(KeySource* source) { sources_.push_back(source); }

void Keyboard::RemoveSource(KeySource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

bool Keyboard::KeyPressed() {
  if (!queue_.empty()) return true;
  for (KeySource* s : sources_) s->Poll(queue_);
  return !queue_.empty();
}

void Keyboard::WaitForKey() {
  if (KeyPressed()) return;
  if (wait_hook_) wait_hook_();
  if (sources_.empty()) throw ProgramExit(kExitStartupFailure, "no keyboard to read from", false);
  // With one source it may block as long as it likes; with several (terminal and graphics
  // window) each is asked in turn for a short while.
  const int slice_ms = sources_.size() == 1 ? -1 : 15;
  while (queue_.empty()) {
    bool any_alive = false;
    for (size_t i = 0; i < sources_.size() && queue_.empty(); ++i) {
      if (sources_[i]->Wait(queue_, slice_ms)) any_alive = true;
    }
    if (!any_alive && queue_.empty()) {
      throw ProgramExit(kExitStartupFailure, "the keyboard input has ended", false);
    }
  }
}

uint8_t Keyboard::ReadKey() {
  WaitForKey();
  const uint8_t code = queue_.front();
  queue_.pop_front();
  return code;
}

void Keyboard::Flush() {
  queue_.clear();
  for (KeySource* s : sources_) s->Poll(queue_);
  queue_.clear();
}

}  // namespace platform
