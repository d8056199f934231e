/*
 * Collects injected input between frames and turns it into one steady snapshot that queries read
 * for the whole frame. Key, mouse, touch and stick injections only change pending state, and
 * beginFrame() moves that into the visible state, works out the press and release edges and ramps
 * the keyboard axes. Named axes and the screen size skip this step and change at once. Injections
 * also go to the sink as text lines, but only from endFrame() to the next beginFrame().
 */
#include "engine/core/input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {
// Indexed by the value of Key, so the order here must match the enum exactly; a key added in one
// place needs its name at the same position in the other.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames = {
    "None",      "A",       "B",     "C",      "D",    "E",         "F",         "G",          "H",
    "I",         "J",       "K",     "L",      "M",    "N",         "O",         "P",          "Q",
    "R",         "S",       "T",     "U",      "V",    "W",         "X",         "Y",          "Z",
    "Num0",      "Num1",    "Num2",  "Num3",   "Num4", "Num5",      "Num6",      "Num7",       "Num8",
    "Num9",      "Space",   "Enter", "Escape", "Tab",  "Backspace", "LeftShift", "RightShift", "LeftCtrl",
    "RightCtrl", "LeftAlt", "Up",    "Down",   "Left", "Right",     "F1",        "F2",         "F3",
    "F4",        "F5",      "F6",    "F7",     "F8",   "F9",        "F10",       "F11",        "F12"};
// Edges of one button for the new frame. A press and release within one frame reads as held and
// down for that frame, and up in the next.
void stepButton(bool& held, bool& down, bool& up, bool physical, bool& pressed, bool& released) {
  const bool wasHeld = held;
  const bool tap = pressed && !physical;
  // A repeated press of a button already held gives no new edge unless a release came between. A
  // held button released and pressed again within one frame reads down and held but not up,
  // because physical is true again.
  down = pressed && (!wasHeld || released);
  held = physical || tap;
  up = wasHeld && !held;
  // The latches are cleared here so that one press gives a down edge in one frame only.
  pressed = released = false;
}
}  // namespace

Key keyFromName(std::string_view name) {
  for (size_t i = 1; i < kKeyNames.size(); ++i)
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  return Key::None;
}

std::string_view keyName(Key key) { return kKeyNames[static_cast<size_t>(key)]; }

bool Input::anyKeyDown() const {
  return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; }) ||
         std::any_of(mouseDown_.begin(), mouseDown_.end(), [](bool b) { return b; });
}

// Opposite keys cancel to 0, and holding both keys of one direction still counts as 1.
float Input::rawAxis(Key plus, Key minus, Key plus2, Key minus2) const {
  float v = 0;
  if (key(plus) || key(plus2)) v += 1;
  if (key(minus) || key(minus2)) v -= 1;
  return v;
}

void Input::rampAxis(float& value, Key plus, Key minus, Key plus2, Key minus2, float dt) {
  const float target = rawAxis(plus, minus, plus2, minus2);
  // Reversing direction snaps through zero rather than ramping across it.
  if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0;
  value = moveTowards(value, target, kAxisRate * dt);
}

