// The Bullet side of PhysicsWorld: the dynamics world, the proxies of every registered component, the
// rebuild queue and the contact bookkeeping that turns manifolds into enter, stay and exit events.
#pragma once

#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/events.h"
#include "engine/physics/internal/proxy.h"
#include "engine/physics/physics_world.h"

namespace eng::phys {

// A touching pair, ordered by participant id.
struct Touch {
  Ref<Entity> a, b;
  Collision toA, toB;  // what each side is told (collisions only)
};
using TouchKey = std::pair<uint64_t, uint64_t>;
using TouchMap = std::map<TouchKey, Touch>;

struct SweepHit {
  bool hit = false;
  float distance = 0;  // metres travelled before touching
  Vec3 point{0};
  Vec3 normal{0, 1, 0};
  const Proxy* proxy = nullptr;
  int part = -1;
};

struct Impl {
  // Contact pools sized for a scene of a few hundred bodies (Bullet's defaults of 4096 hold 4.4 MB
  // from the start); past them Bullet allocates from the heap as needed.
  static btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
  }

  explicit Impl(PhysicsWorld& owner);
  ~Impl();

  PhysicsWorld& owner;
  btDefaultCollisionConfiguration config{poolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::unordered_set<const Component*> registered;
  std::unordered_map<const Component*, std::unique_ptr<Proxy>> proxies;
  std::unordered_map<const Collider*, RigidBody*> ownerOf;
  std::vector<Collider*> dirtyColliders;
  std::vector<RigidBody*> dirtyBodies;
  std::vector<CharacterController*> dirtyControllers;
  std::vector<Proxy*> awake;
  TouchMap triggers, collisions;

  // Registration, called from the components' onEnable/onDisable and setters.
  void enlist(Component& c);
  void dismiss(Component& c);
  void markCollider(Collider& c);
  void markBody(RigidBody& b);
  void markController(CharacterController& k);
  // Delivers exit events for every pair that participant id is part of, and forgets them.
  void forget(uint64_t id);

  // Applies queued rebuilds, then brings every proxy in line with its transform and layer.
  void sync();
  void step(float dt);

  Proxy* proxyOf(const Component& c) const;
  RigidBody* bodyFor(const Collider& c) const;
  void addObject(Proxy& p);
  void removeProxy(const Component& c);
  void refilter(Proxy& p);

  // Queries.
  SweepHit sweep(const btConvexShape& shape, const Vec3& from, const Vec3& dir, float distance,
                 const Proxy* self) const;
  bool blocks(const Proxy& other, const Proxy* self) const;

 private:
  void keepVelocity(RigidBody& b, const btRigidBody& rb);
  void rebuildCollider(Collider& c);
  void rebuildBody(RigidBody& b);
  void rebuildController(CharacterController& k);
  void syncPose(Proxy& p);
  void applyPushes(Proxy& p);
  void writeBack();
  void gatherContacts(TouchMap& nextTriggers, TouchMap& nextCollisions) const;
  void dispatchContacts(TouchMap next, bool trigger);
};

// Calls fn on every created, not destroyed component of entity (a snapshot, so callbacks may add more).
template <class F>
void deliver(Entity& entity, F&& fn) {
  std::vector<Ref<Component>> list;
  for (const auto& c : entity.components()) list.emplace_back(c.get());
  for (auto& ref : list)
    if (Component* c = ref.get(); c && c->created()) fn(*c);
}

}  // namespace eng::phys
