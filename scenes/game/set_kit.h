// Small helpers for building set pieces under one root.
#pragma once

#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace scenes {

struct SetKit {
  eng::Runtime& rt;
  eng::Entity& root;

  // A visible prop at a local pose under parent (the root when null).
  eng::Entity& prop(const char* name, eng::MeshPtr mesh, eng::MaterialPtr material, eng::Vec3 position,
                    eng::Vec3 euler = eng::Vec3(0), eng::Entity* parent = nullptr) {
    eng::Entity& e = rt.createEntity(name, parent ? parent : &root);
    e.transform().setLocalPosition(position);
    e.transform().setLocalEulerAngles(euler);
    e.addComponent<eng::MeshRenderer>(std::move(mesh), std::move(material));
    return e;
  }
  // A prop with a static box collider of the given size, so it blocks walkers and shapes the navmesh.
  eng::Entity& solid(const char* name, eng::MeshPtr mesh, eng::MaterialPtr material, eng::Vec3 position,
                     eng::Vec3 colliderSize, eng::Vec3 euler = eng::Vec3(0)) {
    eng::Entity& e = prop(name, std::move(mesh), std::move(material), position, euler);
    e.addComponent<eng::BoxCollider>().setSize(colliderSize);
    return e;
  }
  // An empty scene point at a world position and yaw.
  eng::Entity& point(const char* name, eng::Vec3 position, float yaw = 0) {
    eng::Entity& e = rt.createEntity(name, &root);
    e.transform().setPosition(position);
    e.transform().setEulerAngles({0, yaw, 0});
    return e;
  }
};

}  // namespace scenes
