/*
 * Keeps navigation agents and a Detour crowd in step with each other. Each step first brings
 * entity changes into the crowd (placement, moves by hand, parameters, new destinations), then
 * advances the crowd, then readBack copies positions, velocities and path state to the agents and
 * their transforms. A crowdIndex_ of -1 marks an agent that is not in the crowd, and step tries
 * again to place it. adopt swaps in a new navmesh and places the agents afresh; without a mesh
 * there is no crowd, and the other operations do nothing to it.
 */
#include "engine/nav/internal/nav_impl.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/core/entity.h"
#include "engine/physics/physics_world.h"

namespace eng::nav {

namespace {

const Vec3 kPlaceExtents{2, 4, 2};    // metres searched around an agent's position
const Vec3 kTargetExtents{5, 10, 5};  // metres searched around a destination
// A destination counts as reached when the path ends this near it across the ground and this near
// it in height (a marker may stand a little above the floor it marks).
constexpr float kReachedAcross = 0.5f;
constexpr float kReachedHeight = 2.f;

Vec3 vec(const float* p) { return {p[0], p[1], p[2]}; }

dtCrowdAgentParams paramsOf(const NavAgent& a) {
  dtCrowdAgentParams p{};
  // The crowd is initialised for kMaxAgentRadius, so no agent may exceed it. The ranges below
  // scale with the clamped radius: 0.5 gives 6 and 15 metres.
  p.radius = std::clamp(a.radius(), 0.05f, Impl::kMaxAgentRadius);
  p.height = a.height();
  p.maxAcceleration = a.acceleration();
  p.maxSpeed = a.speed();
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 3;
  p.separationWeight = 2;
  return p;
}

}  // namespace

void Impl::adopt(dtNavMesh* built) {
  // Indices into the old crowd mean nothing in the new one, so they are dropped before place could
  // try to remove them.
  for (NavAgent* a : agents)
    if (a->crowdIndex_ >= 0) a->crowdIndex_ = -1;
  // The crowd and the query point into the mesh, so they are released before it.
  crowd.reset();
  query.reset();
  mesh.reset(built);
  if (!mesh) return;
  query.reset(dtAllocNavMeshQuery());
  query->init(mesh.get(), 4096);
  crowd.reset(dtAllocCrowd());
  crowd->init(kMaxAgents, kMaxAgentRadius, mesh.get());
  for (NavAgent* a : agents) {
    place(*a, a->transform().position());
    if (a->hasTarget_) a->requestDirty_ = true;
  }
}

void Impl::enlist(NavAgent& a) {
  if (std::find(agents.begin(), agents.end(), &a) == agents.end()) agents.push_back(&a);
  if (crowd) place(a, a.transform().position());
  // Switched back on with somewhere to go: the path is asked for again from where it stands.
  if (a.hasTarget_ && !a.arrived_) a.requestDirty_ = true;
}

// Frees the crowd slot but leaves hasTarget_ set, so enlist can ask for the path again later.
void Impl::dismiss(NavAgent& a) {
  if (crowd && a.crowdIndex_ >= 0) crowd->removeAgent(a.crowdIndex_);
  a.crowdIndex_ = -1;
  a.velocity_ = Vec3(0);
  a.pathPending_ = a.hasPath_ = false;
  std::erase(agents, &a);
}

dtPolyRef Impl::nearest(const Vec3& p, const Vec3& halfExtents, Vec3& snapped) const {
  if (!query) return 0;
  dtPolyRef ref = 0;
  float out[3];
  // Detour reports success with a zero reference when the box holds no polygon, so both are
  // checked. The caller's snapped is then left untouched.
  if (dtStatusFailed(query->findNearestPoly(&p.x, &halfExtents.x, &filter, &ref, out)) || !ref) return 0;
  snapped = vec(out);
  return ref;
}

NavPath Impl::path(const Vec3& from, const Vec3& to) const {
  NavPath out;
  Vec3 a, b;
  const dtPolyRef startRef = nearest(from, kPlaceExtents, a);
  const dtPolyRef endRef = nearest(to, kTargetExtents, b);
  if (!startRef || !endRef) return out;
  std::vector<dtPolyRef> polys(1024);
  int count = 0;
  const dtStatus st =
      query->findPath(startRef, endRef, &a.x, &b.x, &filter, polys.data(), &count, static_cast<int>(polys.size()));
  if (dtStatusFailed(st) || count == 0) return out;
  Vec3 end = b;
  // When the goal cannot be reached, findPath ends at the polygon nearest to it, so the path stops
  // at the point there closest to the goal.
  if (polys[count - 1] != endRef) query->closestPointOnPoly(polys[count - 1], &b.x, &end.x, nullptr);
  std::vector<float> corners(3 * 256);
  int n = 0;
  query->findStraightPath(&a.x, &end.x, polys.data(), count, corners.data(), nullptr, nullptr, &n, 256);
  for (int i = 0; i < n; ++i) out.corners.push_back(vec(&corners[3 * i]));
  const bool endsAtTarget =
      glm::length(glm::vec2(to.x - end.x, to.z - end.z)) <= kReachedAcross && std::abs(to.y - end.y) <= kReachedHeight;
  // Reaching the last polygon is not enough, because the goal was snapped from up to 5 metres
  // away. An end 0.3 across and 1.5 below the destination counts; one 0.6 across does not.
  out.complete = polys[count - 1] == endRef && !(st & DT_PARTIAL_RESULT) && endsAtTarget;
  return out;
}

void Impl::place(NavAgent& a, const Vec3& at) {
  if (!crowd) return;
  if (a.crowdIndex_ >= 0) crowd->removeAgent(a.crowdIndex_);
  a.crowdIndex_ = -1;
  Vec3 snapped;
  if (!nearest(at, kPlaceExtents, snapped)) return;  // off the navmesh: the agent waits where it is
  const dtCrowdAgentParams params = paramsOf(a);
  // A full crowd returns -1, which leaves the agent waiting just as if it were off the navmesh.
  a.crowdIndex_ = crowd->addAgent(&snapped.x, &params);
  a.paramsDirty_ = false;
  a.poseVersion_ = 0;  // the entity is moved onto the mesh at the next step
}

void Impl::applyParams(NavAgent& a) {
  if (!crowd || a.crowdIndex_ < 0) return;
  const dtCrowdAgentParams params = paramsOf(a);
  crowd->updateAgentParameters(a.crowdIndex_, &params);
  a.paramsDirty_ = false;
}

// Clearing the crowd's target stops the steering, and readBack then takes its default branch. The
// agent must be in the crowd, and callers set remaining_ themselves.
void Impl::arrive(NavAgent& a, const Vec3& at) {
  crowd->resetMoveTarget(a.crowdIndex_);
  a.target_ = at;
  a.arrived_ = true;
  a.hasPath_ = false;
  a.pathPending_ = false;
}

void Impl::halt(NavAgent& a) {
  if (crowd && a.crowdIndex_ >= 0) crowd->resetMoveTarget(a.crowdIndex_);
  a.pathPending_ = false;
}

void Impl::request(NavAgent& a) {
  a.requestDirty_ = false;
  if (!crowd || a.crowdIndex_ < 0) return;
  Vec3 goal;
  const dtPolyRef ref = nearest(a.requested_, kTargetExtents, goal);
  if (!ref) {
    a.pathPending_ = false;
    return;
  }
  a.target_ = goal;
  a.arrived_ = false;
  const dtCrowdAgent* ag = crowd->getAgent(a.crowdIndex_);
  const Vec3 at = vec(ag->npos);
  // A goal already within reach in a straight line needs no path.
  if (glm::length(goal - at) - NavAgent::kArrivalTolerance <= a.stoppingDistance_) {
    float t = 0, normal[3];
    dtPolyRef hits[8];
    int nhits = 0;
    // A goal can be near yet behind a wall. Only a ray that reaches it unobstructed, reported as
    // FLT_MAX, counts as arrival; otherwise a path is requested.
    query->raycast(ag->corridor.getFirstPoly(), ag->npos, &goal.x, &filter, &t, normal, hits, &nhits, 8);
    if (t == FLT_MAX) {
      a.remaining_ = std::max(glm::length(goal - at) - NavAgent::kArrivalTolerance, 0.f);
      arrive(a, goal);
      return;
    }
  }
  if (a.stopped_) return;  // resumed by setIsStopped(false)
  crowd->requestMoveTarget(a.crowdIndex_, ref, &goal.x);
  a.pathPending_ = true;
  a.hasPath_ = false;
}

float Impl::pathLength(const dtCrowdAgent& ag) const {
  const float* pos = ag.npos;
  float len = 0;
  Vec3 prev = vec(pos);
  // The crowd's own corners suffice only when the last one is the path's end: corners 3 and then 4
  // metres on give 7.
  if (ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) {
    for (int i = 0; i < ag.ncorners; ++i) {
      const Vec3 c = vec(&ag.cornerVerts[3 * i]);
      len += glm::length(c - prev);
      prev = c;
    }
    return len;
  }
  // The corridor is longer than the crowd's few corners: walk all of it.
  std::vector<float> corners(3 * 256);
  int n = 0;
  query->findStraightPath(pos, ag.corridor.getTarget(), ag.corridor.getPath(), ag.corridor.getPathCount(),
                          corners.data(), nullptr, nullptr, &n, 256);
  for (int i = 0; i < n; ++i) {
    const Vec3 c = vec(&corners[3 * i]);
    len += glm::length(c - prev);
    prev = c;
  }
  return len;
}

void Impl::step(float dt) {
  if (!crowd) return;
  for (NavAgent* a : agents) {
    if (a->crowdIndex_ < 0) place(*a, a->transform().position());
    if (a->crowdIndex_ < 0) continue;
    // A version other than the one readBack stored means something else has changed the transform
    // since. Version 0 marks a fresh placement that has not been written back yet.
    if (a->poseVersion_ != 0 && a->transform().version() != a->poseVersion_) {
      place(*a, a->transform().position());  // moved by hand: continue from there
      if (a->hasTarget_) a->requestDirty_ = true;
      if (a->crowdIndex_ < 0) continue;
    }
    if (a->paramsDirty_) applyParams(*a);
    if (a->requestDirty_) request(*a);
  }
  crowd->update(dt, nullptr);
  for (NavAgent* a : agents)
    if (a->crowdIndex_ >= 0) readBack(*a, dt);
}

Vec3 Impl::onGround(const Vec3& p) const {
  // The navmesh floats up to a cell above the surface it was built from; stand on the surface itself.
  PhysicsWorld* world = owner.runtime().findSystem<PhysicsWorld>();
  if (!world) return p;
  const float cell = owner.settings().cellHeight;
  const QueryFilter statics{owner.settings().layerMask, false, false};
  // The ray starts slightly above the point so that a surface level with it is still hit. With
  // cells 0.2 high it runs from 0.05 above to 0.45 below.
  if (auto hit = world->raycast(p + Vec3(0, 0.05f, 0), Vec3(0, -1, 0), 0.1f + 2 * cell, statics)) return hit->point;
  return p;
}

void Impl::readBack(NavAgent& a, float dt) {
  const dtCrowdAgent* ag = crowd->getAgent(a.crowdIndex_);
  a.velocity_ = vec(ag->vel);
  switch (ag->targetState) {
    case DT_CROWDAGENT_TARGET_REQUESTING:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
      a.pathPending_ = true;
      break;
    case DT_CROWDAGENT_TARGET_VALID: {
      a.pathPending_ = false;
      // The crowd may have moved the target to a place it can reach, so the corridor's end
      // replaces the requested goal.
      a.target_ = vec(ag->corridor.getTarget());
      a.remaining_ = std::max(pathLength(*ag) - NavAgent::kArrivalTolerance, 0.f);
      if (a.remaining_ <= a.stoppingDistance_)
        arrive(a, a.target_);
      else
        a.hasPath_ = true;
      break;
    }
    case DT_CROWDAGENT_TARGET_FAILED:
      a.pathPending_ = a.hasPath_ = false;
      // Infinity keeps a failed path from looking like an arrival.
      a.remaining_ = std::numeric_limits<float>::infinity();
      break;
    default:
      a.pathPending_ = false;
      // Others can push an agent after it has arrived, so its distance is still measured, now in a
      // straight line.
      if (a.arrived_)
        a.remaining_ = std::max(glm::length(a.target_ - vec(ag->npos)) - NavAgent::kArrivalTolerance, 0.f);
      break;
  }
  Transform& t = a.transform();
  // An agent that has not moved skips the transform write and the ground ray.
  if (vec(ag->npos) != a.navPos_ || a.poseVersion_ == 0) {
    a.navPos_ = vec(ag->npos);
    t.setPosition(onGround(a.navPos_));
  }
  const Vec3 flat(a.velocity_.x, 0, a.velocity_.z);
  if (a.updateRotation_ && glm::length(flat) > 0.1f)
    t.setRotation(rotateTowards(t.rotation(), lookRotation(flat), a.angularSpeed_ * dt));
  // Stored after both writes above; otherwise the next step would take this movement for one made
  // by hand and place the agent again.
  a.poseVersion_ = t.version();
}

}  // namespace eng::nav
