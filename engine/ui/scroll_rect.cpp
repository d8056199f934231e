/*
 * Moves the content by changing its anchored position, from three sources: drags, the wheel and
 * the per-frame glide or spring in onLateUpdate(). Each source proposes a position, asks
 * overflow() how far that would leave an end exposed, corrects it as the movement mode demands and
 * hands it to setContentPosition(), which notifies listeners. Dragging measures the velocity that
 * the glide uses after release. Bounds are compared in the viewport's local space, which matches
 * the content's position units because the content is the viewport's child.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/entity.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"

namespace eng {

namespace {

// The decay only ever multiplies the speed, so without a cutoff a glide would creep on for a long
// time.
constexpr float kStopSpeed = 1;  // canvas units per second below which a glide stops

// Resistance past an end while dragging: the further out, the less the content follows.
float rubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return over;
  // Approaches viewSize but never reaches it: with a view of 400, being 100 over shows about 48,
  // and 400 over about 142.
  return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  return entity().getComponent<RectTransform>();
}

Rect ScrollRect::contentBounds() const {
  const RectTransform* vp = viewport();
  const RectTransform* c = content_.get();
  if (!vp || !c) return {};
  const Rect cr = c->canvasRect();
  Rect b{vp->canvasToLocal(cr.min), vp->canvasToLocal(cr.max)};
  const Vec2 view = vp->rect().size();
  for (int k = 0; k < 2; ++k)
    if (const float excess = view[k] - b.size()[k]; excess > 0) {
      // Content smaller than the view is padded according to its pivot. With a pivot of 1, a
      // height of 300 in a view of 400 gains all 100 below, so the content rests at the top.
      b.min[k] -= excess * c->pivot()[k];
      b.max[k] += excess * (1 - c->pivot()[k]);
    }
  return b;
}

Vec2 ScrollRect::overflow(Vec2 delta) const {
  const RectTransform* vp = viewport();
  if (!vp || !content_) return Vec2(0);
  Rect b = contentBounds();
  b.min += delta;
  b.max += delta;
  const Rect v = vp->rect();
  constexpr float kSlack = 1e-3f;
  Vec2 off{0};
  for (int k = 0; k < 2; ++k) {
    if ((k == 0 && !horizontal_) || (k == 1 && !vertical_)) continue;
    // The bounds are at least as large as the view, so both ends cannot be exposed at once. A
    // lower edge at -170 against a view edge at -200 yields -30.
    if (b.min[k] > v.min[k] + kSlack)
      off[k] = v.min[k] - b.min[k];
    else if (b.max[k] < v.max[k] - kSlack)
      off[k] = v.max[k] - b.max[k];
  }
  return off;
}

void ScrollRect::setContentPosition(Vec2 p) {
  RectTransform* c = content_.get();
  if (!c || c->anchoredPosition() == p) return;
  c->setAnchoredPosition(p);
  // Reached only on a real change, so a resting list stays silent.
  onValueChanged_.invoke(p);
}

bool ScrollRect::pointerLocal(const PointerEvent& e, Vec2& local) const {
  const RectTransform* vp = viewport();
  const Canvas* canvas = vp ? vp->canvas() : nullptr;
  if (!canvas) return false;
  local = vp->canvasToLocal(canvas->screenToCanvas(e.position));
  return true;
}

void ScrollRect::onBeginDrag(const PointerEvent& e) {
  if (!content_ || !pointerLocal(e, pointerStart_)) return;
  dragging_ = true;
  contentStart_ = content_->anchoredPosition();
}

void ScrollRect::onDrag(const PointerEvent& e) {
  Vec2 local;
  if (!dragging_ || !content_ || !pointerLocal(e, local)) return;
  const Vec2 current = content_->anchoredPosition();
  // Measured from the start of the drag rather than the last event, so resistance does not build
  // up and the content meets the pointer again on the way back.
  Vec2 pos = contentStart_ + (local - pointerStart_);
  if (!horizontal_) pos.x = current.x;
  if (!vertical_) pos.y = current.y;
  const Vec2 off = overflow(pos - current);
  // Now pos sits exactly at the end. Clamped keeps that, Elastic lets a reduced part of the excess
  // back in, and Unrestricted undoes it.
  pos += off;
  if (movement_ == Movement::Elastic) {
    const Vec2 view = viewport()->rect().size();
    for (int k = 0; k < 2; ++k)
      if (off[k] != 0) pos[k] -= rubberDelta(off[k], view[k]);
  } else if (movement_ == Movement::Unrestricted) {
    pos -= off;
  }
  setContentPosition(pos);
}

void ScrollRect::onScroll(const PointerEvent& e) {
  if (!content_) return;
  Vec2 pos = content_->anchoredPosition();
  // Turning the wheel away from the user shows what is above, so the content moves down.
  if (vertical_)
    pos.y -= e.scroll * sensitivity_;
  else if (horizontal_)
    pos.x += e.scroll * sensitivity_;
  if (movement_ == Movement::Clamped) pos += overflow(pos - content_->anchoredPosition());
  setContentPosition(pos);
}

void ScrollRect::onLateUpdate() {
  const float dt = time().unscaledDeltaTime();
  // Besides having nothing to animate, a zero dt would break the division that measures velocity.
  if (!content_ || dt <= 0) return;
  const Vec2 current = content_->anchoredPosition();
  const Vec2 off = overflow(Vec2(0));
  if (!dragging_ && (off != Vec2(0) || velocity_ != Vec2(0))) {
    Vec2 pos = current;
    for (int k = 0; k < 2; ++k) {
      if ((k == 0 && !horizontal_) || (k == 1 && !vertical_)) {
        velocity_[k] = 0;
        continue;
      }
      if (movement_ == Movement::Elastic && off[k] != 0) {
        // The spring takes over the glide's velocity, so content running past an end slows and
        // returns without a jump.
        pos[k] = smoothDamp(current[k], current[k] + off[k], velocity_[k], elasticity_, dt);
        if (std::abs(velocity_[k]) < kStopSpeed) velocity_[k] = 0;
      } else if (inertia_) {
        // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed of
        // 1000 falls to 135 after one second however many frames it took.
        velocity_[k] *= std::pow(deceleration_, dt);
        if (std::abs(velocity_[k]) < kStopSpeed) velocity_[k] = 0;
        pos[k] += velocity_[k] * dt;
      } else {
        velocity_[k] = 0;
      }
    }
    if (movement_ == Movement::Clamped) {
      const Vec2 clampOff = overflow(pos - current);
      pos += clampOff;
      for (int k = 0; k < 2; ++k)
        if (clampOff[k] != 0) velocity_[k] = 0;
    }
    setContentPosition(pos);
  }
  if (dragging_ && inertia_) {
    const Vec2 measured = (content_->anchoredPosition() - lastPosition_) / dt;
    // Blending smooths uneven pointer motion; at 60 frames per second each new measurement weighs
    // about a sixth.
    velocity_ = glm::mix(velocity_, measured, std::min(dt * 10, 1.f));
  }
  // Updated on idle frames too, so the first measurement of a drag covers one frame's movement,
  // not the distance since the last drag.
  lastPosition_ = content_->anchoredPosition();
}

float ScrollRect::verticalNormalizedPosition() const {
  const RectTransform* vp = viewport();
  const RectTransform* c = content_.get();
  if (!vp || !c) return 0;
  const Rect cr = c->canvasRect();
  const Rect b{vp->canvasToLocal(cr.min), vp->canvasToLocal(cr.max)};
  const Rect v = vp->rect();
  const float hidden = b.size().y - v.size().y;
  // Nothing is hidden, so there is no fraction to compute and the answer is one of the two
  // extremes.
  if (hidden <= 1e-3f) return b.min.y > v.min.y ? 1.f : 0.f;
  return (v.min.y - b.min.y) / hidden;
}

void ScrollRect::setVerticalNormalizedPosition(float t) {
  const RectTransform* vp = viewport();
  RectTransform* c = content_.get();
  if (!vp || !c) return;
  const Rect cr = c->canvasRect();
  const float bottom = vp->canvasToLocal(cr.min).y;
  const float hidden = std::max(0.f, vp->canvasToLocal(cr.max).y - bottom - vp->rect().size().y);
  // Content 1000 high in a view of 400 hides 600, so t = 1 puts its bottom 600 below the view's
  // and t = 0.5 puts it 300 below.
  const float wanted = vp->rect().min.y - std::clamp(t, 0.f, 1.f) * hidden;
  setContentPosition(c->anchoredPosition() + Vec2(0, wanted - bottom));
  // Otherwise a glide in progress would carry the content away from the requested place.
  velocity_ = Vec2(0);
}

}  // namespace eng
