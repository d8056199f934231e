// MeshRenderer: draws a mesh with one material per sub-mesh (the last one repeats), through every
// camera whose culling mask holds the entity's layer, while the component is enabled and its entity
// active. Renderers sharing a mesh and material are drawn instanced.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh(std::move(mesh)), materials{std::move(material)} {}

  MeshPtr mesh;
  std::vector<MaterialPtr> materials;
  Color tint{1, 1, 1, 1};  // per-renderer colour multiplier that keeps instancing

  // The first material (null when none).
  const MaterialPtr& material() const;
  void setMaterial(MaterialPtr m);
  // Material used for sub-mesh i.
  Material* materialFor(size_t i) const;
  // World-space bounds of the mesh under the entity's transform.
  Bounds worldBounds() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderSystem;
  int slot_ = -1;  // index in the render system's list
  mutable uint64_t boundsVersion_ = ~0ull;
  mutable uint64_t boundsMesh_ = ~0ull;
  mutable const Mesh* boundsMeshPtr_ = nullptr;
  mutable Bounds worldBounds_;
};

}  // namespace eng
