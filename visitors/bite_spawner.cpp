/*
 * Places the mark once, at start, where a ray from a random point around the character meets its
 * surface.
 */
#include "visitors/bite_spawner.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"

namespace gw {

void BiteSpawner::onStart() {
  if (!character || !objectToSpawn) return;
  eng::Runtime& rt = runtime();
  const eng::Vec3 target = character->transform().position();
  // The offset has length radius, so a ray of that length ends exactly at the character's
  // position.
  const eng::Vec3 origin = target + random().onUnitSphere() * radius;
  eng::QueryFilter filter;
  filter.layerMask = rt.layers().mask({kCharacterLayer});
  const auto hit = rt.system<eng::PhysicsWorld>().raycast(origin, target - origin, radius, filter);
  const eng::Quat none(1, 0, 0, 0);
  if (!hit) {
    eng::logInfo("Raycast did not hit the character. Spawning at a fixed position.");
    rt.instantiate(objectToSpawn, target + eng::kUp, none);
    return;
  }
  eng::Entity* mark = rt.instantiate(objectToSpawn, hit->point, none);
  // Turns the mark to face out of the surface it lies on.
  if (mark && mark->getComponent<eng::MeshRenderer>()) mark->transform().setForward(hit->normal);
}

}  // namespace gw
