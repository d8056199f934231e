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
    rect_->root_ = const_cast<Canvas*>(this);
  }
  return *rect_;
}

void Canvas::onCreate() { rectTransform(); }
void Canvas::onEnable() { runtime().system<UiSystem>().addCanvas(*this); }
void Canvas::onDisable() { runtime().system<UiSystem>().removeCanvas(*this); }

float groupAlpha(const Entity& entity) {
  float a = 1;
  for (const Entity* e = &entity; e; e = e->parent())
    if (const CanvasGroup* g = e->getComponent<CanvasGroup>(); g && g->enabled()) a *= g->alpha();
  return a;
}

bool groupsAllowInteraction(const Entity& entity) {
  for (const Entity* e = &entity; e; e = e->parent())
    if (const CanvasGroup* g = e->getComponent<CanvasGroup>(); g && g->enabled() && !g->interactable()) return false;
  return true;
}

}  // namespace eng
