// Bullet query callbacks that filter through proxies and keep what the engine's queries report.
#pragma once

#include <functional>
#include <vector>

#include "engine/physics/internal/proxy.h"

namespace eng::phys {

using Accept = std::function<bool(const Proxy&)>;

struct RawHit {
  float fraction = 1;
  Vec3 point{0};
  Vec3 normal{0, 1, 0};
  const Proxy* proxy = nullptr;
  int part = -1;
};

// Ray hits, the nearest only or all of them.
struct RayHits : btCollisionWorld::RayResultCallback {
  RayHits(Accept accept, bool all, const btVector3& from, const btVector3& to)
      : accept_(std::move(accept)), all_(all), from_(from), to_(to) {}
  bool needsCollision(btBroadphaseProxy* bp) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;
  std::vector<RawHit> hits;

 private:
  Accept accept_;
  bool all_;
  btVector3 from_, to_;
};

// The nearest hit of a swept convex shape, ignoring surfaces it moves away from.
struct SweepHits : btCollisionWorld::ConvexResultCallback {
  SweepHits(Accept accept, const btVector3& dir) : accept_(std::move(accept)), dir_(dir) {}
  bool needsCollision(btBroadphaseProxy* bp) const override;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override;
  RawHit best;
  bool found = false;

 private:
  Accept accept_;
  btVector3 dir_;
};

// Every contact of one object against the world with negative distance.
struct Overlaps : btCollisionWorld::ContactResultCallback {
  Overlaps(Accept accept, const btCollisionObject* self) : accept_(std::move(accept)), self_(self) {}
  bool needsCollision(btBroadphaseProxy* bp) const override;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                           const btCollisionObjectWrapper* w1, int part1, int index1) override;
  struct Contact {
    const Proxy* proxy;
    int part;
    Vec3 push;  // moves self out of the other, metres
  };
  std::vector<Contact> contacts;

 private:
  Accept accept_;
  const btCollisionObject* self_;
};

}  // namespace eng::phys
