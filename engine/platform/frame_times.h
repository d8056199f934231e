// A log of presented frames for measuring the frame rate outside the game (tools/frame-report):
// one line per swap with the frame number, the seconds since the process started, the interval
// since the previous swap in milliseconds and the 3D resolution scale the frame was drawn at (so a
// dynamic scale's moves show beside the intervals they caused). The first line's interval runs from the process start,
// so it is the cold start.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace eng {

// Seconds since this process was started by the system (its start time, not main()'s), so the time to
// the first frame includes loading the program and its libraries.
double secondsSinceLaunch();

class FrameTimeLog {
 public:
  // Creates (truncates) the file; false, with error set, when it cannot be written.
  bool open(const std::string& path, std::string& error);
  bool isOpen() const { return out_.is_open(); }
  // Records a frame presented now, drawn at the given 3D resolution scale.
  void presented(int64_t frame, float scale = 1);

 private:
  std::ofstream out_;
  double last_ = 0;  // seconds since launch of the previous line
};

}  // namespace eng
