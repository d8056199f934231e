// The fixed step: rebuilds, pose sync from transforms, pushes, the Bullet step and the write-back.
#include "engine/physics/character_controller.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/rigid_body.h"

namespace eng::phys {

// Each queue is swapped for an empty one before it is walked, so a rebuild can queue more work
// without disturbing the loop.
void Impl::sync() {
  for (int pass = 0; pass < 4; ++pass) {
    if (dirtyColliders.empty() && dirtyBodies.empty() && dirtyControllers.empty()) break;
    // Rebuilding one kind can queue another (a body releasing its colliders): repeat until settled.
    for (Collider* c : std::exchange(dirtyColliders, {})) rebuildCollider(*c);
    for (RigidBody* b : std::exchange(dirtyBodies, {})) rebuildBody(*b);
    for (CharacterController* k : std::exchange(dirtyControllers, {})) rebuildController(*k);
  }
  for (auto& [c, p] : proxies) syncPose(*p);
  if (!dirtyColliders.empty() || !dirtyBodies.empty()) sync();  // scale changes found above
}

void Impl::syncPose(Proxy& p) {
  // Layers outside 0 to 31 count as layer 0, as the masks have 32 bits. This runs before the
  // version test, so a layer change is noticed even when nothing moved.
  const int layer = p.entity->layer() >= 0 && p.entity->layer() < 32 ? p.entity->layer() : 0;
  if (layer != p.layer) refilter(p);
  const Transform& t = p.entity->transform();
  if (t.version() == p.version) return;
  p.version = t.version();
  // Scale is part of the shape, so a change queues a rebuild instead of moving the object; sync
  // then runs again to carry it out.
  if (p.kind != Kind::Controller && glm::length(glm::abs(t.lossyScale()) - p.scale) > 1e-5f) {
    if (p.body) markBody(*p.body);
    if (p.collider) markCollider(*p.collider);
    return;
  }
  const btTransform pose = p.entityPose();
  btCollisionObject& o = *p.object;
  o.setWorldTransform(pose);
  if (p.dynamic()) {
    o.setInterpolationWorldTransform(pose);
    o.activate(true);
  } else if (p.kind == Kind::Static || p.kind == Kind::Trigger) {
    // A moved static behaves as kinematic for the next step: it meets other statics and wakes bodies.
    o.setCollisionFlags((o.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                        btCollisionObject::CF_KINEMATIC_OBJECT);
    o.setActivationState(ACTIVE_TAG);
    // The flag keeps a proxy from entering the awake list twice between steps.
    if (!p.awake) {
      p.awake = true;
      awake.push_back(&p);
    }
  }
  // Refreshes the broadphase box now, so a query straight after sync finds the object in its new
  // place.
  world.updateSingleAabb(&o);
}

void Impl::applyPushes(Proxy& p) {
  RigidBody& b = *p.body;
  btRigidBody& rb = *p.rigid();
  // Both queues are emptied before the kinematic test, so pushes made on a kinematic body are
  // dropped and not saved up for later.
  auto pushes = std::exchange(b.pushes_, {});
  auto explosions = std::exchange(b.explosions_, {});
  if (b.isKinematic()) return;
  const float mass = std::max(b.mass(), 1e-3f);
  const btVector3 com = rb.getCenterOfMassPosition();
  for (const RigidBody::Explosion& e : explosions) {
    btVector3 lo, hi;
    rb.getAabb(lo, hi);
    const Vec3 nearest = glm::clamp(e.centre, toVec(lo), toVec(hi));
    const float dist = glm::length(nearest - e.centre);
    if (e.radius > 0 && dist > e.radius) continue;
    // With radius 10, a body whose box is 4 metres away gets 0.6 of the force. Radius 0 gives full
    // force at any distance.
    const float falloff = e.radius > 0 ? 1 - dist / e.radius : 1;
    Vec3 dir = nearest - (e.centre - Vec3(0, e.upwards, 0));
    // A centre inside the box is its own nearest point and leaves no direction, so the push goes
    // towards the centre of mass, or up if that coincides too.
    if (glm::length(dir) < 1e-5f) dir = toVec(com) - e.centre;
    dir = glm::length(dir) < 1e-5f ? kUp : glm::normalize(dir);
    pushes.push_back({dir * (e.force * falloff), nearest, e.mode, true, false});
  }
  for (const RigidBody::Push& push : pushes) {
    const bool perMass = push.mode == ForceMode::Acceleration || push.mode == ForceMode::VelocityChange;
    const bool instant = push.mode == ForceMode::Impulse || push.mode == ForceMode::VelocityChange;
    if (push.torque) {
      // Per-mass turns change the angular velocity directly, bypassing inertia, so the angular
      // factor must be applied by hand here; Bullet's torque calls apply it themselves.
      const btVector3 w = toBt(push.amount) * rb.getAngularFactor();
      if (perMass)
        rb.setAngularVelocity(rb.getAngularVelocity() + w * (instant ? 1.f : Time::kFixedStep));
      else if (instant)
        rb.applyTorqueImpulse(toBt(push.amount));
      else
        rb.applyTorque(toBt(push.amount));
      continue;
    }
    // Bullet divides by mass, so per-mass modes multiply by it first: a change of 3 m/s on 4 kg
    // becomes an impulse of 12.
    const btVector3 f = toBt(push.amount * (perMass ? mass : 1.f));
    const btVector3 arm = push.atPoint ? toBt(push.point) - com : btVector3(0, 0, 0);
    if (instant)
      rb.applyImpulse(f, arm);
    else
      rb.applyForce(f, arm);
  }
  // Explosions out of range added no push, so they leave a sleeping body asleep.
  if (!pushes.empty()) rb.activate(true);
}

void Impl::writeBack() {
  for (auto& [c, p] : proxies) {
    if (!p->dynamic() || !p->object->isActive()) continue;
    const btTransform& pose = p->object->getWorldTransform();
    Transform& t = p->entity->transform();
    t.setPositionAndRotation(toVec(pose.getOrigin()), toQuat(pose.getRotation()));
    // Records the version of our own write; otherwise the next syncPose would take it for an
    // outside move and wake the body every step.
    p->version = t.version();
  }
}

// Sync comes first so that pushes reach rebuilt bodies, and contacts are dispatched last so that
// callbacks see the poses already written back.
void Impl::step(float dt) {
  sync();
  for (auto& [c, p] : proxies)
    if (p->kind == Kind::Body) applyPushes(*p);
  // Zero substeps makes Bullet advance by exactly dt, without its own accumulator.
  world.stepSimulation(dt, 0);
  writeBack();
  for (Proxy* p : std::exchange(awake, {})) {
    p->awake = false;
    p->object->setActivationState(ISLAND_SLEEPING);
  }
  TouchMap nextTriggers, nextCollisions;
  gatherContacts(nextTriggers, nextCollisions);
  dispatchContacts(std::move(nextTriggers), true);
  dispatchContacts(std::move(nextCollisions), false);
}

}  // namespace eng::phys
