// Display settings the game may change at any time: runtime.system<Display>(). The windowed loop
// applies them every frame; headless runs keep them and ignore them.
#pragma once

#include "engine/core/runtime.h"

namespace eng {

class Display : public System {
 public:
  explicit Display(Runtime&) {}

  int targetFrameRate = -1;  // frames per second; -1: as fast as vertical sync allows
  bool vsync = true;
  bool fullscreen = false;
  // Seconds a pacer of the game held the main thread (slept or spun) since the windowed loop last
  // read it: waiting is not work, and the dynamic resolution scale must not count it as such.
  double pacedSeconds = 0;
};

}  // namespace eng
