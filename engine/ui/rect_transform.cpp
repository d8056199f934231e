/*
 * Turns anchors, pivot, sizeDelta and the entity's local scale and rotation into rectangles and
 * maps to canvas space. Nothing is cached: rect() and toCanvas() climb the parent rectangles on
 * each call until they meet a canvas root or run out of parents. The arithmetic sits in
 * rectWithin() and mappingWithin(), so a walk down the tree can pass in the parent's results
 * instead of climbing again.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/entity.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace eng {

Rect Rect::intersect(const Rect& o) const {
  Rect r{glm::max(min, o.min), glm::min(max, o.max)};
  // Spans 0..10 and 20..30 give min 20 and max 10; raising max to 20 leaves a zero size, not a
  // negative one.
  r.max = glm::max(r.max, r.min);
  return r;
}

Vec2 UiMapping::turn(Vec2 v, float radians) {
  if (radians == 0) return v;
  const float c = std::cos(radians), s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Rect UiMapping::apply(const Rect& r) const {
  const Vec2 a = apply(r.min), b = apply(r.max);
  Rect out{glm::min(a, b), glm::max(a, b)};
  if (angle == 0) return out;
  // After a turn any of the four corners can be the outermost, so the other two must be included.
  for (const Vec2 corner : {apply(Vec2(r.min.x, r.max.y)), apply(Vec2(r.max.x, r.min.y))})
    out = {glm::min(out.min, corner), glm::max(out.max, corner)};
  return out;
}

Rect UiMapping::upright(const Rect& r) const {
  const Vec2 a = offset + scale * r.min, b = offset + scale * r.max;
  return {glm::min(a, b), glm::max(a, b)};
}

void RectTransform::attach(Graphic& g) { graphic_ = &g; }
void RectTransform::attach(CanvasGroup& g) { group_ = &g; }
void RectTransform::attach(RectMask& m) { mask_ = &m; }

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
}

Vec2 RectTransform::scale() const {
  const Vec3 s = transform().localScale();
  return {s.x, s.y};
}

void RectTransform::setScale(Vec2 s) { transform().setLocalScale({s.x, s.y, transform().localScale().z}); }

float RectTransform::rotation() const {
  const Quat q = transform().localRotation();
  // The turn about z alone (any tilt about x or y is not drawn by a flat UI).
  return glm::degrees(2 * std::atan2(q.z, q.w));
}

void RectTransform::setRotation(float degrees) {
  transform().setLocalRotation(glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1)));
}

RectTransform* RectTransform::parentRect() const {
  Entity* p = entity().parent();
  return p ? p->getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
  for (const RectTransform* r = this; r; r = r->parentRect())
    if (r->root_) return r->root_;
  return nullptr;
}

void RectTransform::anchorFrame(const Rect& parent, Vec2& lo, Vec2& hi) const {
  lo = parent.min + parent.size() * anchorMin_;
  hi = parent.min + parent.size() * anchorMax_;
}

Rect RectTransform::rect() const {
  if (root_) return {Vec2(0), root_->size()};
  const RectTransform* p = parentRect();
  return rectWithin(p ? p->rect() : Rect{});
}

Rect RectTransform::rectWithin(const Rect& parentRect) const {
  Vec2 lo{0}, hi{0};
  anchorFrame(parentRect, lo, hi);
  // In a parent 400 wide, anchors 0.25 and 0.75 with sizeDelta 20 give 200 + 20 = 220, which pivot
  // 0.5 spans from -110 to 110.
  const Vec2 size = (hi - lo) + sizeDelta_;
  return {-pivot_ * size, (Vec2(1) - pivot_) * size};
}

void RectTransform::setSize(Vec2 size) {
  const Vec2 current = rect().size();
  // Only the difference is added, since the distance between the anchors already supplies part of
  // the size.
  sizeDelta_ += size - current;
}

void RectTransform::place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  setAnchor(anchor);
  pivot_ = pivot;
  anchoredPosition_ = position;
  sizeDelta_ = size;
}

// Margins of 10 left and 30 right in a parent 200 wide give width 160 and, with pivot 0.5,
// position -10, so the left edge lands at 90 - 80 = 10. The position depends on the current pivot,
// so set the pivot first.
void RectTransform::stretch(Vec4 margins) {
  setAnchors(Vec2(0), Vec2(1));
  const Vec2 lo{margins.x, margins.y}, hi{margins.z, margins.w};
  sizeDelta_ = -(lo + hi);
  // Puts the rectangle's lower corner at lo whatever the pivot.
  anchoredPosition_ = lo * (Vec2(1) - pivot_) - hi * pivot_;
}

UiMapping RectTransform::toCanvas() const {
  if (root_) return {};
  const RectTransform* p = parentRect();
  return p ? mappingWithin(p->toCanvas(), p->rect()) : mappingWithin({}, Rect{});
}

UiMapping RectTransform::mappingWithin(const UiMapping& parentMap, const Rect& parentRect) const {
  Vec2 lo{0}, hi{0};
  anchorFrame(parentRect, lo, hi);
  // This point is in the parent's space, so the parent's map has to carry it to the canvas.
  const Vec2 pivotPos = lo + (hi - lo) * pivot_ + anchoredPosition_;
  return {parentMap.apply(pivotPos), parentMap.scale * scale(), parentMap.angle + glm::radians(rotation())};
}

}  // namespace eng
