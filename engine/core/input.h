// The input frame: keys, mouse, named axes, touches and cursor state, filled by the platform layer,
// by tests and scripts (injection), and read by components once per frame.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class Key {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Space,
  Enter,
  Escape,
  Tab,
  Backspace,
  LeftShift,
  RightShift,
  LeftCtrl,
  RightCtrl,
  LeftAlt,
  Up,
  Down,
  Left,
  Right,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

enum class MouseButton { Left, Right, Middle, Count };

// The two sticks of a game controller.
enum class Stick { Left, Right, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int id = 0;
  Vec2 position;       // pixels, origin bottom-left
  Vec2 deltaPosition;  // pixels since last frame
  TouchPhase phase = TouchPhase::Began;
};

// Receives the input events injected from outside the frame (the platform, input scripts), as lines
// of the input script syntax without the time, and the start of each frame (recordings).
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void inputEvent(const std::string& line) = 0;
  // The frame that these events belong to is starting.
  virtual void frameBegins() = 0;
};

// Key from its name ("W", "Space", "Escape", "Num1", "F11", "Up"); None when unknown.
Key keyFromName(std::string_view name);
std::string_view keyName(Key key);

class Input {
 public:
  static constexpr float kAxisRate = 3.f;         // units per second the keyboard axes ramp
  static constexpr float kMouseAxisScale = 0.1f;  // "Mouse X"/"Mouse Y" per pixel of motion
  static constexpr float kStickLookRate = 40.f;   // "Mouse X"/"Mouse Y" per second at full right stick

  bool key(Key k) const { return held_[idx(k)]; }
  bool keyDown(Key k) const { return down_[idx(k)]; }
  bool keyUp(Key k) const { return up_[idx(k)]; }
  bool anyKeyDown() const;
  bool mouseButton(MouseButton b) const { return mouseHeld_[midx(b)]; }
  bool mouseButtonDown(MouseButton b) const { return mouseDown_[midx(b)]; }
  bool mouseButtonUp(MouseButton b) const { return mouseUp_[midx(b)]; }
  Vec2 mousePosition() const { return mousePos_; }  // pixels, origin bottom-left
  Vec2 mouseDelta() const { return mouseDelta_; }
  float scrollDelta() const { return scroll_; }

  // Named axes: "Vertical", "Horizontal" (ramped keys plus the left stick), "Mouse X", "Mouse Y"
  // (mouse motion plus the right stick), "Mouse ScrollWheel", and any axis reported by on-screen
  // controls. Unknown names read 0.
  float axis(std::string_view name) const;
  // Unramped keyboard axes (-1, 0 or 1); other axes as axis().
  float axisRaw(std::string_view name) const;
  // Two-component axes reported by on-screen controls ("Movement", "Touchpad").
  Vec2 axis2(std::string_view name) const;
  // Named buttons: "Jump" (Space), "Fire1" (left mouse).
  bool button(std::string_view name) const;
  bool buttonDown(std::string_view name) const;

  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }

  bool cursorLocked() const { return cursorLocked_; }
  bool cursorVisible() const { return cursorVisible_; }
  void setCursorLocked(bool on) { cursorLocked_ = on; }
  void setCursorVisible(bool on) { cursorVisible_ = on; }
  Vec2 screenSize() const { return screen_; }
  void setScreenSize(Vec2 size);

  // Injection: events that take effect at the next frame start.
  void pressKey(Key k);
  void releaseKey(Key k);
  void pressMouse(MouseButton b);
  void releaseMouse(MouseButton b);
  void moveMouse(Vec2 delta);            // relative motion in pixels
  void setMousePosition(Vec2 position);  // absolute, pixels
  void scroll(float delta);
  void touchDown(int id, Vec2 position);
  void touchMove(int id, Vec2 position);
  void touchUp(int id, Vec2 position);
  // On-screen controls report their axes here; they hold until set again.
  void setAxis2(std::string_view name, Vec2 value);
  void setAxis(std::string_view name, float value);
  // A game controller's stick, each component -1 to 1 (+y up, away from the player); it holds
  // until set again and takes effect at the next frame start.
  void setStick(Stick s, Vec2 value);
  Vec2 stick(Stick s) const { return sticks_[static_cast<size_t>(s)]; }

  // Recording: the sink hears every event injected between frames (null: none).
  void setSink(InputSink* sink) { sink_ = sink; }
  // Called by the runtime at the end of each frame: later injections come from outside again.
  void endFrame() { external_ = true; }

  // Called by the runtime at the start of each frame with the unscaled frame time.
  void beginFrame(float unscaledDelta);

 private:
  static size_t idx(Key k) { return static_cast<size_t>(k); }
  static size_t midx(MouseButton b) { return static_cast<size_t>(b); }
  void rampAxis(float& value, Key plus, Key minus, Key plus2, Key minus2, float dt);
  float rawAxis(Key plus, Key minus, Key plus2, Key minus2) const;

  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  static constexpr size_t kButtons = static_cast<size_t>(MouseButton::Count);
  std::array<bool, kKeys> held_{}, down_{}, up_{}, pendingHeld_{}, pressedSinceFrame_{}, releasedSinceFrame_{};
  std::array<bool, kButtons> mouseHeld_{}, mouseDown_{}, mouseUp_{}, pendingMouse_{}, mousePressed_{}, mouseReleased_{};
  Vec2 mousePos_{0, 0}, pendingMousePos_{0, 0}, mouseDelta_{0, 0}, pendingDelta_{0, 0};
  float scroll_ = 0, pendingScroll_ = 0;
  float vertical_ = 0, horizontal_ = 0;
  std::map<std::string, Vec2, std::less<>> axes2_;
  std::map<std::string, float, std::less<>> axes1_;
  struct TouchEvent {
    int id;
    Vec2 position;
    TouchPhase phase;
  };
  std::vector<TouchEvent> pendingTouches_;
  std::vector<Touch> touches_;
  bool cursorLocked_ = false, cursorVisible_ = true;
  Vec2 screen_{1920, 1080};
  std::array<Vec2, static_cast<size_t>(Stick::Count)> sticks_{}, pendingSticks_{};
  float frameDelta_ = 0;  // unscaled seconds of the current frame
  InputSink* sink_ = nullptr;
  bool external_ = true;  // injections now come from outside the frame
  void note(const std::string& line) const {
    if (sink_ && external_) sink_->inputEvent(line);
  }
};

// A number written so that reading it back gives the same float.
std::string exactNumber(float v);

}  // namespace eng
