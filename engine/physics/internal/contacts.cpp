// Contact bookkeeping: manifolds after each step become touching pairs, and the difference between
// two steps becomes enter, stay and exit callbacks on both entities.
#include "engine/physics/character_controller.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/rigid_body.h"

namespace eng::phys {

namespace {

constexpr float kTouchDistance = 0.02f;  // metres: contacts this close count as touching

Vec3 velocityOf(const Proxy& p) {
  if (const btRigidBody* rb = p.rigid()) return toVec(rb->getLinearVelocity());
  if (p.controller) return p.controller->velocity();
  return Vec3(0);
}

// Collisions are reported when something moves under physics: a dynamic body, or a controller
// against a kinematic body.
bool reportsCollision(const Proxy& a, const Proxy& b) {
  if (a.dynamic() || b.dynamic()) return true;
  return (a.kind == Kind::Controller && b.kind == Kind::Body) || (b.kind == Kind::Controller && a.kind == Kind::Body);
}

void sendTrigger(Entity& to, Entity& other, int phase) {
  deliver(to, [&](Component& c) {
    if (phase == 0) c.onTriggerExit(other);
    if (phase == 1) c.onTriggerEnter(other);
    if (phase == 2) c.onTriggerStay(other);
  });
}

void sendCollision(Entity& to, const Collision& collision, bool enter) {
  deliver(to, [&](Component& c) {
    if (enter)
      c.onCollisionEnter(collision);
    else
      c.onCollisionExit(collision);
  });
}

// Delivers one pair's event to both sides; phase 0 exit, 1 enter, 2 stay.
void send(const Touch& t, bool trigger, int phase) {
  Entity* a = t.a.get();
  Entity* b = t.b.get();
  if (!a || !b) return;
  if (trigger) {
    sendTrigger(*a, *b, phase);
    sendTrigger(*b, *a, phase);
  } else {
    sendCollision(*a, t.toA, phase == 1);
    sendCollision(*b, t.toB, phase == 1);
  }
}

}  // namespace

void Impl::gatherContacts(TouchMap& nextTriggers, TouchMap& nextCollisions) const {
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const Proxy* a = Proxy::of(m->getBody0());
    const Proxy* b = Proxy::of(m->getBody1());
    if (!a || !b) continue;
    const bool trigger = a->kind == Kind::Trigger || b->kind == Kind::Trigger;
    if (a->kind == Kind::Trigger && b->kind == Kind::Trigger) continue;
    if (!trigger && !reportsCollision(*a, *b)) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() >= (trigger ? 0.f : kTouchDistance)) continue;
      Participant pa = a->participant(pt.m_index0);
      Participant pb = b->participant(pt.m_index1);
      if (pa.id == 0 || pb.id == 0 || pa.id == pb.id) continue;
      Vec3 normal = toVec(pt.m_normalWorldOnB);  // from b toward a
      const Vec3 point = toVec(pt.getPositionWorldOnB());
      const Vec3 relative = velocityOf(*a) - velocityOf(*b);
      Collision toA{pb.entity, point, normal, relative};
      Collision toB{pa.entity, point, -normal, -relative};
      if (pa.id > pb.id) {
        std::swap(pa, pb);
        std::swap(toA, toB);
      }
      TouchMap& target = trigger ? nextTriggers : nextCollisions;
      target.try_emplace({pa.id, pb.id}, Touch{Ref<Entity>(pa.entity), Ref<Entity>(pb.entity), toA, toB});
    }
  }
}

void Impl::dispatchContacts(TouchMap next, bool trigger) {
  TouchMap& current = trigger ? triggers : collisions;
  std::vector<Touch> exits;
  std::vector<TouchKey> enters, stays;
  for (auto& [key, t] : current)
    if (!next.count(key)) exits.push_back(t);
  for (auto& [key, t] : next) (current.count(key) ? stays : enters).push_back(key);
  current = std::move(next);
  // Callbacks may switch things off, which forgets their pairs: look each pair up again before sending.
  for (const Touch& t : exits) send(t, trigger, 0);
  for (const TouchKey& key : enters)
    if (auto it = current.find(key); it != current.end()) send(Touch(it->second), trigger, 1);
  if (!trigger) return;
  for (const TouchKey& key : stays)
    if (auto it = current.find(key); it != current.end()) send(Touch(it->second), trigger, 2);
}

void Impl::forget(uint64_t id) {
  for (bool trigger : {true, false}) {
    TouchMap& map = trigger ? triggers : collisions;
    std::vector<Touch> gone;
    for (auto it = map.begin(); it != map.end();) {
      if (it->first.first == id || it->first.second == id) {
        gone.push_back(it->second);
        it = map.erase(it);
      } else {
        ++it;
      }
    }
    for (const Touch& t : gone) send(t, trigger, 0);
  }
}

}  // namespace eng::phys
