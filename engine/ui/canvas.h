// Canvases, groups and masks.
//
// A Canvas is the root of a UI tree: its entity's RectTransform covers the screen in canvas units,
// scaled from the reference resolution (1920x1080) by a blend of the width and height ratios.
// A CanvasGroup fades, disables or lets pointer hits pass through a whole subtree; a RectMask clips
// the drawing and the hits of a subtree to its rectangle.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class Canvas : public Component {
 public:
  static constexpr Vec2 kReferenceResolution{1920, 1080};

  // Canvases draw in increasing sort order; hits test the highest first.
  int sortOrder() const { return sortOrder_; }
  void setSortOrder(int order) { sortOrder_ = order; }
  // 0 scales by the width ratio, 1 by the height ratio, in between blends them logarithmically.
  float match() const { return match_; }
  void setMatch(float m) { match_ = m; }

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas size in canvas units.
  Vec2 size() const;
  Vec2 screenToCanvas(Vec2 pixels) const { return pixels / scaleFactor(); }
  Vec2 canvasToScreen(Vec2 units) const { return units * scaleFactor(); }
  RectTransform& rectTransform() const;

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  mutable Ref<RectTransform> rect_;
  int sortOrder_ = 0;
  float match_ = 0.5f;
};

class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void setAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  // When false, pointer hits pass through every graphic of the subtree.
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

// Clips the drawing and the pointer hits of its entity and descendants to its rectangle.
class RectMask : public Component {
 public:
  void onCreate() override;
};

// The RectTransform of a component's entity, added when missing.
RectTransform& rectTransformOf(Component& c);
// The product of the alphas of every enabled group on entity and its ancestors.
float groupAlpha(const Entity& entity);
// False when an enabled group on entity or an ancestor is not interactable.
bool groupsAllowInteraction(const Entity& entity);

}  // namespace eng
