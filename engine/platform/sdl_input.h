// SDL events to the engine's input frame (internal to the platform layer).
#pragma once

#include <SDL.h>

#include "engine/core/input.h"

namespace eng {

struct SdlInputFrame {
  Vec2 drawable;  // pixels
  float scaleX;   // drawable pixels per window unit
  float scaleY;
  bool mouseAsTouch = false;  // phone mode: the mouse only speaks through the touches SDL makes of it
};

// Engine key of an SDL scancode; Key::None when the game has no use for it.
Key keyFromScancode(SDL_Scancode code);
// Feeds one event into input.
void translateEvent(const SDL_Event& e, const SdlInputFrame& frame, Input& input);

}  // namespace eng
