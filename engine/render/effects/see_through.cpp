/*
 * Works out how far see-through volumes open a material. One path turns active volumes into plain
 * spheres and evaluates a single surface point against them; the other evaluates a whole object's
 * bounds. Both start from 1 and keep the lowest opacity found, so overlapping volumes don't
 * multiply. Volumes are in the EffectsSystem's list only while enabled.
 */
#include "engine/render/effects/see_through.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/runtime.h"
#include "engine/render/effects/effects_system.h"
#include "engine/render/mesh_renderer.h"

namespace eng {

namespace {

// Clamping finds the box's nearest point to p; inside the box the distance is 0.
float distanceToBounds(const Vec3& p, const Bounds& b) { return glm::length(p - glm::clamp(p, b.min, b.max)); }

}  // namespace

void SeeThroughVolume::onEnable() { runtime().system<EffectsSystem>().volumes().add(*this); }
void SeeThroughVolume::onDisable() { runtime().system<EffectsSystem>().volumes().remove(*this); }

std::vector<SeeThroughSphere> seeThroughSpheres(const std::vector<SeeThroughVolume*>& volumes) {
  std::vector<SeeThroughSphere> out;
  for (const SeeThroughVolume* v : volumes) {
    if (!v->isActiveAndEnabled()) continue;
    // Past the limit, list order decides which volumes count; inactive ones take no slot.
    if (out.size() == size_t(kMaxSeeThroughSpheres)) break;
    out.push_back({v->transform().position(), v->radius, v->cameraDistance, v->minOpacity, v->softness});
  }
  return out;
}

float seeThroughOpacityAt(float strength, const Vec3& point, const Vec3& eye,
                          const std::vector<SeeThroughSphere>& spheres) {
  if (strength <= 0) return 1;
  const Vec3 ray = point - eye;
  const float reach = glm::length(ray);
  // The floor avoids dividing by zero when the point is at the eye.
  const Vec3 dir = ray / std::max(reach, 1e-4f);
  float opacity = 1;
  for (const SeeThroughSphere& s : spheres) {
    if (glm::length(s.centre - eye) > s.cameraDistance) continue;
    const Vec3 toCentre = s.centre - eye;
    // Distance along the view ray to where it passes closest to the centre. It is negative for a
    // sphere behind the eye, which the next test then skips.
    const float along = glm::dot(toCentre, dir);
    if (reach >= along) continue;  // surfaces behind the centre stay solid
    const float off = glm::length(toCentre - dir * along);
    // Radius 1.5 with softness 0.3 is fully open up to 1.05 m off the ray and solid from 1.5 m.
    // The minimum softness is there to keep the two edges apart.
    const float rim = glm::smoothstep(s.radius * (1 - std::clamp(s.softness, kMinSoftness, 1.f)), s.radius, off);
    // Strength 0.5 with a minimum opacity of 0.15 opens to 0.575.
    const float open = lerp(1.f, s.minOpacity, std::min(strength, 1.f));
    opacity = std::min(opacity, lerp(open, 1.f, rim));
  }
  return opacity;
}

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
  // Nothing to open without a material, and no bounds to test without a mesh.
  if (!m || !renderer.mesh) return 1;
  return seeThroughOpacity(m->getFloat(SeeThroughVolume::kStrengthProperty), renderer.worldBounds(), cameraPosition,
                           volumes);
}

}  // namespace eng
