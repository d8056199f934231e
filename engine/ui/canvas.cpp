/*
 * Works out how large a canvas is in its own units and how groups affect the entities below them.
 * Scale and size are computed from the current screen on each call, so a window resize needs no
 * handling here. The lifecycle hooks make sure a RectTransform exists and register canvases and
 * groups with the UiSystem while they are enabled. The group queries walk from an entity up to its
 * root.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/entity.h"
#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui_system.h"

namespace eng {

float Canvas::scaleFactor() const {
  const Vec2 screen = input().screenSize();
  if (screen.x <= 0 || screen.y <= 0) return 1;
  const float lw = std::log2(screen.x / kReferenceResolution.x);
  const float lh = std::log2(screen.y / kReferenceResolution.y);
  // Blending logarithms lets opposite ratios cancel: at 3840x540 with match 0.5 they are 1 and -1,
  // giving scale 1, where averaging 2 and 0.5 would give 1.25.
  return std::exp2(lw + (lh - lw) * match_);
}

Vec2 Canvas::size() const {
  const Vec2 screen = input().screenSize();
  return screen.x > 0 && screen.y > 0 ? screen / scaleFactor() : kReferenceResolution;
}

RectTransform& Canvas::rectTransform() const {
  if (!rect_) {
    RectTransform* r = entity().getComponent<RectTransform>();
    rect_ = r ? r : &entity().addComponent<RectTransform>();
    // Marks the rectangle as this canvas's root; done again whenever the cached ref is found
    // empty.
    rect_->root_ = const_cast<Canvas*>(this);
  }
  return *rect_;
}

void Canvas::onCreate() { rectTransform(); }
void Canvas::onEnable() { runtime().system<UiSystem>().addCanvas(*this); }
void Canvas::onDisable() { runtime().system<UiSystem>().removeCanvas(*this); }

RectTransform& rectTransformOf(Component& c) {
  RectTransform* r = c.entity().getComponent<RectTransform>();
  return r ? *r : c.entity().addComponent<RectTransform>();
}

void CanvasGroup::onCreate() { rectTransformOf(*this).attach(*this); }
void CanvasGroup::onEnable() { runtime().system<UiSystem>().addGroup(*this); }
void CanvasGroup::onDisable() { runtime().system<UiSystem>().removeGroup(*this); }
void RectMask::onCreate() { rectTransformOf(*this).attach(*this); }

namespace {

const CanvasGroup* groupOn(const Entity& e) {
  const RectTransform* r = e.getComponent<RectTransform>();
  const CanvasGroup* g = r ? r->group() : nullptr;
  // A disabled group counts as no group, so it neither fades nor blocks.
  return g && g->enabled() ? g : nullptr;
}

}  // namespace

float groupAlpha(const Entity& entity) {
  float a = 1;
  for (const Entity* e = &entity; e; e = e->parent())
    if (const CanvasGroup* g = groupOn(*e)) a *= g->alpha();
  return a;
}

bool groupsAllowInteraction(const Entity& entity) {
  // Most frames no group forbids interaction anywhere, so the walk up is rarely needed.
  if (!entity.runtime().system<UiSystem>().anyGroupForbidsInteraction()) return true;
  for (const Entity* e = &entity; e; e = e->parent())
    if (const CanvasGroup* g = groupOn(*e); g && !g->interactable()) return false;
  return true;
}

}  // namespace eng
