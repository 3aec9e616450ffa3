/*
 * Keeps time as the sum of the delays asked for, not by the wall clock: Delay alone advances
 * elapsed_ms_, and both the tone lengths in the log and the gap before the bell may ring again are
 * measured on it.
 */
#include "platform/sound.hpp"

#include <chrono>
#include <thread>

namespace platform {

namespace {
// Tones closer together than this ring the terminal's bell only once.
constexpr uint64_t kToneGroupGapMs = 250;
}  // namespace

void Sound::FinishTone() {
  if (!tone_on_) return;
  log_.push_back("tone " + std::to_string(tone_hz_) + " " +
                 std::to_string(elapsed_ms_ - tone_start_ms_));
  tone_on_ = false;
}

void Sound::Tone(unsigned hz) {
  FinishTone();
  tone_on_ = true;
  tone_hz_ = hz;
  tone_start_ms_ = elapsed_ms_;
  if (mode_ == Mode::kReal && (!rung_ || elapsed_ms_ - last_ring_ms_ > kToneGroupGapMs)) {
    if (ring_) ring_();
    rung_ = true;
  }
  // Moves on with every tone, so tones at 0, 200 and 400 ms ring once.
  last_ring_ms_ = elapsed_ms_;
}

void Sound::NoSound() {
  FinishTone();
  last_ring_ms_ = elapsed_ms_;
}

void Sound::Delay(unsigned ms) {
  if (mode_ == Mode::kReal) {
    if (before_delay_) before_delay_();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
  elapsed_ms_ += ms;
}

void Sound::Bell() {
  log_.push_back("bell");
  if (mode_ == Mode::kReal && ring_) ring_();
}

}  // namespace platform
