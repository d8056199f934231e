// The physics world: one per runtime (runtime.system<PhysicsWorld>()), stepped in the fixed-step phase
// after the components' onFixedUpdate. It keeps Bullet out of sight: components and queries speak in
// engine types only. The layer collision table comes from content/physics.json when it is created.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/fwd.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/physics/collision_table.h"

namespace eng {

class Collider;
class RigidBody;
class CharacterController;

namespace phys {
struct Impl;
}

struct RaycastHit {
  Vec3 point{0};
  Vec3 normal{0, 1, 0};
  float distance = 0;            // metres from the origin along the direction
  Entity* entity = nullptr;      // the collider's own entity (or the controller's)
  Collider* collider = nullptr;  // null when a character controller was hit
};

// Which layers a query sees and whether triggers count.
struct QueryFilter {
  uint32_t layerMask = kAllLayers;
  bool hitTriggers = false;
  bool hitMoving = true;  // rigid bodies and character controllers count
};

class PhysicsWorld : public System {
 public:
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;

  int order() const override { return -100; }
  void fixedStep(float dt) override;

  CollisionTable& collisionTable() { return table_; }
  // Re-applies the table (after editing it) to everything in the world.
  void applyCollisionTable();
  Vec3 gravity() const { return table_.gravity(); }
  void setGravity(const Vec3& g);

  // First hit along a ray; direction need not be normalised.
  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    QueryFilter filter = {});
  // Every hit along a ray, nearest first.
  std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                     QueryFilter filter = {});
  // First hit of a sphere swept along a ray.
  std::optional<RaycastHit> sphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                                       QueryFilter filter = {});
  // Entities whose colliders (or controllers) overlap the sphere or the box.
  std::vector<Entity*> overlapSphere(const Vec3& centre, float radius, QueryFilter filter = {});
  std::vector<Entity*> overlapBox(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation,
                                  QueryFilter filter = {});

  // Brings every shape in line with its transform (queries and steps do this themselves).
  void syncTransforms();
  // Number of objects in the Bullet world (statics, triggers, bodies, controllers).
  size_t objectCount() const;

  Runtime& runtime() const { return runtime_; }
  phys::Impl& impl() { return *impl_; }

 private:
  friend class Collider;
  friend class RigidBody;
  friend class CharacterController;

  void loadTable();

  Runtime& runtime_;
  CollisionTable table_;
  std::unique_ptr<phys::Impl> impl_;
};

}  // namespace eng