std::string exactNumber(float v) {
  // Nine significant digits are enough to tell any two floats apart, which is what lets a written
  // number read back unchanged.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

float Input::axis(std::string_view name) const {
  const Vec2 left = stick(Stick::Left), right = stick(Stick::Right);
  if (name == "Vertical") return std::clamp(vertical_ + left.y, -1.f, 1.f);
  if (name == "Horizontal") return std::clamp(horizontal_ + left.x, -1.f, 1.f);
  // Mouse motion is already a distance for the frame, while the stick is a speed and so is
  // multiplied by the frame time. Ten pixels give 1.0; a full stick over 0.02 seconds gives 0.8.
  if (name == "Mouse X") return mouseDelta_.x * kMouseAxisScale + right.x * kStickLookRate * frameDelta_;
  if (name == "Mouse Y") return mouseDelta_.y * kMouseAxisScale + right.y * kStickLookRate * frameDelta_;
  if (name == "Mouse ScrollWheel") return scroll_ * kMouseAxisScale;
  // The names above are matched first, so a value stored under one of them by setAxis() is not
  // read here.
  auto it = axes1_.find(name);
  return it == axes1_.end() ? 0.f : it->second;
}

// Skips the ramp for keys, but the left stick is still added, so the result can be a fraction.
float Input::axisRaw(std::string_view name) const {
  if (name == "Vertical")
    return std::clamp(rawAxis(Key::W, Key::S, Key::Up, Key::Down) + stick(Stick::Left).y, -1.f, 1.f);
  if (name == "Horizontal")
    return std::clamp(rawAxis(Key::D, Key::A, Key::Right, Key::Left) + stick(Stick::Left).x, -1.f, 1.f);
  return axis(name);
}

Vec2 Input::axis2(std::string_view name) const {
  auto it = axes2_.find(name);
  return it == axes2_.end() ? Vec2(0) : it->second;
}

bool Input::button(std::string_view name) const {
  if (name == "Jump") return key(Key::Space);
  if (name == "Fire1") return mouseButton(MouseButton::Left);
  return false;
}

bool Input::buttonDown(std::string_view name) const {
  if (name == "Jump") return keyDown(Key::Space);
  if (name == "Fire1") return mouseButtonDown(MouseButton::Left);
  return false;
}

void Input::pressKey(Key k) {
  note("key down " + std::string(keyName(k)));
  // pendingHeld_ keeps the latest state and pressedSinceFrame_ remembers that a press happened.
  // Without the second, a key pressed and released between two frames would be lost.
  pendingHeld_[idx(k)] = true;
  pressedSinceFrame_[idx(k)] = true;
}

void Input::releaseKey(Key k) {
  note("key up " + std::string(keyName(k)));
  pendingHeld_[idx(k)] = false;
  releasedSinceFrame_[idx(k)] = true;
}

namespace {
const char* buttonName(MouseButton b) {
  return b == MouseButton::Left ? "left" : b == MouseButton::Right ? "right" : "middle";
}
std::string pair(Vec2 v) { return exactNumber(v.x) + " " + exactNumber(v.y); }
}  // namespace

void Input::pressMouse(MouseButton b) {
  note(std::string("mouse down ") + buttonName(b));
  pendingMouse_[midx(b)] = true;
  mousePressed_[midx(b)] = true;
}

void Input::releaseMouse(MouseButton b) {
  note(std::string("mouse up ") + buttonName(b));
  pendingMouse_[midx(b)] = false;
  mouseReleased_[midx(b)] = true;
}

void Input::moveMouse(Vec2 delta) {
  note("mouse move " + pair(delta));
  pendingDelta_ += delta;
  pendingMousePos_ += delta;
}

// Leaves pendingDelta_ alone, so a jump to an absolute position does not read as mouse motion.
void Input::setMousePosition(Vec2 position) {
  note("mouse pos " + pair(position));
  pendingMousePos_ = position;
}

void Input::scroll(float delta) {
  note("scroll " + exactNumber(delta));
  pendingScroll_ += delta;
}

void Input::touchDown(int id, Vec2 p) {
  note("touch down " + std::to_string(id) + " " + pair(p));
  // Touch events are queued rather than merged because beginFrame() has to apply them in the order
  // they came.
  pendingTouches_.push_back({id, p, TouchPhase::Began});
}

void Input::touchMove(int id, Vec2 p) {
  note("touch move " + std::to_string(id) + " " + pair(p));
  pendingTouches_.push_back({id, p, TouchPhase::Moved});
}

void Input::touchUp(int id, Vec2 p) {
  note("touch up " + std::to_string(id) + " " + pair(p));
  pendingTouches_.push_back({id, p, TouchPhase::Ended});
}

void Input::setAxis2(std::string_view name, Vec2 value) {
  note("axis " + std::string(name) + " " + pair(value));
  axes2_[std::string(name)] = value;
}

void Input::setAxis(std::string_view name, float value) {
  // Scripts set both forms of an axis at once; the two-component event stands for both.
  axes1_[std::string(name)] = value;
}

void Input::setStick(Stick s, Vec2 value) {
  note(std::string("stick ") + (s == Stick::Left ? "left " : "right ") + pair(value));
  pendingSticks_[static_cast<size_t>(s)] = value;
}

void Input::setScreenSize(Vec2 size) {
  // An unchanged size returns before note(), so repeated calls add nothing to a recording.
  if (size == screen_) return;
  note("screen " + pair(size));
  screen_ = size;
}

void Input::beginFrame(float dt) {
  // The sink hears of the frame before external_ is cleared and before pending input is used, so
  // the lines it has gathered belong to this frame. Injections made until endFrame() are then not
  // reported.
  if (sink_) sink_->frameBegins();
  external_ = false;
  frameDelta_ = dt;
  sticks_ = pendingSticks_;
  for (size_t i = 0; i < kKeys; ++i)
    stepButton(held_[i], down_[i], up_[i], pendingHeld_[i], pressedSinceFrame_[i], releasedSinceFrame_[i]);
  for (size_t i = 0; i < kButtons; ++i)
    stepButton(mouseHeld_[i], mouseDown_[i], mouseUp_[i], pendingMouse_[i], mousePressed_[i], mouseReleased_[i]);
  // Motion and scroll are amounts per frame and restart from zero; position, sticks and held
  // buttons are states and carry over.
  mouseDelta_ = pendingDelta_;
  pendingDelta_ = Vec2(0);
  mousePos_ = pendingMousePos_;
  scroll_ = pendingScroll_;
  pendingScroll_ = 0;

  // Must follow the key steps above, since rampAxis() reads held_ for the new frame.
  rampAxis(vertical_, Key::W, Key::S, Key::Up, Key::Down, dt);
  rampAxis(horizontal_, Key::D, Key::A, Key::Right, Key::Left, dt);

  // Touches: ended ones vanish, the rest become stationary unless moved this frame.
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0);
  }
  // A finger that lifts in the frame it landed lifts in the next one, so every touch is seen down
  // for at least one frame and none is left held.
  std::vector<TouchEvent> later;
  for (const auto& e : pendingTouches_) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == e.id; });
    // A move for an id not yet tracked starts a touch at that position, and a second Began for a
    // tracked id is dropped.
    if (e.phase == TouchPhase::Began || it == touches_.end()) {
      if (it == touches_.end()) touches_.push_back({e.id, e.position, Vec2(0), TouchPhase::Began});
      continue;
    }
    const bool lifts = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
    // If a finger lands, moves and lifts before one frame, that frame shows Began at the moved
    // position. The lift waits in later, reads as Ended in the next frame, and the touch is erased
    // in the one after.
    if (lifts && it->phase == TouchPhase::Began) {
      later.push_back(e);
      continue;
    }
    // Several moves in one frame add up: from x 10 to 12 and then 15 gives a delta of 5.
    it->deltaPosition += e.position - it->position;
    it->position = e.position;
    // A new touch that also moved stays Began, so readers do not miss its start.
    if (it->phase != TouchPhase::Began) it->phase = e.phase;
  }
  pendingTouches_ = std::move(later);
}

}  // namespace eng
