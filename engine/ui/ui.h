// engine/ui: screen-space interface built from entities under a Canvas.
//
// - Canvas (canvas.h): the root, 1920x1080 canvas units scaled to the screen; CanvasGroup fades,
//   disables or lets hits through a subtree; RectMask clips a subtree.
// - RectTransform (rect_transform.h): anchors, pivot, anchored position, size, scale; sibling order
//   is the entity's child order (later siblings draw on top).
// - Graphics (graphic.h, text.h): Image (sprites from sprite.h, or solid colour), RawImage (an
//   external texture such as a render texture), Label (UTF-8 text, wrap, alignment, preferred width),
//   Vignette (vignette.h: darkened screen edges, applied by the renderer as it shades the 3D picture).
// - Controls: Button (selectable.h), Slider (slider.h), ScrollRect (scroll_rect.h).
// - EventSystem (event_system.h): pointer and selection events from the input frame, delivered to
//   components implementing the interfaces of handlers.h.
// - UiSystem (ui_system.h): hit testing and the draw list the renderer consumes.
// - VerticalLayout (layout.h) stacks rows; widgets.h builds ready-styled panels, labels, buttons,
//   sliders and scroll lists.
//
// Everything works headless; only drawing needs the renderer. uiElement() below builds an entity
// with a RectTransform under a parent, the usual first step of building a panel in code.
#pragma once

#include <string>

#include "engine/core/entity.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/handlers.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/vignette.h"

namespace eng {

// A new entity with a RectTransform under parent (an entity with a RectTransform or a Canvas).
inline RectTransform& uiElement(Runtime& runtime, std::string name, Entity& parent) {
  Entity& e = runtime.createEntity(std::move(name), &parent);
  return e.addComponent<RectTransform>();
}

}  // namespace eng
