// UI rectangles: anchors in the parent's rectangle, a pivot, an anchored position, a size and a scale
// (the entity's local scale, x and y). Coordinates are canvas units with the origin at the bottom left
// of the canvas; a canvas is 1920x1080 units scaled to the screen.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask;

struct Rect {
  Vec2 min{0};
  Vec2 max{0};

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool overlaps(const Rect& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  // The part of this rectangle inside other (empty when they do not meet).
  Rect intersect(const Rect& o) const;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Map from one rectangle's local space (origin at its pivot) to canvas space:
// canvas = offset + turn(angle) * (scale * local), angle in radians counter-clockwise. The angle sums the
// z rotations of the rectangle and its ancestors; under a parent scaled unevenly a turned child keeps
// its own proportions (no shear).
struct UiMapping {
  Vec2 offset{0};
  Vec2 scale{1};
  float angle = 0;

  Vec2 apply(Vec2 p) const { return offset + turn(scale * p, angle); }
  Vec2 invert(Vec2 p) const { return turn(p - offset, -angle) / scale; }
  // The smallest axis-aligned rectangle holding the mapped one.
  Rect apply(const Rect& r) const;
  // The mapped rectangle before its turn: placed at its pivot, axis-aligned.
  Rect upright(const Rect& r) const;
  static Vec2 turn(Vec2 v, float radians);
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  void setAnchors(Vec2 min, Vec2 max);
  void setAnchor(Vec2 both) { setAnchors(both, both); }
  Vec2 pivot() const { return pivot_; }
  void setPivot(Vec2 p) { pivot_ = p; }
  // Offset of the pivot from the anchors' reference point, canvas units.
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  void setAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }
  // Size beyond the distance between the anchors, canvas units.
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vec2 s) { sizeDelta_ = s; }
  // Scale from the entity's local scale (x, y).
  Vec2 scale() const;
  void setScale(Vec2 s);
  // Turn about the pivot from the entity's local rotation about z, degrees counter-clockwise;
  // children turn with it.
  float rotation() const;
  void setRotation(float degrees);

  // The rectangle in its own space, whose origin is the pivot.
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  // Sets the size keeping the anchors (changes sizeDelta).
  void setSize(Vec2 size);
  // Convenience for a fixed-size rectangle anchored at one point of its parent.
  void place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
  // Fills the parent, inset by the given margins (left, bottom, right, top), canvas units.
  void stretch(Vec4 margins = Vec4(0));

  // Map from this rectangle's space to canvas space.
  UiMapping toCanvas() const;
  // The rectangle and its map given the parent's, for walks down the tree that know them already.
  Rect rectWithin(const Rect& parentRect) const;
  UiMapping mappingWithin(const UiMapping& parentMap, const Rect& parentRect) const;
  // Axis-aligned bounds on the canvas (a turned rectangle's bounding box).
  Rect canvasRect() const { return toCanvas().apply(rect()); }
  Vec2 canvasToLocal(Vec2 canvasPoint) const { return toCanvas().invert(canvasPoint); }
  RectTransform* parentRect() const;
  // The canvas this rectangle belongs to (its nearest ancestor canvas), or null.
  Canvas* canvas() const;

  // The UI parts on the same entity (null when absent), kept here so walks down the tree need not
  // search the entity's components; the parts register themselves when created.
  Graphic* graphic() const { return graphic_.get(); }
  CanvasGroup* group() const { return group_.get(); }
  RectMask* mask() const { return mask_.get(); }
  void attach(Graphic& g);
  void attach(CanvasGroup& g);
  void attach(RectMask& m);

 private:
  friend class Canvas;
  void anchorFrame(const Rect& parent, Vec2& lo, Vec2& hi) const;

  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 anchoredPosition_{0};
  Vec2 sizeDelta_{100, 100};
  Canvas* root_ = nullptr;  // set when this is a canvas's own rectangle
  Ref<Graphic> graphic_;
  Ref<CanvasGroup> group_;
  Ref<RectMask> mask_;
};

}  // namespace eng
