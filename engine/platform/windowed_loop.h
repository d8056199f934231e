// The windowed main loop: the same frames as the headless loop, with the measured frame time.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/fwd.h"

namespace eng {

class Window;
class FrameTimeLog;

struct WindowedRun {
  std::string screenshot;                  // PNG written of one frame; empty: none
  std::optional<int64_t> screenshotFrame;  // frame number; unset: the last frame of the run
  FrameTimeLog* frameTimes = nullptr;      // told of every presented frame; null: none
  // Real time advances by the measured frame times only, never between frames, so a recording of
  // the frame times replays the real-time clock exactly.
  bool frameClock = false;
};

// Windowed frames one at a time (the loop below, benchmarks): attaches the render system to the
// window's context on construction and detaches it on destruction.
class WindowedFrames {
 public:
  WindowedFrames(Runtime& runtime, Window& window);
  ~WindowedFrames();
  WindowedFrames(const WindowedFrames&) = delete;
  WindowedFrames& operator=(const WindowedFrames&) = delete;

  // Whether frames are drawn (the shaders built).
  bool drawing() const { return drawing_; }
  // Reads input, runs one frame with the measured time, applies display and cursor settings, calls
  // beforeSwap (screenshots read the back buffer there) and swaps. False once the window was closed.
  bool step(const std::function<void()>& beforeSwap = {});

 private:
  Runtime& runtime_;
  Window& window_;
  bool drawing_ = false;
  double last_ = 0, due_ = 0;  // seconds on the wall clock
  double waited_ = 0;          // seconds the last frame slept for the target rate
};

// Runs frames until the window closes, the runtime quits or stop() returns true (tested before
// each frame), drawing through the render system and swapping after each. Frame pacing follows
// the Display settings. Returns false when the screenshot could not be written.
bool runWindowed(Runtime& runtime, Window& window, const std::function<bool()>& stop, const WindowedRun& run = {});

}  // namespace eng
