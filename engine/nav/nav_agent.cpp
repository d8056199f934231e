/*
 * Agent calls either act on the navigation system's crowd at once or leave flags for a later step.
 * system_ is set only between onEnable and onDisable, and a crowdIndex_ below 0 means the agent
 * has no place in the crowd. The run-time fields are shared with nav::Impl, a friend.
 */
#include "engine/nav/nav_agent.h"

#include "engine/core/entity.h"
#include "engine/core/runtime.h"
#include "engine/nav/internal/nav_impl.h"

namespace eng {

namespace {

constexpr float kSameDestination = 1e-3f;  // metres: a repeated request closer than this changes nothing

}  // namespace

void NavAgent::onEnable() {
  system_ = &runtime().system<NavSystem>();
  poseVersion_ = 0;
  system_->impl().enlist(*this);
}

void NavAgent::onDisable() {
  if (system_) system_->impl().dismiss(*this);
  system_ = nullptr;
}

bool NavAgent::setDestination(const Vec3& point) {
  // Measured from the last accepted request, not from target_, so slow drift adds up: with steps
  // of 0.4 mm the third, at 1.2 mm, gets through.
  if (hasTarget_ && glm::length(point - requested_) < kSameDestination) return true;
  requested_ = point;
  hasTarget_ = true;
  if (!system_) return false;
  if (crowdIndex_ < 0) {
    requestDirty_ = true;  // sent once the agent stands on a navmesh
    pathPending_ = true;
    return system_->built();
  }
  system_->impl().request(*this);
  return pathPending_ || arrived_;
}

Vec3 NavAgent::destination() const { return hasTarget_ ? target_ : transform().position(); }

void NavAgent::resetPath() {
  if (system_) system_->impl().halt(*this);
  hasTarget_ = hasPath_ = arrived_ = requestDirty_ = false;
  remaining_ = 0;
}

std::vector<Vec3> NavAgent::pathCorners() const {
  if (!system_ || crowdIndex_ < 0 || !hasPath_) return {};
  return system_->findPath(transform().position(), target_).corners;
}

bool NavAgent::warp(const Vec3& point) {
  if (!system_) return false;
  nav::Impl& impl = system_->impl();
  // Cleared before the placing, so a warp that finds no navmesh still loses the destination.
  hasTarget_ = hasPath_ = arrived_ = pathPending_ = requestDirty_ = false;
  remaining_ = 0;
  impl.place(*this, point);
  if (crowdIndex_ < 0) return false;
  const float* at = impl.crowd->getAgent(crowdIndex_)->npos;
  transform().setPosition({at[0], at[1], at[2]});
  // Read after setPosition, so this write does not pass for a move by hand.
  poseVersion_ = transform().version();
  return true;
}

void NavAgent::setIsStopped(bool on) {
  if (stopped_ == on) return;
  stopped_ = on;
  if (!system_) return;
  if (on)
    system_->impl().halt(*this);
  else if (hasTarget_ && !arrived_)
    requestDirty_ = true;
}

}  // namespace eng
