/*
 * Keeps a body's settings and passes them on to the Bullet body when there is one. Setting changes
 * queue a rebuild, velocities are written straight through, and pushes and explosions wait in
 * lists that Impl::applyPushes empties during the next fixed step. onEnable must find the world
 * before any of this reaches Bullet.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/internal/world_impl.h"

namespace eng {

namespace {

// Returns null while the component is disabled or has no proxy yet, so callers must test the
// result.
btRigidBody* bulletBody(PhysicsWorld* world, const RigidBody& b) {
  if (!world) return nullptr;
  phys::Proxy* p = world->impl().proxyOf(b);
  return p ? p->rigid() : nullptr;
}

}  // namespace

RigidBody::RigidBody() = default;
RigidBody::~RigidBody() = default;

void RigidBody::changed() {
  if (world_) world_->impl().markBody(*this);
}

void RigidBody::setKinematic(bool on) {
  // Setting the same value again queues no rebuild and leaves the stored velocities alone.
  if (kinematic_ == on) return;
  kinematic_ = on;
  if (on) velocity_ = angular_ = Vec3(0);
  changed();
}

Vec3 RigidBody::velocity() const {
  const btRigidBody* rb = bulletBody(world_, *this);
  return rb ? phys::toVec(rb->getLinearVelocity()) : velocity_;
}

void RigidBody::setVelocity(const Vec3& v) {
  // Stored first, so the value is kept even when no Bullet body exists yet.
  velocity_ = v;
  if (btRigidBody* rb = bulletBody(world_, *this); rb && !kinematic_) {
    // The linear factor removes motion on blocked axes: factor (0, 1, 1) turns (3, 0, 2) into (0,
    // 0, 2).
    rb->setLinearVelocity(phys::toBt(v) * rb->getLinearFactor());
    rb->activate(true);
  }
}

Vec3 RigidBody::angularVelocity() const {
  const btRigidBody* rb = bulletBody(world_, *this);
  return rb ? phys::toVec(rb->getAngularVelocity()) : angular_;
}

void RigidBody::setAngularVelocity(const Vec3& w) {
  angular_ = w;
  if (btRigidBody* rb = bulletBody(world_, *this); rb && !kinematic_) {
    rb->setAngularVelocity(phys::toBt(w) * rb->getAngularFactor());
    rb->activate(true);
  }
}

void RigidBody::addForce(const Vec3& force, ForceMode mode) { pushes_.push_back({force, Vec3(0), mode, false, false}); }

void RigidBody::addForceAtPosition(const Vec3& force, const Vec3& point, ForceMode mode) {
  pushes_.push_back({force, point, mode, true, false});
}

void RigidBody::addTorque(const Vec3& torque, ForceMode mode) {
  pushes_.push_back({torque, Vec3(0), mode, false, true});
}

void RigidBody::addExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
  // Range and direction are worked out at the step, from where the body is then.
  explosions_.push_back({force, radius, upwardsModifier, centre, mode});
}

bool RigidBody::isSleeping() const {
  const btRigidBody* rb = bulletBody(world_, *this);
  return rb && !kinematic_ && rb->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::wakeUp() {
  if (btRigidBody* rb = bulletBody(world_, *this)) rb->activate(true);
}

void RigidBody::onEnable() {
  world_ = &runtime().system<PhysicsWorld>();
  world_->impl().enlist(*this);
}

void RigidBody::onDisable() {
  if (world_) world_->impl().dismiss(*this);
  world_ = nullptr;
  // Pending pushes are dropped, so they cannot fire when the body is enabled again.
  pushes_.clear();
  explosions_.clear();
}

}  // namespace eng
