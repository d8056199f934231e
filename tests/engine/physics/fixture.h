// Small scenes for the physics tests: a floor, boxes, and a recorder of physics callbacks.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/physics.h"

namespace phystest {

// Writes every physics callback its entity receives as "event:otherName".
struct Recorder : eng::Component {
  std::vector<std::string> events;
  std::vector<eng::ControllerHit> hits;
  void onTriggerEnter(eng::Entity& o) override { events.push_back("enter:" + o.name()); }
  void onTriggerStay(eng::Entity& o) override { stays++; }
  void onTriggerExit(eng::Entity& o) override { events.push_back("exit:" + o.name()); }
  void onCollisionEnter(const eng::Collision& c) override { events.push_back("hit:" + c.other->name()); }
  void onCollisionExit(const eng::Collision& c) override { events.push_back("unhit:" + c.other->name()); }
  void onControllerHit(const eng::ControllerHit& h) override { hits.push_back(h); }
  int count(const std::string& e) const {
    int n = 0;
    for (const auto& s : events) n += s == e;
    return n;
  }
  int stays = 0;
};

inline void frames(eng::Runtime& rt, int n) {
  for (int i = 0; i < n; ++i) rt.frame(1.f / 60.f);
}

inline eng::Entity& box(eng::Runtime& rt, const std::string& name, const eng::Vec3& pos, const eng::Vec3& size,
                        bool trigger = false) {
  eng::Entity& e = rt.createEntity(name);
  e.transform().setPosition(pos);
  auto& c = e.addComponent<eng::BoxCollider>();
  c.setSize(size);
  c.setTrigger(trigger);
  return e;
}

// A 40 x 1 x 40 m slab whose top is at y = 0.
inline eng::Entity& floor(eng::Runtime& rt) { return box(rt, "floor", {0, -0.5f, 0}, {40, 1, 40}); }

inline eng::RigidBody& body(eng::Runtime& rt, const std::string& name, const eng::Vec3& pos,
                            const eng::Vec3& size = eng::Vec3(1)) {
  return box(rt, name, pos, size).addComponent<eng::RigidBody>();
}

inline eng::PhysicsWorld& world(eng::Runtime& rt) { return rt.system<eng::PhysicsWorld>(); }

}  // namespace phystest
