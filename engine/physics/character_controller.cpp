/*
 * Moves a capsule through the physics world and keeps three things in step: the entity's
 * transform, the collision object and the recorded transform version. Setters that alter the
 * capsule's form only mark the controller, and move() calls sync() before it looks up the proxy.
 * Without a world or a proxy, move() does nothing and reports no contact.
 */
#include "engine/physics/character_controller.h"

#include <cmath>

#include "engine/core/entity.h"
#include "engine/core/runtime.h"
#include "engine/physics/internal/motion.h"

namespace eng {

namespace {

uint64_t nextControllerId() {
  // Shares the id space with colliders without clashing: controllers count down from the top.
  static uint64_t counter = ~uint64_t(0);
  // Colliders count up from 1, so the two ranges would meet only after 2^64 ids.
  return counter--;
}

}  // namespace

CharacterController::CharacterController() : id_(nextControllerId()) {}
CharacterController::~CharacterController() = default;

void CharacterController::changed() {
  if (world_) world_->impl().markController(*this);
}

void CharacterController::setHeight(float h) {
  if (h == height_) return;
  height_ = h;
  changed();
}

void CharacterController::setRadius(float r) {
  if (r == radius_) return;
  radius_ = r;
  changed();
}

void CharacterController::setCenter(const Vec3& c) {
  center_ = c;
  changed();
}

void CharacterController::onEnable() {
  world_ = &runtime().system<PhysicsWorld>();
  world_->impl().enlist(*this);
}

void CharacterController::onDisable() {
  if (world_) world_->impl().dismiss(*this);
  world_ = nullptr;
  grounded_ = false;
  velocity_ = Vec3(0);
}

uint32_t CharacterController::move(const Vec3& delta) {
  if (!world_) return kCollidedNone;
  phys::Impl& impl = world_->impl();
  impl.sync();
  phys::Proxy* self = impl.proxyOf(*this);
  if (!self) return kCollidedNone;
  phys::MotionParams params;
  params.skin = std::max(skin_, 1e-4f);
  params.stepOffset = std::min(stepOffset_, height_);
  // Never less than the radius: height 0.6 with radius 0.5 gives 0.5, a plain sphere.
  params.halfHeight = std::max(height_ / 2, radius_);
  // The slope limit as the upward part of a unit normal: 45 degrees gives about 0.707. The clamp
  // keeps it from going negative, which would admit overhangs.
  params.minGroundUp = std::cos(glm::radians(std::clamp(slopeLimit_, 0.f, 90.f)));
  const Vec3 start = phys::toVec(self->object->getWorldTransform().getOrigin());
  phys::MotionResult r = phys::Motion(impl, *self, params).run(start, delta, grounded_);

  Transform& t = entity().transform();
  // r.end is the capsule's centre, so the turned offset is taken off: end y 3 with centre y 1 and
  // no rotation puts the entity at y 2.
  t.setPosition(r.end - t.rotation() * center_);
  self->object->setWorldTransform(self->entityPose());
  // The broadphase works from stored bounds, which would otherwise still lie at the old place.
  impl.world.updateSingleAabb(self->object.get());
  self->version = t.version();

  const float dt = time().deltaTime();
  // Uses the distance covered, not the one asked for: 0.04 m in 0.02 s gives 2 m/s even if delta
  // was 0.1 m.
  velocity_ = dt > 0 ? (r.end - start) / dt : Vec3(0);
  grounded_ = r.grounded;
  flags_ = r.flags;
  if (dispatching_ == 0) {
    // A move made from inside a hit callback reports nothing, so callbacks cannot recurse for ever.
    ++dispatching_;
    for (const ControllerHit& hit : r.hits) phys::deliver(entity(), [&](Component& c) { c.onControllerHit(hit); });
    --dispatching_;
  }
  return flags_;
}

}  // namespace eng
