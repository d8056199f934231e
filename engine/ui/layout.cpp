/*
 * Rewrites the anchors, pivot, size and position of each active child rectangle in child order,
 * skipping other children without leaving a gap, then optionally sets the container's height from
 * what was placed.
 */
#include "engine/ui/layout.h"

#include <algorithm>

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
    // With both anchors on the parent's top edge, sizeDelta.y is the whole height, so the row
    // keeps it.
    const float h = r->sizeDelta().y;
    r->setAnchors({0, 1}, {1, 1});
    r->setPivot({0.5f, 1});
    r->setSizeDelta({-(padding.x + padding.z), h});
    r->setAnchoredPosition({(padding.x - padding.z) * 0.5f, y});
    y -= h * r->scale().y;
  }
  if (fitHeight) {
    // Top padding 10, rows of 30 and 40 and spacing 8 bring y to -88; bottom padding 5 makes 93.
    const float height = -y + padding.y;
    self->setSize({self->size().x, height});
  }
}

void GridLayout::apply() {
  RectTransform* self = entity().getComponent<RectTransform>();
  if (!self || columns < 1) return;
  int index = 0;
  for (Entity* child : entity().children()) {
    RectTransform* r = child->activeSelf() ? child->getComponent<RectTransform>() : nullptr;
    if (!r) continue;
    const int col = index % columns, row = index / columns;
    r->place({0, 1}, {0, 1}, {padding.x + col * (cellSize.x + spacing.x), -padding.w - row * (cellSize.y + spacing.y)},
             cellSize);
    ++index;
  }
  if (fitHeight) {
    // Rounds up: 5 children in 4 columns give (5 + 3) / 4 = 2 rows.
    const int rows = (index + columns - 1) / columns;
    const float height = padding.w + padding.y + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    self->setSize({self->size().x, height});
  }
}

}  // namespace eng
