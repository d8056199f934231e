// Navigation: a navmesh built from the scene's static colliders when a scene has been built (or on
// request), queries on it, and the crowd that moves every NavAgent. One per runtime:
// runtime.system<NavSystem>(). Detour types never leave this module.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/physics/collision_table.h"

namespace eng {

class NavAgent;
namespace nav {
struct Impl;
}

struct NavSettings {
  float cellSize = 0.3f;            // metres, across
  float cellHeight = 0.2f;          // metres, up
  float agentHeight = 2;            // metres of clearance
  float agentRadius = 0.4f;         // metres kept from walls
  float maxClimb = 0.4f;            // metres of step
  float maxSlope = 45;              // degrees
  int tileCells = 96;               // cells per tile side
  uint32_t layerMask = kAllLayers;  // layers whose colliders shape the navmesh
  int threads = 4;                  // tiles built at once
};

struct NavPath {
  std::vector<Vec3> corners;  // from the start to the end, on the navmesh
  bool complete = false;      // false: the end is only the nearest reachable point
};

class NavSystem : public System {
 public:
  explicit NavSystem(Runtime& runtime);
  ~NavSystem() override;

  int order() const override { return 100; }
  void update(float dt) override;
  void sceneBuilt() override { build(); }
  void sceneUnloaded() override;

  NavSettings& settings() { return settings_; }
  // Builds the navmesh from every active, enabled, non-trigger collider without a rigid body or an agent
  // whose layer is in the settings' mask; agents carry on over the new mesh. False when nothing is
  // walkable.
  bool build();
  bool built() const;
  // Builds the navmesh if the scene changed since the last build (a system created after the scene
  // was built builds on first use).
  void ensureBuilt();
  // Walkable polygons in the navmesh.
  int polygonCount() const;

  // Nearest navmesh point within maxDistance metres (each axis) of point.
  std::optional<Vec3> nearestPoint(const Vec3& point, float maxDistance = 2);
  // Path corners between two points (each snapped to the navmesh); empty when either is off it.
  NavPath findPath(const Vec3& from, const Vec3& to);

  Runtime& runtime() const { return runtime_; }
  nav::Impl& impl() { return *impl_; }

 private:
  Runtime& runtime_;
  NavSettings settings_;
  bool stale_ = true;
  std::unique_ptr<nav::Impl> impl_;
};

}  // namespace eng
