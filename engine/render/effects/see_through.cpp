#include "engine/render/effects/see_through.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/runtime.h"
#include "engine/render/effects/effects_system.h"
#include "engine/render/mesh_renderer.h"

namespace eng {

namespace {

float distanceToBounds(const Vec3& p, const Bounds& b) { return glm::length(p - glm::clamp(p, b.min, b.max)); }

}  // namespace

void SeeThroughVolume::onEnable() { runtime().system<EffectsSystem>().volumes().add(*this); }
void SeeThroughVolume::onDisable() { runtime().system<EffectsSystem>().volumes().remove(*this); }

float seeThroughOpacity(float strength, const Bounds& bounds, const Vec3& cameraPosition,
                        const std::vector<SeeThroughVolume*>& volumes) {
  if (strength <= 0) return 1;
  float opacity = 1;
  for (const SeeThroughVolume* v : volumes) {
    if (!v->isActiveAndEnabled()) continue;
    const Vec3 centre = v->transform().position();
    if (glm::length(cameraPosition - centre) > v->cameraDistance) continue;
    if (distanceToBounds(centre, bounds) > v->radius) continue;
    const float open = lerp(1.f, v->minOpacity, std::min(strength, 1.f));
    opacity = std::min(opacity, open);
  }
  return opacity;
}

float seeThroughOpacity(const MeshRenderer& renderer, size_t i, const Vec3& cameraPosition,
                        const std::vector<SeeThroughVolume*>& volumes) {
  const Material* m = renderer.materialFor(i);
  if (!m || !renderer.mesh) return 1;
  return seeThroughOpacity(m->getFloat(SeeThroughVolume::kStrengthProperty), renderer.worldBounds(), cameraPosition,
                           volumes);
}

}  // namespace eng
