// Walker: what a survivor asks of its legs, in the terms of a navigation agent (destination, path
// pending, remaining and stopping distance, has path, velocity, speed). StraightWalker walks the
// straight line to the destination at a steady pace, turning toward it; NavWalker walks the
// navigation mesh with the entity's agent, and the straight line where there is no mesh.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/nav/nav_agent.h"

namespace gw {

class Walker : public eng::Component {
 public:
  float speed = 1.4f;             // metres per second at full pace
  float stoppingDistance = 0.1f;  // metres short of the destination at which it stops

  virtual void setDestination(const eng::Vec3& destination) = 0;
  virtual bool pathPending() const = 0;
  // Metres left along the path.
  virtual float remainingDistance() const = 0;
  virtual bool hasPath() const = 0;
  // World velocity this frame, metres per second.
  virtual eng::Vec3 velocity() const = 0;
  // Current pace, metres per second.
  float currentSpeed() const { return glm::length(velocity()); }
};

class StraightWalker : public Walker {
 public:
  float turnSpeed = 360;  // degrees per second

  void setDestination(const eng::Vec3& destination) override;
  bool pathPending() const override { return false; }
  float remainingDistance() const override;
  bool hasPath() const override { return hasDestination_ && remainingDistance() > stoppingDistance; }
  eng::Vec3 velocity() const override { return velocity_; }

  void onUpdate() override;

 private:
  eng::Vec3 destination_{0};
  eng::Vec3 velocity_{0};
  bool hasDestination_ = false;
};

class NavWalker : public StraightWalker {
 public:
  void setDestination(const eng::Vec3& destination) override;
  bool pathPending() const override;
  float remainingDistance() const override;
  bool hasPath() const override;
  eng::Vec3 velocity() const override;

  void onStart() override;
  void onUpdate() override;

 private:
  // The agent, while it stands on a navigation mesh.
  eng::NavAgent* onMesh() const;

  eng::Ref<eng::NavAgent> agent_;
  eng::Vec3 asked_{0};
  bool askedOnce_ = false;
};

}  // namespace gw
