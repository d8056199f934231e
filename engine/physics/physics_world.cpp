/*
 * Runs the physics world's public side: it loads the layer table, forwards steps to Impl and
 * answers ray, sweep and overlap queries. Each public query first syncs transforms, then lets
 * Bullet test the world through a callback that filters proxies, and finally turns raw hits into
 * engine entities and colliders. Impl's own sweep and blocking rule, which work on proxies, are
 * also defined here.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/physics/internal/callbacks.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/rigid_body.h"

namespace eng {

using phys::Proxy;

namespace {

// Also keeps the end point finite when a caller passes an infinite distance.
constexpr float kFarthest = 1e6f;  // metres: longest query

// The filter is captured by copy, so the returned predicate does not depend on the caller's
// object.
phys::Accept visibleTo(const QueryFilter& f) {
  return [f](const Proxy& p) {
    if (p.kind == phys::Kind::Trigger && !f.hitTriggers) return false;
    if (!f.hitMoving && (p.kind == phys::Kind::Body || p.kind == phys::Kind::Controller)) return false;
    // One bit per layer: mask 5 sees layers 0 and 2 only.
    return ((f.layerMask >> p.layer) & 1u) != 0;
  };
}

RaycastHit toHit(const phys::RawHit& h, float distance) {
  // One Bullet object can stand for several colliders; the part number picks the one that was hit.
  const phys::Participant who = h.proxy->participant(h.part);
  return {h.point, h.normal, distance, who.entity, who.collider};
}

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime) {
  loadTable();
  // Impl gets this world as its owner, so the table is loaded before it is built.
  impl_ = std::make_unique<phys::Impl>(*this);
}

// Defined here because the unique_ptr needs the complete Impl type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::loadTable() {
  const std::string path = runtime_.contentDir().empty() ? std::string() : runtime_.contentDir() + "/physics.json";
  if (path.empty()) return;  // no content: every layer collides
  std::ifstream in(path);
  if (!in) {
    // An unreadable file is not fatal: the table keeps its defaults.
    logError(path, ": cannot be read; every layer collides with every layer");
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  table_.loadJson(text.str(), path, runtime_.layers());
}

void PhysicsWorld::fixedStep(float dt) { impl_->step(dt); }

void PhysicsWorld::applyCollisionTable() {
  impl_->world.setGravity(phys::toBt(table_.gravity()));
  // Each proxy's filter is set again, since objects already in the world keep the one they were
  // added with.
  for (auto& [c, p] : impl_->proxies) impl_->refilter(*p);
}

void PhysicsWorld::setGravity(const Vec3& g) {
  table_.setGravity(g);
  impl_->world.setGravity(phys::toBt(g));
  // Bullet's world call passes gravity on to awake bodies only, so this loop also reaches sleeping
  // ones that use gravity.
  for (auto& [c, p] : impl_->proxies)
    if (btRigidBody* rb = p->rigid(); rb && p->body->useGravity()) rb->setGravity(phys::toBt(g));
}

void PhysicsWorld::syncTransforms() { impl_->sync(); }

size_t PhysicsWorld::objectCount() const { return impl_->world.getNumCollisionObjects(); }

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                QueryFilter filter) {
  const float len = glm::length(direction);
  // A direction too short to normalise gives no hit, as does a distance of zero or less.
  if (len < 1e-8f || maxDistance <= 0) return std::nullopt;
  syncTransforms();
  const float dist = std::min(maxDistance, kFarthest);
  const btVector3 from = phys::toBt(origin), to = phys::toBt(origin + direction / len * dist);
  phys::RayHits cb(visibleTo(filter), false, from, to);
  impl_->world.rayTest(from, to, cb);
  if (cb.hits.empty()) return std::nullopt;
  // Bullet reports hits as a fraction of the segment: 0.25 of a 40 metre ray is 10 metres.
  return toHit(cb.hits[0], cb.hits[0].fraction * dist);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 QueryFilter filter) {
  std::vector<RaycastHit> out;
  const float len = glm::length(direction);
  if (len < 1e-8f || maxDistance <= 0) return out;
  syncTransforms();
  const float dist = std::min(maxDistance, kFarthest);
  const btVector3 from = phys::toBt(origin), to = phys::toBt(origin + direction / len * dist);
  phys::RayHits cb(visibleTo(filter), true, from, to);
  impl_->world.rayTest(from, to, cb);
  // Bullet visits objects in broadphase order, not by distance, so the hits need sorting.
  std::sort(cb.hits.begin(), cb.hits.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
  for (const auto& h : cb.hits) out.push_back(toHit(h, h.fraction * dist));
  return out;
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                   float maxDistance, QueryFilter filter) {
  const float len = glm::length(direction);
  if (len < 1e-8f || maxDistance <= 0 || radius <= 0) return std::nullopt;
  syncTransforms();
  btSphereShape sphere(radius);
  const Vec3 dir = direction / len;
  const float dist = std::min(maxDistance, kFarthest);
  phys::SweepHits cb(visibleTo(filter), phys::toBt(dir));
  impl_->world.convexSweepTest(&sphere, phys::toBt(origin, Quat(1, 0, 0, 0)),
                               phys::toBt(origin + dir * dist, Quat(1, 0, 0, 0)), cb);
  if (!cb.found) return std::nullopt;
  // The distance is how far the sphere's centre travels: with radius 0.5 and a wall 10 metres
  // ahead it is 9.5, not 10.
  return toHit(cb.best, cb.best.fraction * dist);
}

namespace {

// Tests a temporary object that is never added to the world, so pose and shape need to last only
// for this call. An entity can yield several contacts, so each is listed once, in the order first
// met.
std::vector<Entity*> overlapWith(phys::Impl& impl, btCollisionShape& shape, const btTransform& pose,
                                 const QueryFilter& filter) {
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  phys::Overlaps cb(visibleTo(filter), &probe);
  impl.world.contactTest(&probe, cb);
  std::vector<Entity*> out;
  for (const auto& c : cb.contacts) {
    Entity* e = c.proxy->participant(c.part).entity;
    if (std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
  }
  return out;
}

}  // namespace

std::vector<Entity*> PhysicsWorld::overlapSphere(const Vec3& centre, float radius, QueryFilter filter) {
  if (radius <= 0) return {};
  syncTransforms();
  btSphereShape sphere(radius);
  return overlapWith(*impl_, sphere, phys::toBt(centre, Quat(1, 0, 0, 0)), filter);
}

std::vector<Entity*> PhysicsWorld::overlapBox(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation,
                                              QueryFilter filter) {
  syncTransforms();
  // Flat boxes are thickened, not refused: half extents (1, 0, 1) become (1, 0.001, 1). A sphere
  // without a positive radius finds nothing instead.
  btBoxShape box(phys::toBt(glm::max(halfExtents, Vec3(1e-3f))));
  return overlapWith(*impl_, box, phys::toBt(centre, rotation), filter);
}

namespace phys {

// Decides what stops a sweep. Triggers and the mover itself never do; without a mover everything
// else does. With one, its own entity and that entity's children are passed through, and the layer
// table settles the rest.
bool Impl::blocks(const Proxy& other, const Proxy* self) const {
  if (&other == self || other.kind == Kind::Trigger) return false;
  if (!self) return true;
  const Entity* own = self->entity;
  if (other.entity == own || other.entity->isChildOf(own)) return false;
  return owner.collisionTable().collides(self->layer, other.layer);
}

// Unlike the public queries, this does not sync, so callers must have done so if transforms moved.
// The direction must have unit length, or the distance would not be in metres.
SweepHit Impl::sweep(const btConvexShape& shape, const Vec3& from, const Vec3& dir, float distance,
                     const Proxy* self) const {
  SweepHit out;
  if (distance <= 0) return out;
  SweepHits cb([this, self](const Proxy& p) { return blocks(p, self); }, toBt(dir));
  world.convexSweepTest(&shape, toBt(from, Quat(1, 0, 0, 0)), toBt(from + dir * distance, Quat(1, 0, 0, 0)), cb);
  if (!cb.found) return out;
  out.hit = true;
  out.distance = cb.best.fraction * distance;
  out.point = cb.best.point;
  out.normal = cb.best.normal;
  out.proxy = cb.best.proxy;
  out.part = cb.best.part;
  return out;
}

}  // namespace phys

}  // namespace eng
