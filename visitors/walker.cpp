/*
 * Moves walkers over the ground, either in a straight line or through a navigation agent.
 * NavWalker asks onMesh() in each query and update: with a usable agent the agent answers,
 * otherwise the straight-line base class takes over. The destination is therefore stored in the
 * base class as well, ready for that switch.
 */
#include "visitors/walker.h"

#include "engine/core/entity.h"
#include "engine/core/time.h"

namespace gw {

namespace {

// Dropping the height keeps distance and direction horizontal, so a destination on another level
// doesn't tilt the walker or delay its arrival.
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
  // Cleared first, so a walker that returns early reports zero speed.
  velocity_ = eng::Vec3(0);
  const float dt = time().deltaTime();
  const float left = remainingDistance();
  if (!hasDestination_ || left <= stoppingDistance || dt <= 0) return;
  const eng::Vec3 dir = flat(destination_ - transform().position()) / left;
  // The step never passes the destination: at 1.4 m/s and 0.1 s it would be 0.14 m, but with 0.12
  // m left it is 0.12 and the reported speed is 1.2.
  const float step = std::min(speed * dt, left);
  transform().setPosition(transform().position() + dir * step);
  velocity_ = dir * (step / dt);
  const eng::Quat facing = eng::lookRotation(dir);
  transform().setRotation(eng::rotateTowards(transform().rotation(), facing, turnSpeed * dt));
}

// This class passes its settings to the agent only here, so changing speed later affects just the
// straight-line walk.
void NavWalker::onStart() {
  agent_ = entity().getComponent<eng::NavAgent>();
  if (!agent_) return;
  agent_->setSpeed(speed);
  agent_->setStoppingDistance(stoppingDistance);
  agent_->setAngularSpeed(turnSpeed);
}

eng::NavAgent* NavWalker::onMesh() const {
  eng::NavAgent* a = agent_.get();
  return a && a->isActiveAndEnabled() && a->isOnNavMesh() ? a : nullptr;
}

void NavWalker::setDestination(const eng::Vec3& destination) {
  StraightWalker::setDestination(destination);
  eng::NavAgent* a = onMesh();
  if (!a) return;
  // Asked every frame; a new path only when the point moved.
  if (askedOnce_ && glm::length(destination - asked_) < 0.01f) return;
  // The point is remembered only when the agent accepts it; a refused request is tried again on
  // the next call.
  if (a->setDestination(destination)) {
    asked_ = destination;
    askedOnce_ = true;
  }
}

bool NavWalker::pathPending() const {
  const eng::NavAgent* a = onMesh();
  // Until a first request is accepted the path counts as pending.
  return a ? a->pathPending() || !askedOnce_ : StraightWalker::pathPending();
}

float NavWalker::remainingDistance() const {
  const eng::NavAgent* a = onMesh();
  return a ? a->remainingDistance() : StraightWalker::remainingDistance();
}

bool NavWalker::hasPath() const {
  const eng::NavAgent* a = onMesh();
  return a ? a->hasPath() : StraightWalker::hasPath();
}

eng::Vec3 NavWalker::velocity() const {
  const eng::NavAgent* a = onMesh();
  return a ? a->velocity() : StraightWalker::velocity();
}

void NavWalker::onUpdate() {
  if (!onMesh()) StraightWalker::onUpdate();
}

}  // namespace gw
