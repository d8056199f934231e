// The headless main loop: fixed 1/60 s frames as fast as the CPU allows.
#pragma once

#include <functional>

#include "engine/core/fwd.h"

namespace eng {

constexpr float kHeadlessFrame = 1.f / 60.f;  // seconds per headless frame

// Runs frames until the runtime is asked to quit or stop() returns true (tested before each frame).
void runHeadless(Runtime& runtime, const std::function<bool()>& stop);

}  // namespace eng
