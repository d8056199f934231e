// The Detour side of NavSystem: the navmesh, its query object and the crowd moving the agents.
#pragma once

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_system.h"

namespace eng::nav {

template <class T, void (*Free)(T*)>
struct Release {
  void operator()(T* p) const { Free(p); }
};

struct Impl {
  static constexpr int kMaxAgents = 256;
  static constexpr float kMaxAgentRadius = 2;  // metres

  explicit Impl(NavSystem& owner) : owner(owner) {}

  NavSystem& owner;
  std::unique_ptr<dtNavMesh, Release<dtNavMesh, dtFreeNavMesh>> mesh;
  std::unique_ptr<dtNavMeshQuery, Release<dtNavMeshQuery, dtFreeNavMeshQuery>> query;
  std::unique_ptr<dtCrowd, Release<dtCrowd, dtFreeCrowd>> crowd;
  dtQueryFilter filter;
  std::vector<NavAgent*> agents;  // enabled agents, in the order they were enabled

  // Swaps in a new mesh; agents leave the old crowd and join the new one where they stand.
  void adopt(dtNavMesh* built);
  void enlist(NavAgent& a);
  void dismiss(NavAgent& a);

  // Nearest polygon within the half extents; 0 when none.
  dtPolyRef nearest(const Vec3& p, const Vec3& halfExtents, Vec3& snapped) const;
  NavPath path(const Vec3& from, const Vec3& to) const;

  void place(NavAgent& a, const Vec3& at);  // (re)adds the agent to the crowd
  void request(NavAgent& a);                // sends the agent's requested destination to the crowd
  void halt(NavAgent& a);                   // stops the crowd agent, keeping the agent's target
  void applyParams(NavAgent& a);
  void step(float dt);

 private:
  void readBack(NavAgent& a, float dt);
  Vec3 onGround(const Vec3& p) const;
  float pathLength(const dtCrowdAgent& ag) const;
  void arrive(NavAgent& a, const Vec3& at);
};

}  // namespace eng::nav
