/*
 * Keeps a value within a range and shows it by moving the anchors of a fill and a handle. Presses
 * and drags become a fraction of the track, which is passed on as a normalized value. setValue()
 * clamps, redraws and notifies in that order.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/entity.h"
#include "engine/ui/canvas.h"

namespace eng {

void Slider::setRange(float min, float max) {
  min_ = min;
  // A max below min collapses the range to the single value min, since std::clamp needs ordered
  // bounds.
  max_ = std::max(min, max);
  setValue(value_);
}

void Slider::setWholeNumbers(bool on) {
  whole_ = on;
  setValue(value_);
}

float Slider::clampValue(float v) const {
  v = std::clamp(v, min_, max_);
  return whole_ ? std::round(v) : v;
}

// A value of 15 in 10..30 gives 0.25; an empty range gives 0 instead of dividing by zero.
float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f; }

void Slider::setValue(float v) {
  v = clampValue(v);
  // Also ends the loop when a listener sets the same value again.
  if (v == value_) return;
  value_ = v;
  updateVisuals();
  onValueChanged_.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
  value_ = clampValue(v);
  updateVisuals();
}

void Slider::updateVisuals() {
  const int axis = direction_ == Direction::LeftToRight ? 0 : 1;
  const float t = normalizedValue();
  if (RectTransform* f = fill_.get()) {
    Vec2 lo{0}, hi{1};
    hi[axis] = t;
    f->setAnchors(lo, hi);
  }
  if (RectTransform* h = handle_.get()) {
    Vec2 lo = h->anchorMin(), hi = h->anchorMax();
    // Both anchors meet at t, so the handle keeps its size along the axis; its anchors across the
    // axis stay as they were.
    lo[axis] = hi[axis] = t;
    h->setAnchors(lo, hi);
  }
}

// The value follows the pointer along the handle's track (or the slider itself without a handle).
void Slider::setFromPointer(const PointerEvent& e) {
  // The handle's anchors are fractions of its parent, so measuring there puts the handle under the
  // pointer.
  const RectTransform* track =
      handle_ && handle_->parentRect() ? handle_->parentRect() : entity().getComponent<RectTransform>();
  const Canvas* canvas = track ? track->canvas() : nullptr;
  if (!canvas) return;
  const Rect r = track->canvasRect();
  const int axis = direction_ == Direction::LeftToRight ? 0 : 1;
  const Vec2 p = canvas->screenToCanvas(e.position);
  if (r.size()[axis] <= 0) return;
  // On a track from 100 to 300, a pointer at 150 gives 0.25; beyond either end it stays at 0 or 1.
  setNormalizedValue(std::clamp((p[axis] - r.min[axis]) / r.size()[axis], 0.f, 1.f));
}

void Slider::onPointerDown(const PointerEvent& e) {
  Selectable::onPointerDown(e);
  // The value jumps to the pointer at the press, without waiting for the drag threshold.
  if (isInteractable()) setFromPointer(e);
}

void Slider::onDrag(const PointerEvent& e) {
  if (isInteractable()) setFromPointer(e);
}

void Slider::onStart() {
  Selectable::onStart();
  updateVisuals();
}

}  // namespace eng
