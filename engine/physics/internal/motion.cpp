#include "engine/physics/internal/motion.h"

#include "engine/physics/character_controller.h"
#include "engine/physics/internal/callbacks.h"

namespace eng::phys {

namespace {

constexpr float kProbe = 0.03f;  // metres below the capsule still counted as standing
constexpr float kTiny = 1e-6f;   // metres: shorter moves are skipped
constexpr int kSlideIterations = 4;

Vec3 flat(const Vec3& v) { return {v.x, 0, v.z}; }

}  // namespace

Motion::Motion(Impl& impl, const Proxy& self, const MotionParams& params)
    : impl_(impl), self_(self), shape_(*static_cast<const btConvexShape*>(self.holder.root())), params_(params) {}

SweepHit Motion::cast(const Vec3& from, const Vec3& dir, float distance) const {
  return impl_.sweep(shape_, from, dir, distance, &self_);
}

void Motion::record(const SweepHit& hit, const Vec3& dir, uint32_t side, MotionResult& out) const {
  out.flags |= side;
  out.hits.push_back({hit.proxy->participant(hit.part).entity, hit.point, hit.normal, dir});
}

MotionResult Motion::run(const Vec3& start, const Vec3& delta, bool wasGrounded) {
  const Vec3 from = depenetrate(start);
  const bool stepping = wasGrounded && params_.stepOffset > 0 && glm::length(flat(delta)) > kTiny;
  MotionResult r = attempt(from, delta, stepping ? params_.stepOffset : 0);
  if (r.end.y <= from.y + 1e-3f || !stepping) return r;
  // A step that ends higher must stand on walkable ground no higher than the step offset above the
  // capsule's bottom at the start; otherwise walk without stepping.
  Vec3 probe = r.end;
  MotionResult scratch;
  const Ground g = settle(probe, 0, true, scratch);
  const float climbed = g.point.y - (from.y - params_.halfHeight);
  if (g.hit && g.walkable && climbed <= params_.stepOffset + params_.skin) return r;
  return attempt(from, delta, 0);
}

MotionResult Motion::attempt(const Vec3& start, const Vec3& delta, float step) {
  MotionResult out;
  Vec3 pos = start;
  const float up = std::max(delta.y, 0.f);
  const float lifted = rise(pos, step + up, out);
  const float stepPart = std::min(step, lifted);
  slide(pos, flat(delta), true, out);
  const Ground g = settle(pos, stepPart + std::max(-delta.y, 0.f), delta.y <= 0, out);
  out.grounded = g.hit && g.walkable && g.near;
  out.end = pos;
  return out;
}

Vec3 Motion::depenetrate(Vec3 pos) {
  btCollisionObject& obj = *self_.object;
  for (int i = 0; i < 4; ++i) {
    obj.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(pos)));
    impl_.world.updateSingleAabb(&obj);
    Overlaps cb([this](const Proxy& p) { return impl_.blocks(p, &self_); }, &obj);
    impl_.world.contactTest(&obj, cb);
    Vec3 deepest(0);
    for (const auto& c : cb.contacts)
      if (glm::length(c.push) > glm::length(deepest)) deepest = c.push;
    if (glm::length(deepest) < 1e-4f) break;
    pos += deepest + glm::normalize(deepest) * params_.skin;
  }
  return pos;
}

float Motion::rise(Vec3& pos, float amount, MotionResult& out) {
  if (amount <= kTiny) return 0;
  const SweepHit h = cast(pos, kUp, amount + params_.skin);
  float moved = amount;
  if (h.hit) {
    moved = std::clamp(h.distance - params_.skin, 0.f, amount);
    record(h, kUp, kCollidedAbove, out);
  }
  pos.y += moved;
  return moved;
}

void Motion::slide(Vec3& pos, Vec3 move, bool flatten, MotionResult& out) {
  const Vec3 wanted = move;
  for (int i = 0; i < kSlideIterations; ++i) {
    const float len = glm::length(move);
    if (len <= kTiny) return;
    const Vec3 dir = move / len;
    const SweepHit h = cast(pos, dir, len + params_.skin);
    if (!h.hit) {
      pos += move;
      return;
    }
    const float travel = std::clamp(h.distance - params_.skin, 0.f, len);
    pos += dir * travel;
    uint32_t side = kCollidedSides;
    if (!flatten) side = h.normal.y > 0.5f ? kCollidedBelow : h.normal.y < -0.5f ? kCollidedAbove : kCollidedSides;
    record(h, dir, side, out);
    // Walls are met as vertical planes so a slide never climbs; steps and slopes go through rise/settle.
    Vec3 n = flatten ? flat(h.normal) : h.normal;
    if (glm::length(n) < 1e-4f) return;
    n = glm::normalize(n);
    Vec3 rest = dir * (len - travel);
    rest -= n * glm::dot(rest, n);
    if (flatten) rest.y = 0;
    if (glm::dot(rest, wanted) <= 0) return;
    move = rest;
  }
}

Motion::Ground Motion::settle(Vec3& pos, float amount, bool probe, MotionResult& out) {
  Ground g;
  const float reach = amount + (probe ? kProbe : 0.f);
  if (reach <= kTiny) return g;
  const Vec3 down(0, -1, 0);
  const SweepHit h = cast(pos, down, reach + params_.skin);
  if (!h.hit) {
    pos.y -= amount;
    return g;
  }
  const float travel = std::max(h.distance - params_.skin, 0.f);
  const float moved = std::min(amount, travel);
  pos.y -= moved;
  record(h, down, kCollidedBelow, out);
  g.hit = true;
  g.point = h.point;
  g.near = travel <= amount + kProbe;
  g.walkable = surfaceNormal(h, pos).y >= params_.minGroundUp;
  if (!g.walkable && moved < amount) {
    // Too steep to stand on: the rest of the fall slides down the surface.
    Vec3 rest = down * (amount - moved);
    rest -= h.normal * glm::dot(rest, h.normal);
    slide(pos, rest, false, out);
  }
  return g;
}

Vec3 Motion::surfaceNormal(const SweepHit& hit, const Vec3& pos) const {
  // A capsule resting on an edge reports the edge's rounded normal; a short ray just beyond the
  // contact (away from the capsule's axis, where a step's top face lies) finds the face it stands on.
  Vec3 outward = flat(hit.point - pos);
  outward = glm::length(outward) > 1e-4f ? glm::normalize(outward) * 0.02f : Vec3(0);
  const btVector3 from = toBt(hit.point + outward + Vec3(0, 0.05f, 0));
  const btVector3 to = toBt(hit.point + outward - Vec3(0, 0.05f, 0));
  RayHits cb([this](const Proxy& p) { return impl_.blocks(p, &self_); }, false, from, to);
  impl_.world.rayTest(from, to, cb);
  if (!cb.hits.empty() && cb.hits[0].normal.y > 0) return cb.hits[0].normal;
  return hit.normal;
}

}  // namespace eng::phys
