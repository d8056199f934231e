/*
 * Ties each control to the pointer that pressed it and turns its movement into a two-component
 * value. A press reports at once; after that onUpdate() polls the input each frame instead of
 * waiting for move events. A pointer-up event, a pointer gone from the input or disabling the
 * control all end in release(), which reports zero.
 */
#include "engine/ui/touch_controls.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/input.h"
#include "engine/ui/canvas.h"

namespace eng {

void TouchControl::onPointerDown(const PointerEvent& e) {
  if (pointer_) return;  // held by another finger already
  pointer_ = e.pointerId;
  press_ = last_ = toCanvas(e.position);
  // No travel yet, so a touchpad starts at 0 while a joystick jumps straight to the finger.
  report(valueWhileHeld(press_, last_, Vec2(0)));
}

void TouchControl::onPointerUp(const PointerEvent& e) {
  if (pointer_ && *pointer_ == e.pointerId) release();
}

void TouchControl::onUpdate() {
  if (!pointer_) return;
  const std::optional<Vec2> at = pointerPosition();
  if (!at) {
    // Ends the hold even if no pointer-up event reached this control.
    release();
    return;
  }
  const Vec2 now = toCanvas(*at);
  report(valueWhileHeld(press_, now, now - last_));
  last_ = now;
}

void TouchControl::onDisable() {
  if (pointer_) release();
}

Vec2 TouchControl::toCanvas(Vec2 pixels) const {
  auto* rt = entity().getComponent<RectTransform>();
  const Canvas* canvas = rt ? rt->canvas() : nullptr;
  return canvas ? canvas->screenToCanvas(pixels) : pixels;
}

void TouchControl::release() {
  // Cleared first, so held() is already false inside onRelease().
  pointer_.reset();
  onRelease();
  report(Vec2(0));
}

void TouchControl::report(Vec2 v) {
  value_ = v;
  if (!axisName.empty()) input().setAxis2(axisName, v);
}

// Call only while pointer_ is set, since it is dereferenced unchecked.
std::optional<Vec2> TouchControl::pointerPosition() const {
  const Input& in = input();
  if (*pointer_ == PointerEvent::kMouse) {
    if (!in.mouseButton(MouseButton::Left)) return std::nullopt;
    return in.mousePosition();
  }
  for (const Touch& t : in.touches())
    if (t.id == *pointer_) {
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return std::nullopt;
      return t.position;
    }
  return std::nullopt;
}

Vec2 OnScreenJoystick::valueWhileHeld(Vec2, Vec2 now, Vec2) {
  auto* rt = entity().getComponent<RectTransform>();
  if (!rt) return Vec2(0);
  const Rect r = rt->canvasRect();
  // At least 1, so a rectangle without width does not divide by zero.
  const float radius = std::max(r.size().x * 0.5f, 1.f);
  Vec2 v = (now - r.center()) / radius;
  const float len = glm::length(v);
  if (len > 1) v /= len;
  if (knob) knob->setAnchoredPosition(v * radius);
  // The test uses the length before clamping. The knob has already moved, so it follows the finger
  // inside the dead zone too.
  return len < deadZone ? Vec2(0) : v;
}

void OnScreenJoystick::onRelease() {
  if (knob) knob->setAnchoredPosition(Vec2(0));
}

Vec2 OnScreenTouchpad::valueWhileHeld(Vec2, Vec2, Vec2 delta) { return delta * unitsToAxis; }

}  // namespace eng
