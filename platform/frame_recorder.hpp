// The frames of the automation interface: the picture the user saw at each key wait in graphics
// mode, logged as numbered PNG files (ORBKIT_FRAME_LOG) and the last one kept for ORBKIT_FRAME.
#pragma once

#include <string>

#include "platform/framebuffer.hpp"

namespace platform {

class FrameRecorder {
 public:
  // `log_count` is the platform's count of logged frames (it numbers the files across devices).
  FrameRecorder(std::string frame_path, std::string log_dir, int& log_count)
      : frame_path_(std::move(frame_path)), log_dir_(std::move(log_dir)), log_count_(log_count) {}

  bool wanted() const { return !frame_path_.empty() || !log_dir_.empty(); }
  // A key wait with `frame` on the screen: logs it and keeps it for ORBKIT_FRAME.
  void KeyWait(const Frame& frame);
  // Writes the kept frame to ORBKIT_FRAME if it has not been written yet.
  void WriteLast();

 private:
  std::string frame_path_, log_dir_;
  int& log_count_;
  Frame last_;
  bool unwritten_ = false;
};

}  // namespace platform
