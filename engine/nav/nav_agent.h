// A navigation agent: walks its entity over the navmesh toward a destination, around obstacles and
// other agents, turning to face its motion. An unreachable destination leads to the nearest
// reachable point. Moving the entity's transform by hand warps the agent there.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class NavSystem;
namespace nav {
struct Impl;
}

class NavAgent : public Component {
 public:
  // How close (metres) the path's end must come before the agent counts as arrived.
  static constexpr float kArrivalTolerance = 0.05f;

  // Asks for a path to point; false when no navmesh lies near it.
  bool setDestination(const Vec3& point);
  // Where the agent is going: the requested point on the navmesh, or the nearest reachable point.
  Vec3 destination() const;
  void resetPath();
  bool pathPending() const { return pathPending_; }
  bool hasPath() const { return hasPath_; }
  // Length of the path left, less kArrivalTolerance, never below 0; metres.
  float remainingDistance() const { return remaining_; }
  Vec3 velocity() const { return velocity_; }  // metres per second
  // The corners of the path ahead, starting at the agent.
  std::vector<Vec3> pathCorners() const;
  // Puts the agent (and its entity) at point on the navmesh, dropping its path.
  bool warp(const Vec3& point);
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }

  bool isStopped() const { return stopped_; }
  void setIsStopped(bool on);
  float stoppingDistance() const { return stoppingDistance_; }  // metres
  void setStoppingDistance(float metres) { stoppingDistance_ = metres; }
  float speed() const { return speed_; }  // top speed, metres per second
  void setSpeed(float s) { update(speed_, s); }
  float acceleration() const { return acceleration_; }  // metres per second squared
  void setAcceleration(float a) { update(acceleration_, a); }
  float angularSpeed() const { return angularSpeed_; }  // turning, degrees per second
  void setAngularSpeed(float degrees) { angularSpeed_ = degrees; }
  float radius() const { return radius_; }  // metres
  void setRadius(float r) { update(radius_, r); }
  float height() const { return height_; }  // metres
  void setHeight(float h) { update(height_, h); }
  bool updateRotation() const { return updateRotation_; }
  void setUpdateRotation(bool on) { updateRotation_ = on; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend struct nav::Impl;
  friend class NavSystem;
  // Stores a crowd parameter; the crowd takes it at the next step.
  void update(float& field, float value) {
    field = value;
    paramsDirty_ = true;
  }

  float speed_ = 3.5f;
  float acceleration_ = 8;
  float angularSpeed_ = 120;
  float stoppingDistance_ = 0;
  float radius_ = 0.5f;
  float height_ = 2;
  bool updateRotation_ = true;
  bool stopped_ = false;

  // Run-time state, kept by the navigation system.
  Vec3 requested_{0};
  Vec3 target_{0};
  bool hasTarget_ = false;  // a destination is set and not reset
  bool pathPending_ = false;
  bool hasPath_ = false;
  bool arrived_ = false;
  bool paramsDirty_ = true;
  bool requestDirty_ = false;
  float remaining_ = 0;
  Vec3 velocity_{0};
  Vec3 navPos_{0};  // crowd position last written to the entity
  int crowdIndex_ = -1;
  uint64_t poseVersion_ = 0;
  NavSystem* system_ = nullptr;
};

}  // namespace eng
