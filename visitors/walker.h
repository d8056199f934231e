// Walker: what a survivor asks of its legs, in the terms of a navigation agent (destination, path
// pending, remaining and stopping distance, has path, velocity, speed). StraightWalker walks the
// straight line to the destination at a steady pace, turning toward it, for open ground and for
// fixture scenes without a navigation mesh.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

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

}  // namespace gw
