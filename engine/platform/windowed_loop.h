// The windowed main loop: the same frames as the headless loop, with the measured frame time.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace eng {

class Runtime;
class Window;

struct WindowedRun {
  std::string screenshot;                 // PNG written of one frame; empty: none
  std::optional<int64_t> screenshotFrame; // frame number; unset: the last frame of the run
};

// Runs frames until the window closes, the runtime quits or stop() returns true (tested before
// each frame), drawing through the render system and swapping after each. Frame pacing follows
// the Display settings. Returns false when the screenshot could not be written.
bool runWindowed(Runtime& runtime, Window& window, const std::function<bool()>& stop, const WindowedRun& run = {});

}  // namespace eng
