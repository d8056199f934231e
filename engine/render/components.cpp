/*
 * Supplies mesh renderers with material lookup and cached world bounds, keeps renderers and lights
 * registered with RenderSystem while enabled, and builds light entities.
 */
#include "engine/core/entity.h"
#include "engine/core/runtime.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

namespace eng {

const MaterialPtr& MeshRenderer::material() const {
  // Static because the function returns a reference, which must outlive the call.
  static const MaterialPtr kNone;
  return materials.empty() ? kNone : materials.front();
}

void MeshRenderer::setMaterial(MaterialPtr m) {
  if (materials.empty())
    materials.push_back(std::move(m));
  else
    materials.front() = std::move(m);
}

Material* MeshRenderer::materialFor(size_t i) const {
  if (materials.empty()) return nullptr;
  // Submeshes past the end share the last material: with two materials, index 5 gives
  // materials[1]. The empty check above keeps size() - 1 from wrapping.
  return materials[std::min(i, materials.size() - 1)].get();
}

Bounds MeshRenderer::worldBounds() const {
  const uint64_t version = transform().version();
  const uint64_t meshVersion = mesh ? mesh->version() : 0;
  // The box is recomputed when the transform or the mesh changes. The pointer is compared as well,
  // since two different meshes can have equal version numbers.
  if (version != boundsVersion_ || meshVersion != boundsMesh_ || mesh.get() != boundsMeshPtr_) {
    worldBounds_ = mesh ? mesh->bounds().transformed(transform().localToWorld()) : Bounds{};
    boundsVersion_ = version;
    boundsMesh_ = meshVersion;
    boundsMeshPtr_ = mesh.get();
  }
  return worldBounds_;
}

void MeshRenderer::onEnable() { runtime().system<RenderSystem>().add(*this); }
void MeshRenderer::onDisable() { runtime().system<RenderSystem>().remove(*this); }

void Light::onEnable() { runtime().system<RenderSystem>().add(*this); }
void Light::onDisable() { runtime().system<RenderSystem>().remove(*this); }

Light& addLight(Runtime& rt, Entity& parent, const char* name, const LightLook& look, const Vec3& position,
                const Vec3& target) {
  Entity& e = rt.createEntity(name, &parent);
  e.transform().setPosition(position);
  // Aiming comes after placing, because the direction depends on where the light stands.
  e.transform().lookAt(target);
  auto& l = e.addComponent<Light>(look.type);
  l.color = look.color;
  l.intensity = look.intensity;
  l.range = look.range;
  return l;
}

}  // namespace eng
