// A horizontal or vertical slider: a value in a range, set by pressing on the track and dragging,
// shown by a fill rectangle and a handle.
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace eng {

class Slider : public Selectable, public DragHandler {
 public:
  enum class Direction { LeftToRight, BottomToTop };

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void setRange(float min, float max);
  bool wholeNumbers() const { return whole_; }
  void setWholeNumbers(bool on);
  Direction direction() const { return direction_; }
  void setDirection(Direction d) { direction_ = d; }

  float value() const { return value_; }
  // Clamps (and rounds for whole numbers); listeners hear of a change.
  void setValue(float v);
  // Sets the value without telling the listeners.
  void setValueWithoutNotify(float v);
  // The value as a fraction of the range, 0 to 1.
  float normalizedValue() const;
  void setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * t); }
  Signal<float>& onValueChanged() { return onValueChanged_; }

  // Stretched from the track's start to the value; its anchors are set.
  void setFillRect(RectTransform* r) { fill_ = r; }
  // Placed at the value along its parent (the track); its anchors are set.
  void setHandleRect(RectTransform* r) { handle_ = r; }
  RectTransform* fillRect() const { return fill_.get(); }
  RectTransform* handleRect() const { return handle_.get(); }

  void onPointerDown(const PointerEvent& e) override;
  void onInitializeDrag(const PointerEvent& e) override {}
  void onBeginDrag(const PointerEvent& e) override {}
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent& e) override {}
  void onStart() override;

 private:
  float clampValue(float v) const;
  void setFromPointer(const PointerEvent& e);
  void updateVisuals();

  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fill_, handle_;
  Signal<float> onValueChanged_;
};

}  // namespace eng
