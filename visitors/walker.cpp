#include "visitors/walker.h"

#include "engine/core/entity.h"
#include "engine/core/time.h"

namespace gw {

namespace {

eng::Vec3 flat(eng::Vec3 v) {
  v.y = 0;
  return v;
}

}  // namespace

void StraightWalker::setDestination(const eng::Vec3& destination) {
  destination_ = destination;
  hasDestination_ = true;
}

float StraightWalker::remainingDistance() const {
  return hasDestination_ ? glm::length(flat(destination_ - transform().position())) : 0.f;
}

void StraightWalker::onUpdate() {
  velocity_ = eng::Vec3(0);
  const float dt = time().deltaTime();
  const float left = remainingDistance();
  if (!hasDestination_ || left <= stoppingDistance || dt <= 0) return;
  const eng::Vec3 dir = flat(destination_ - transform().position()) / left;
  const float step = std::min(speed * dt, left);
  transform().setPosition(transform().position() + dir * step);
  velocity_ = dir * (step / dt);
  const eng::Quat facing = eng::lookRotation(dir);
  transform().setRotation(eng::rotateTowards(transform().rotation(), facing, turnSpeed * dt));
}

}  // namespace gw
