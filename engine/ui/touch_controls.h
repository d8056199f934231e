// On-screen controls for touch play: a joystick and a touchpad that report named two-component
// axes to the input frame (Input::setAxis2), each from the one finger that pressed it, so several
// fingers work at once (one on the joystick, one on the touchpad, one on a button). The mouse,
// when there are no touches, stands in for a finger.
//
// Both need a Graphic on their entity that catches hits; whatever is drawn above them (buttons,
// icons) takes the press first.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/handlers.h"
#include "engine/ui/rect_transform.h"

namespace eng {

// Follows the pointer that pressed the control until it lifts; the axis reads 0 otherwise.
class TouchControl : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  std::string axisName;  // the named axis this control reports

  // Whether a finger (or the mouse) holds the control.
  bool held() const { return pointer_.has_value(); }
  Vec2 value() const { return value_; }

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onUpdate() override;
  void onDisable() override;

 protected:
  // The axis value while held, from the press point and the current point (canvas units) and the
  // travel since the last frame.
  virtual Vec2 valueWhileHeld(Vec2 press, Vec2 now, Vec2 delta) = 0;
  // The finger lifted (or the control was switched off).
  virtual void onRelease() {}
  // Canvas point of a screen point (pixels).
  Vec2 toCanvas(Vec2 pixels) const;

 private:
  void release();
  void report(Vec2 v);
  // Where the holding pointer is now, or nothing when it has lifted.
  std::optional<Vec2> pointerPosition() const;

  std::optional<int> pointer_;
  Vec2 press_{0}, last_{0}, value_{0};
};

// A joystick: the axis is the finger's offset from the control's centre over its radius (half its
// width), inside the unit circle; x to the right, y up. The knob, when set, follows the finger.
class OnScreenJoystick : public TouchControl {
 public:
  Ref<RectTransform> knob;
  float deadZone = 0.1f;  // fraction of the radius that reads 0

 protected:
  Vec2 valueWhileHeld(Vec2 press, Vec2 now, Vec2 delta) override;
  void onRelease() override;
};

// A touchpad: the axis is the finger's travel since the last frame, in canvas units times
// unitsToAxis (x to the right, y up); 0 while the finger rests.
class OnScreenTouchpad : public TouchControl {
 public:
  float unitsToAxis = 0.1f;  // axis per canvas unit of travel

 protected:
  Vec2 valueWhileHeld(Vec2 press, Vec2 now, Vec2 delta) override;
};

}  // namespace eng
