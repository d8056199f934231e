/*
 * SDL keyboard, mouse, wheel and touch events are turned into calls on Input. translateEvent()
 * maps keys by their physical position through keyFromScancode() and converts positions, with the
 * sizes in SdlInputFrame, to drawable pixels with y pointing up. Nothing is kept between events,
 * so the caller must pass a frame that matches the window's present size.
 */
#include "engine/platform/sdl_input.h"

#include <optional>

namespace eng {

namespace {

// Other buttons, such as the side buttons, give no value, and translateEvent() then drops the
// event before it moves the pointer.
std::optional<MouseButton> buttonOf(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

// Window coordinates (origin top-left) to pixels from the bottom-left.
Vec2 toPixels(int x, int y, const SdlInputFrame& f) { return {x * f.scaleX, f.drawable.y - y * f.scaleY}; }

}  // namespace

Key keyFromScancode(SDL_Scancode code) {
  // The three ranges are mapped by offset, so the Key values for A to Z, Num1 to Num9 and F1 to
  // F12 must stay consecutive and in this order: scancode C is A + 2 and becomes Key::A + 2.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return Key(int(Key::A) + (code - SDL_SCANCODE_A));
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return Key(int(Key::Num1) + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return Key(int(Key::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
    // SDL places 0 after 9, outside the 1 to 9 range above, so it needs its own case.
    case SDL_SCANCODE_0:
      return Key::Num0;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL:
      return Key::RightCtrl;
    case SDL_SCANCODE_LALT:
      return Key::LeftAlt;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    default:
      return Key::None;
  }
}

void translateEvent(const SDL_Event& e, const SdlInputFrame& f, Input& input) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key makes the system send further key-down events; only the first counts as a
      // press.
      if (e.key.repeat) break;
      const Key k = keyFromScancode(e.key.keysym.scancode);
      if (k == Key::None) break;
      if (e.type == SDL_KEYDOWN)
        input.pressKey(k);
      else
        input.releaseKey(k);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touch-made mouse events are left to the touch path, so one finger is not two inputs.
      if (e.button.which == SDL_TOUCH_MOUSEID || f.mouseAsTouch) break;
      const auto b = buttonOf(e.button.button);
      if (!b) break;
      // The position is set before the button, so the press is registered where the click
      // happened. With scaleY 2 and a drawable 1440 high, window y 100 becomes 1440 - 200 = 1240.
      input.setMousePosition(toPixels(e.button.x, e.button.y, f));
      if (e.type == SDL_MOUSEBUTTONDOWN)
        input.pressMouse(*b);
      else
        input.releaseMouse(*b);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || f.mouseAsTouch) break;
      input.setMousePosition(toPixels(e.motion.x, e.motion.y, f));
      // Relative motion is passed on separately from the position. Its y is negated because SDL
      // counts downwards.
      input.moveMouse({e.motion.xrel * f.scaleX, -e.motion.yrel * f.scaleY});
      break;
    case SDL_MOUSEWHEEL:
      input.scroll(e.wheel.preciseY);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives touch positions as fractions of the window, so they scale by the drawable size
      // and not by scaleX and scaleY: y 0.25 on a height of 720 becomes 540.
      const Vec2 p{e.tfinger.x * f.drawable.x, (1 - e.tfinger.y) * f.drawable.y};
      const int id = static_cast<int>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN)
        input.touchDown(id, p);
      else if (e.type == SDL_FINGERMOTION)
        input.touchMove(id, p);
      else
        input.touchUp(id, p);
      break;
    }
    default:
      break;
  }
}

}  // namespace eng
