/*
 * Gives each rig part a renderer whose mesh comes from a cache keyed by shape and size, with one
 * material for all. Colour travels separately: the part's onColor hook passes it to the renderer's
 * tint, so the shared material stays white.
 */
#include "engine/anim/part_visuals.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/rig_part.h"
#include "engine/core/entity.h"
#include "engine/render/mesh_renderer.h"

namespace eng {

MeshPtr PartMeshes::mesh(int shape, const Vec3& size) {
  auto mm = [](float v) { return static_cast<int>(std::lround(v * 1000)); };
  // Sizes that round to the same millimetre share the mesh built first: 0.0996 and 0.1004 both
  // give 100.
  auto key = std::make_tuple(shape, mm(size.x), mm(size.y), mm(size.z));
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  const float radius = std::min(size.x, size.z) / 2;
  MeshPtr m;
  switch (static_cast<PartShape>(shape)) {
    case PartShape::Box:
      m = meshes::box(size);
      break;
    case PartShape::Sphere:
      m = meshes::sphere(radius, {}, 12, 8);
      break;
    case PartShape::Capsule:
      m = meshes::capsule(radius, std::max(size.y, 2 * radius), {}, 12, 6);
      break;
    case PartShape::Cylinder:
      m = meshes::cylinder(radius, size.y, {}, 12);
      break;
  }
  meshes_[key] = m;
  return m;
}

void PartMeshes::sceneUnloaded() {
  // A count of 1 means the cache is the last owner.
  std::erase_if(meshes_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

const MaterialPtr& PartMeshes::material() {
  if (!material_) {
    material_ = makeMaterial(Color{1, 1, 1, 1});
    material_->smoothness = 0.15f;
  }
  return material_;
}

void attachPartVisual(RigPart& part) {
  PartMeshes& cache = part.runtime().system<PartMeshes>();
  auto& renderer =
      part.entity().addComponent<MeshRenderer>(cache.mesh(static_cast<int>(part.shape), part.size), cache.material());
  // The hook fires on later changes, so the present colour is copied here.
  renderer.tint = part.color();
  // Holds a Ref because the renderer may be gone while the part still changes colour.
  part.onColor = [r = Ref<MeshRenderer>(&renderer)](const Color& c) {
    if (MeshRenderer* m = r.get()) m->tint = c;
  };
}

}  // namespace eng
