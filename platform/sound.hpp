// PC speaker tone and silence, a millisecond delay and the bell. The terminal has no speaker: a
// group of tones rings the terminal bell once. Headless runs never wait (a virtual clock) and
// record every tone and bell.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class Sound {
 public:
  enum class Mode { kReal, kHeadless };
  explicit Sound(Mode mode) : mode_(mode) {}

  void Tone(unsigned hz);  // starts a tone; it sounds until NoSound
  void NoSound();
  void Delay(unsigned ms);
  void Bell();

  // What was heard, one line each: "tone HZ MS" (recorded when the tone stops) or "bell".
  const std::vector<std::string>& log() const { return log_; }
  // Milliseconds of delay so far (virtual when headless).
  uint64_t elapsed_ms() const { return elapsed_ms_; }

  // Called before a real delay (so the screen is shown first) and to ring the terminal's bell.
  void SetHooks(std::function<void()> before_delay, std::function<void()> ring) {
    before_delay_ = std::move(before_delay);
    ring_ = std::move(ring);
  }

 private:
  void FinishTone();
  Mode mode_;
  std::vector<std::string> log_;
  uint64_t elapsed_ms_ = 0;
  bool tone_on_ = false;
  unsigned tone_hz_ = 0;
  uint64_t tone_start_ms_ = 0;
  uint64_t last_ring_ms_ = 0;
  bool rung_ = false;
  std::function<void()> before_delay_;
  std::function<void()> ring_;
};

}  // namespace platform
