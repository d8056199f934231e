/*
 * Game controller events become the calls that keyboard, mouse and wheel input would make, plus
 * stick positions. handle() sorts the events: device events add or drop a pad in pads_, keyed by
 * joystick instance id, while button and axis events work on that pad's record. The record
 * remembers which keys and mouse buttons the pad holds, so presses and releases reach Input in
 * pairs and an unplugged pad can let go of them. sticksFrom_ names the pad that last moved a
 * stick.
 */
#include "engine/platform/gamepad.h"

#include <cmath>

#include "engine/core/log.h"

namespace eng {

namespace {

constexpr float kAxisMax = 32767.f;

// Dividing by 32767 puts -32768 just below -1, so the low end is clamped; the high end is exactly
// 1.
float unit(Sint16 v) { return std::max(-1.f, static_cast<float>(v) / kAxisMax); }

}  // namespace

// The type held by the result picks the action in button(): a Key is pressed and released, a float
// is one wheel step. Triggers have no case here because SDL reports them as axes.
std::optional<Gamepads::Binding> Gamepads::bindingOf(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Key::Space;
    case SDL_CONTROLLER_BUTTON_X:
      return Key::E;
    case SDL_CONTROLLER_BUTTON_Y:
      return Key::Tab;
    case SDL_CONTROLLER_BUTTON_B:
      return Key::F;
    case SDL_CONTROLLER_BUTTON_START:
      return Key::P;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return Key::LeftShift;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return Key::LeftCtrl;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return -1.f;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return 1.f;
    default:
      return std::nullopt;
  }
}

Vec2 Gamepads::stickValue(Sint16 x, Sint16 y) {
  const Vec2 v{unit(x), -unit(y)};
  const float len = glm::length(v);
  // This return also keeps a centred stick from dividing by zero below. With x = 16384 and y = 0
  // the length is about 0.5, which becomes 0.32 / 0.82, about 0.39.
  if (len <= kDeadZone) return Vec2(0);
  // Rescaled so motion starts from zero at the edge of the dead zone and reaches 1 at full travel.
  const float scaled = std::min((len - kDeadZone) / (1 - kDeadZone), 1.f);
  return v / len * scaled;
}

Gamepads::~Gamepads() {
  for (auto& [id, pad] : pads_)
    if (pad.controller) SDL_GameControllerClose(pad.controller);
}

// In an added event SDL's which is a device index, in the others it is the joystick instance id,
// so only add() has to look the id up.
bool Gamepads::handle(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      add(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      remove(e.cdevice.which, input);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      button(e.cbutton.which, static_cast<SDL_GameControllerButton>(e.cbutton.button),
             e.type == SDL_CONTROLLERBUTTONDOWN, input);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      axis(e.caxis.which, static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value, input);
      return true;
    default:
      return false;
  }
}

void Gamepads::add(int deviceIndex) {
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    logWarning("game controller ", deviceIndex, " could not be opened: ", SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  if (pads_.count(id)) {  // SDL reports pads present at start-up once more
    SDL_GameControllerClose(c);
    return;
  }
  pads_[id].controller = c;
  const char* name = SDL_GameControllerName(c);
  logInfo("game controller connected: ", name ? name : "unnamed");
}

void Gamepads::remove(SDL_JoystickID id, Input& input) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  Pad& pad = it->second;
  // Whatever the pad held is let go, so nothing stays pressed after it is unplugged.
  for (int k : pad.keys) input.releaseKey(static_cast<Key>(k));
  for (int b : pad.mouse) input.releaseMouse(static_cast<MouseButton>(b));
  // A pad that was not the last to move a stick leaves the sticks alone, so unplugging it does not
  // stop the movement made with another pad.
  if (sticksFrom_ == id) {
    input.setStick(Stick::Left, Vec2(0));
    input.setStick(Stick::Right, Vec2(0));
    sticksFrom_.reset();
  }
  if (pad.controller) SDL_GameControllerClose(pad.controller);
  pads_.erase(it);
  logInfo("game controller disconnected");
}

void Gamepads::button(SDL_JoystickID id, SDL_GameControllerButton b, bool down, Input& input) {
  const auto binding = bindingOf(b);
  if (!binding) return;
  Pad& pad = pads_[id];
  if (const Key* k = std::get_if<Key>(&*binding)) {
    const int code = static_cast<int>(*k);
    // insert and erase report whether the set changed, so a repeated down, or an up without a
    // down, sends nothing to Input.
    if (down && pad.keys.insert(code).second) input.pressKey(*k);
    if (!down && pad.keys.erase(code)) input.releaseKey(*k);
  } else if (const float* wheel = std::get_if<float>(&*binding)) {
    if (down) input.scroll(*wheel);
  }
}

void Gamepads::setMouse(Pad& pad, MouseButton b, bool down, Input& input) {
  const int code = static_cast<int>(b);
  if (down && pad.mouse.insert(code).second) input.pressMouse(b);
  if (!down && pad.mouse.erase(code)) input.releaseMouse(b);
}

void Gamepads::axis(SDL_JoystickID id, SDL_GameControllerAxis a, Sint16 value, Input& input) {
  if (a < 0 || a >= SDL_CONTROLLER_AXIS_MAX) return;
  Pad& pad = pads_[id];
  // An event carries one axis only; the stored values supply the other half of the stick.
  pad.axes[a] = value;
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
    case SDL_CONTROLLER_AXIS_LEFTY:
      sticksFrom_ = id;
      input.setStick(Stick::Left, stickValue(pad.axes[SDL_CONTROLLER_AXIS_LEFTX], pad.axes[SDL_CONTROLLER_AXIS_LEFTY]));
      break;
    case SDL_CONTROLLER_AXIS_RIGHTX:
    case SDL_CONTROLLER_AXIS_RIGHTY:
      sticksFrom_ = id;
      input.setStick(Stick::Right,
                     stickValue(pad.axes[SDL_CONTROLLER_AXIS_RIGHTX], pad.axes[SDL_CONTROLLER_AXIS_RIGHTY]));
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
      const MouseButton b = a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ? MouseButton::Left : MouseButton::Right;
      const float t = unit(value);
      const bool held = pad.mouse.count(static_cast<int>(b)) > 0;
      // The gap between the two thresholds stops a trigger resting near one value from flickering:
      // raw 16384 (just over 0.5) presses, 12000 (about 0.37) still holds, 11000 (about 0.34)
      // releases.
      if (!held && t >= kTriggerPress) setMouse(pad, b, true, input);
      if (held && t <= kTriggerRelease) setMouse(pad, b, false, input);
      break;
    }
    default:
      break;
  }
}

}  // namespace eng
