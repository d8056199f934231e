/*
 * Takes candidate objects and hits from Bullet's ray, sweep and contact queries and turns them
 * into engine records. Bullet first asks needsCollision about a candidate, where the caller's
 * accept_ decides in place of Bullet's own group and mask test; hits on accepted objects then
 * reach addSingleResult. The ray and sweep versions return the fraction beyond which Bullet may
 * drop later hits, so the return value steers the search.
 */
#include "engine/physics/internal/callbacks.h"

namespace eng::phys {

namespace {

const Proxy* proxyOf(const btBroadphaseProxy* bp) {
  return Proxy::of(static_cast<const btCollisionObject*>(bp->m_clientObject));
}

}  // namespace

bool RayHits::needsCollision(btBroadphaseProxy* bp) const {
  const Proxy* p = proxyOf(bp);
  return p && accept_(*p);
}

btScalar RayHits::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
  const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  RawHit h;
  h.fraction = r.m_hitFraction;
  h.point = toVec(from_.lerp(to_, r.m_hitFraction));
  h.normal = toVec(n.normalized());
  h.proxy = Proxy::of(r.m_collisionObject);
  h.part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
  m_collisionObject = r.m_collisionObject;
  // Leaving the closest fraction unchanged keeps the search open to hits farther along the ray.
  if (all_) {
    hits.push_back(h);
    return m_closestHitFraction;
  }
  if (hits.empty() || h.fraction < hits[0].fraction) hits.assign(1, h);
  m_closestHitFraction = r.m_hitFraction;
  return r.m_hitFraction;
}

bool SweepHits::needsCollision(btBroadphaseProxy* bp) const {
  const Proxy* p = proxyOf(bp);
  return p && accept_(*p);
}

btScalar SweepHits::addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) {
  const btVector3 n = (normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal)
                          .normalized();
  // With a unit dir_, a head-on hit gives -1 and a surface slid along gives about 0. Skipping the
  // latter lets a shape that already touches a wall move along it.
  if (n.dot(dir_) > -1e-4f) return m_closestHitFraction;  // moving away from (or along) this surface
  if (found && r.m_hitFraction >= best.fraction) return m_closestHitFraction;
  found = true;
  best.fraction = r.m_hitFraction;
  best.point = toVec(r.m_hitPointLocal);
  best.normal = toVec(n);
  best.proxy = Proxy::of(r.m_hitCollisionObject);
  best.part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
  m_closestHitFraction = r.m_hitFraction;
  return r.m_hitFraction;
}

bool Overlaps::needsCollision(btBroadphaseProxy* bp) const {
  const Proxy* p = proxyOf(bp);
  return p && p->object.get() != self_ && accept_(*p);
}

btScalar Overlaps::addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                   const btCollisionObjectWrapper* w1, int, int index1) {
  // Bullet also reports points that are close but still apart.
  if (cp.getDistance() >= 0) return 0;
  const bool selfFirst = w0->getCollisionObject() == self_;
  const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
  const Proxy* p = Proxy::of(other);
  if (!p) return 0;
  // The normal points from object 1 toward object 0.
  const Vec3 n = toVec(cp.m_normalWorldOnB) * (selfFirst ? 1.f : -1.f);
  // With self second, a normal of (0, 1, 0) and a distance of -0.02, the push is (0, -0.02, 0).
  contacts.push_back({p, selfFirst ? index1 : index0, n * -cp.getDistance()});
  return 0;
}

}  // namespace eng::phys
