// A scroll list: a content rectangle moved inside a viewport by dragging and the wheel, gliding on
// after a drag with inertia, and pulled back elastically (or clamped) at its ends.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/ui/handlers.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class ScrollRect : public Component, public DragHandler, public ScrollHandler {
 public:
  enum class Movement { Unrestricted, Elastic, Clamped };

  // The moved rectangle; it must be a child of the viewport.
  void setContent(RectTransform* content) { content_ = content; }
  RectTransform* content() const { return content_.get(); }
  // The visible area; defaults to this entity's rectangle.
  void setViewport(RectTransform* viewport) { viewport_ = viewport; }
  RectTransform* viewport() const;

  bool horizontal() const { return horizontal_; }
  bool vertical() const { return vertical_; }
  void setAxes(bool horizontal, bool vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
  }
  Movement movement() const { return movement_; }
  void setMovement(Movement m) { movement_ = m; }
  bool inertia() const { return inertia_; }
  void setInertia(bool on) { inertia_ = on; }
  // Fraction of the glide speed left after one second.
  float decelerationRate() const { return deceleration_; }
  void setDecelerationRate(float r) { deceleration_ = r; }
  // Seconds to spring back from past an end (elastic movement).
  void setElasticity(float seconds) { elasticity_ = seconds; }
  // Canvas units per wheel click.
  void setScrollSensitivity(float s) { sensitivity_ = s; }

  // Content speed, canvas units per second (y > 0 moves the content up).
  Vec2 velocity() const { return velocity_; }
  void setVelocity(Vec2 v) { velocity_ = v; }
  bool dragging() const { return dragging_; }
  // 1 at the top of the content, 0 at the bottom.
  float verticalNormalizedPosition() const;
  void setVerticalNormalizedPosition(float t);
  // Heard whenever the content moves, with the content's anchored position.
  Signal<Vec2>& onValueChanged() { return onValueChanged_; }

  void onInitializeDrag(const PointerEvent& e) override { velocity_ = Vec2(0); }
  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent& e) override { dragging_ = false; }
  void onScroll(const PointerEvent& e) override;
  void onLateUpdate() override;

 private:
  // How far the content must move to sit within the viewport, if it moved by delta.
  Vec2 overflow(Vec2 delta) const;
  Rect contentBounds() const;  // in the viewport's space, grown to at least the viewport's size
  bool pointerLocal(const PointerEvent& e, Vec2& local) const;
  void setContentPosition(Vec2 p);

  Ref<RectTransform> content_, viewport_;
  bool horizontal_ = false, vertical_ = true;
  Movement movement_ = Movement::Elastic;
  bool inertia_ = true;
  float deceleration_ = 0.135f;
  float elasticity_ = 0.1f;
  float sensitivity_ = 40;
  Vec2 velocity_{0};
  bool dragging_ = false;
  Vec2 pointerStart_{0}, contentStart_{0}, lastPosition_{0};
  Signal<Vec2> onValueChanged_;
};

}  // namespace eng
