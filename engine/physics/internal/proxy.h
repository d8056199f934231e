// A proxy is one Bullet collision object and what it stands for: a static collider, a trigger, a rigid
// body (with its colliders as parts) or a character controller.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/entity.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet.h"

namespace eng {
class RigidBody;
class CharacterController;
}  // namespace eng

namespace eng::phys {

enum class Kind { Static, Trigger, Body, Controller };

// One side of a contact: the collider (or controller) by id, and its own entity.
struct Participant {
  uint64_t id = 0;
  Entity* entity = nullptr;
  Collider* collider = nullptr;  // null for a controller
};

// Owns a Bullet shape tree and the triangle data it points into.
struct ShapeHolder {
  std::vector<std::unique_ptr<btCollisionShape>> shapes;  // children first, root last
  std::vector<std::unique_ptr<btTriangleMesh>> meshes;
  btCollisionShape* root() const { return shapes.empty() ? nullptr : shapes.back().get(); }
  btCollisionShape* add(std::unique_ptr<btCollisionShape> s) {
    shapes.push_back(std::move(s));
    return shapes.back().get();
  }
};

// Builds the Bullet shape of desc at the given (absolute) scale, without its centre offset; null when
// the description has nothing to collide with (an empty mesh).
btCollisionShape* makeShape(const ShapeDesc& desc, const Vec3& scale, bool forBody, ShapeHolder& holder);

struct Proxy {
  Kind kind = Kind::Static;
  Entity* entity = nullptr;  // entity whose transform places the object
  Collider* collider = nullptr;
  RigidBody* body = nullptr;
  CharacterController* controller = nullptr;
  std::vector<Collider*> parts;  // body: the colliders of the shape, in compound child order
  bool compound = false;
  ShapeHolder holder;
  std::unique_ptr<btCollisionObject> object;        // a btRigidBody for bodies
  btTransform offset = btTransform::getIdentity();  // shape pose relative to the entity pose
  uint64_t version = 0;                             // transform version last synced
  int layer = 0;
  Vec3 scale{1};
  bool awake = false;  // a static moved since the last step

  btRigidBody* rigid() const { return kind == Kind::Body ? static_cast<btRigidBody*>(object.get()) : nullptr; }
  bool dynamic() const;
  // The contact participant of a Bullet child index (compound bodies), or of the whole proxy.
  Participant participant(int part) const;
  // World pose Bullet should see for the entity's current transform.
  btTransform entityPose() const;

  static Proxy* of(const btCollisionObject* o) { return o ? static_cast<Proxy*>(o->getUserPointer()) : nullptr; }
};

}  // namespace eng::phys
