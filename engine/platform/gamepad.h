// Game controllers (SDL game controller API, internal to the platform layer): each connected pad
// drives the same input as keyboard and mouse, and pads may come and go while the game runs.
//
//   left stick   movement ("Vertical", "Horizontal")   right stick   look ("Mouse X", "Mouse Y")
//   A            Space ("Jump")                        right trigger left mouse button (use the tool)
//   X            E      B  F      Y  Tab               left trigger  right mouse button (zoom)
//   Start        P                                     shoulders     mouse wheel down / up
//   left stick press  left Shift (run)                 right stick press  left Ctrl (crouch)
#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <set>
#include <variant>

#include "engine/core/input.h"

namespace eng {

class Gamepads {
 public:
  static constexpr float kDeadZone = 0.18f;        // of full stick travel
  static constexpr float kTriggerPress = 0.5f;     // trigger travel that presses its button
  static constexpr float kTriggerRelease = 0.35f;  // and that lets it go again

  // What a pad button stands for: a key, a mouse button or a wheel step.
  using Binding = std::variant<Key, MouseButton, float>;
  static std::optional<Binding> bindingOf(SDL_GameControllerButton button);
  // A stick's raw axes (-32768..32767, +y down) as -1..1 with +y up, with a radial dead zone.
  static Vec2 stickValue(Sint16 x, Sint16 y);

  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Takes the controller events (added, removed, buttons, axes) into input; false for other events.
  bool handle(const SDL_Event& e, Input& input);
  size_t connected() const { return pads_.size(); }

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;  // null for a pad known only by its events
    Sint16 axes[SDL_CONTROLLER_AXIS_MAX] = {};
    std::set<int> keys;   // keys held down by this pad
    std::set<int> mouse;  // mouse buttons held down by this pad
  };
  void add(int deviceIndex);
  void remove(SDL_JoystickID id, Input& input);
  void button(SDL_JoystickID id, SDL_GameControllerButton b, bool down, Input& input);
  void axis(SDL_JoystickID id, SDL_GameControllerAxis a, Sint16 value, Input& input);
  void setMouse(Pad& pad, MouseButton b, bool down, Input& input);

  std::map<SDL_JoystickID, Pad> pads_;
  std::optional<SDL_JoystickID> sticksFrom_;  // the pad whose sticks the input shows
};

}  // namespace eng
