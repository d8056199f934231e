// Draws rig parts: a mesh renderer per part with a shared mesh per shape and size and one shared
// material per runtime, coloured through the renderer's tint so figures draw instanced.
#pragma once

#include <map>
#include <tuple>

#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

class RigPart;

class PartMeshes : public System {
 public:
  explicit PartMeshes(Runtime&) {}
  MeshPtr mesh(int shape, const Vec3& size);
  const MaterialPtr& material();
  // Meshes kept; those no part of the new scene uses are let go at every scene load, so figures of
  // ever new sizes day after day do not pile up (with their GPU copies).
  size_t cachedMeshes() const { return meshes_.size(); }
  void sceneUnloaded() override;

 private:
  std::map<std::tuple<int, int, int, int>, MeshPtr> meshes_;  // by shape and size in millimetres
  MaterialPtr material_;
};

// Gives the part a mesh renderer that follows its colour.
void attachPartVisual(RigPart& part);

}  // namespace eng
