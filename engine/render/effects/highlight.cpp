/*
 * Describes an object and its children as one silhouette pass for the renderer. Bounds, screen
 * rectangle and pass all draw on the same filtered set of enabled renderers with a mesh, so they
 * agree on what belongs to the object. The component is listed with EffectsSystem while enabled,
 * which asks it for a pass when collecting a frame.
 */
#include "engine/render/effects/highlight.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/effects/effects_system.h"
#include "engine/render/mesh_renderer.h"

namespace eng {

void Highlight::setSeeThrough(float intensity) { seeThrough_ = std::clamp(intensity, 0.f, 1.f); }

std::vector<MeshRenderer*> Highlight::renderers() const {
  std::vector<MeshRenderer*> out;
  for (MeshRenderer* r : entity().getComponentsInChildren<MeshRenderer>())
    if (r->isActiveAndEnabled() && r->mesh) out.push_back(r);
  return out;
}

bool Highlight::worldBounds(Bounds& out) const {
  bool any = false;
  for (MeshRenderer* r : renderers()) {
    const Bounds b = r->worldBounds();
    // The first box replaces whatever the caller left in out; later ones widen it. With no
    // renderers, out stays untouched.
    out = any ? Bounds{glm::min(out.min, b.min), glm::max(out.max, b.max)} : b;
    any = true;
  }
  return any;
}

bool Highlight::screenRect(const Camera& camera, Rect2D& out) const {
  Bounds b;
  if (!worldBounds(b)) return false;
  Vec2 lo{1e9f}, hi{-1e9f};
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the corner: i = 5 takes max x, min y and max z. All eight are projected
    // because perspective can make any of them the outermost.
    const Vec3 corner{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
    const Vec3 s = camera.worldToScreenPoint(corner);
    if (s.z <= camera.nearClip) return false;  // partly behind the camera: no sensible frame
    lo = glm::min(lo, Vec2(s));
    hi = glm::max(hi, Vec2(s));
  }
  out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return true;
}

bool Highlight::pass(const Camera& camera, HighlightPass& out) const {
  // At opacity 0.7 and intensity 0.5 the fill is 0.35. With no fill and no outline the method
  // leaves before gathering any bounds.
  const float fill = seeThroughOpacity * seeThrough_;
  if (!outline && fill <= 0) return false;
  Bounds b;
  if (!worldBounds(b) || !camera.frustum().intersects(b)) return false;
  // Lets a caller reuse the same pass without keeping parts of an earlier object.
  out.parts.clear();
  for (MeshRenderer* r : renderers()) out.parts.push_back({r->mesh, r->transform().localToWorld()});
  out.viewProjection = camera.viewProjection();
  out.viewport = camera.pixelRect();
  // A transparent colour turns the outline off while the fill can still be drawn.
  out.outline = outline ? outlineColor : Color{0, 0, 0, 0};
  out.outlineWidth = outlineWidth;
  out.seeThrough = seeThrough_;
  out.fill = {seeThroughColor.r, seeThroughColor.g, seeThroughColor.b, seeThroughColor.a * fill};
  return true;
}

void Highlight::onEnable() { runtime().system<EffectsSystem>().highlights().add(*this); }
void Highlight::onDisable() { runtime().system<EffectsSystem>().highlights().remove(*this); }

}  // namespace eng
