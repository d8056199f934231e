/*
 * Each late update, multiplies the vignette's own alpha by that of the canvas groups above it,
 * finds the nearest canvas, and writes the look to the renderer if it is darker than what is
 * there.
 */
#include "engine/ui/vignette.h"

#include "engine/core/entity.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"

namespace eng {

void Vignette::onLateUpdate() {
  float alpha = drawnColor().a;
  const Canvas* canvas = nullptr;
  for (const Entity* e = &entity(); e; e = e->parent()) {
    if (const auto* group = e->getComponent<CanvasGroup>()) alpha *= group->alpha();
    if (!canvas) canvas = e->getComponent<Canvas>();
  }
  if (alpha <= 0 || !canvas) return;
  ScreenVignette& look = runtime().system<RenderSystem>().frameEffects().vignette;
  if (alpha <= look.darkness) return;
  // Canvas units become pixels: at scale 0.5 a reach of 540 is 270 pixels.
  const float pixels = canvas->scaleFactor();
  look = {alpha, reach * pixels, cornerRadius * pixels};
}

}  // namespace eng
