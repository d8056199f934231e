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
};

}  // namespace eng
