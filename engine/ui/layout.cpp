#include "engine/ui/layout.h"

#include "engine/core/entity.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void VerticalLayout::apply() {
  RectTransform* self = entity().getComponent<RectTransform>();
  if (!self) return;
  float y = -padding.w;
  bool first = true;
  for (Entity* child : entity().children()) {
    RectTransform* r = child->activeSelf() ? child->getComponent<RectTransform>() : nullptr;
    if (!r) continue;
    if (!first) y -= spacing;
    first = false;
    const float h = r->sizeDelta().y;
    r->setAnchors({0, 1}, {1, 1});
    r->setPivot({0.5f, 1});
    r->setSizeDelta({-(padding.x + padding.z), h});
    r->setAnchoredPosition({(padding.x - padding.z) * 0.5f, y});
    y -= h * r->scale().y;
  }
  if (fitHeight) {
    const float height = -y + padding.y;
    self->setSize({self->size().x, height});
  }
}

}  // namespace eng
