/*
 * Turns the registered effect components into work for the renderer. EffectsSystem fills the
 * renderer's frame effects and records indicators into the shared 2D layer, while FadeSystem,
 * ordered later, builds a layer of its own and hands it over as an overlay. Both render methods
 * stop when there is no render system or GPU; collect can be called without either.
 */
#include "engine/render/effects/effects_system.h"

#include <cmath>

#include "engine/core/entity.h"
#include "engine/render/camera.h"
#include "engine/render/draw2d.h"
#include "engine/render/effects/highlight.h"
#include "engine/render/effects/offscreen_indicator.h"
#include "engine/render/effects/screen_effects.h"
#include "engine/render/effects/see_through.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

namespace eng {

EffectsSystem::EffectsSystem(Runtime& runtime) : runtime_(runtime) {}
EffectsSystem::~EffectsSystem() = default;

NightVision* EffectsSystem::activeNightVision() const {
  for (NightVision* nv : nightVisions_.live())
    if (nv->on()) return nv;
  return nullptr;
}

float EffectsSystem::seeThroughOpacity(const MeshRenderer& renderer, size_t i) const {
  const Camera* cam = Camera::main(runtime_);
  // With no main camera there is no viewpoint to open a view from, so the material stays fully
  // opaque.
  return cam ? eng::seeThroughOpacity(renderer, i, cam->transform().position(), volumes_.live()) : 1.f;
}

// Spheres are replaced, but highlights are appended and post is left untouched when no night
// vision is on, so out should arrive in its default state.
void EffectsSystem::collect(FrameEffects& out) const {
  if (const NightVision* nv = activeNightVision()) {
    out.post = {.on = true,
                .tint = nv->tint,
                .tintStrength = nv->tintStrength,
                .gain = nv->gain,
                .grain = nv->grain,
                .vignette = nv->vignette,
                .fade = nv->fade,
                .time = float(runtime_.time().unscaledTime())};
  }
  out.spheres = seeThroughSpheres(volumes_.live());
  if (const Camera* cam = Camera::main(runtime_))
    for (Highlight* h : highlights_.live()) {
      HighlightPass pass;
      // pass also decides whether the object is worth drawing; a refused highlight adds nothing to
      // the frame.
      if (h->isActiveAndEnabled() && h->pass(*cam, pass)) out.highlights.push_back(std::move(pass));
    }
}

void EffectsSystem::render() {
  RenderSystem* rs = runtime_.findSystem<RenderSystem>();
  if (!rs || !rs->hasGpu()) return;
  collect(rs->frameEffects());
  if (const Camera* cam = Camera::main(runtime_))
    for (OffScreenIndicator* i : indicators_.live())
      if (i->isActiveAndEnabled()) i->draw(*cam, rs->draw2d());
}

void FadeSystem::render() {
  RenderSystem* rs = runtime_.findSystem<RenderSystem>();
  EffectsSystem* effects = runtime_.findSystem<EffectsSystem>();
  if (!rs || !rs->hasGpu() || !effects) return;
  const Vec2 screen = runtime_.input().screenSize();
  // A separate layer keeps the fades out of the shared draw2d list, so they can go over what was
  // recorded there. Fades stack in registration order, each with its alpha scaled by its amount:
  // alpha 0.8 at amount 0.5 gives 0.4.
  Draw2D layer(rs->fonts());
  for (ScreenFade* f : effects->fades().live())
    if (f->isActiveAndEnabled() && f->amount() > 0)
      layer.rect({0, 0, screen.x, screen.y}, {f->color.r, f->color.g, f->color.b, f->color.a * f->amount()});
  if (!layer.quads().empty()) rs->drawOverlay(std::move(layer));
}

}  // namespace eng
