/*
 * Saves frames at key waits: one goes straight into a numbered PNG in the log directory, while the
 * latest is kept in memory until WriteLast writes it.
 */
#include "platform/frame_recorder.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "platform/io_error.hpp"
#include "platform/png_writer.hpp"

namespace platform {

void FrameRecorder::KeyWait(const Frame& frame) {
  if (!log_dir_.empty()) {
    if (::mkdir(log_dir_.c_str(), 0777) != 0 && errno != EEXIST) {
      throw IoError(IoCodeFromErrno(errno), log_dir_);
    }
    char name[16];
    std::snprintf(name, sizeof name, "%04d.png", ++log_count_);
    WritePng(log_dir_ + "/" + name, frame);
  }
  if (!frame_path_.empty()) {
    last_ = frame;
    unwritten_ = true;
  }
}

void FrameRecorder::WriteLast() {
  if (!unwritten_) return;
  // Cleared first, so a write that throws is not tried again.
  unwritten_ = false;
  WritePng(frame_path_, last_);
}

}  // namespace platform
