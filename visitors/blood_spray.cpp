/*
 * Builds the droplets as children of one root and moves them by hand, without physics bodies.
 * onStart gives velocities to the children it finds, so they must be attached before it runs.
 */
#include "visitors/blood_spray.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "visitors/survivor_parts.h"

namespace gw {

namespace {

constexpr int kDrops = 14;
constexpr float kGravity = 9.8f;  // metres per second squared

}  // namespace

eng::Entity* buildBloodSpray(eng::Runtime& rt) {
  eng::Entity& root = rt.createEntity("BloodSpray");
  for (int i = 0; i < kDrops; ++i) {
    // Sizes cycle through 0.02, 0.03 and 0.04.
    const float size = 0.02f + 0.01f * static_cast<float>(i % 3);
    addPiece(rt, root, "Drop",
             {eng::PartShape::Sphere, eng::Vec3(size), eng::Vec3(0), eng::Vec3(0), eng::Color::rgb(150, 5, 10)});
  }
  root.addComponent<BloodSpray>();
  return &root;
}

void BloodSpray::onStart() {
  for (eng::Entity* child : entity().children()) {
    // The spread stays below the forward length of 1, so the sum cannot be zero and normalize is
    // well defined.
    eng::Vec3 spread = random().insideUnitSphere() * 0.45f;
    eng::Vec3 dir = glm::normalize(eng::kForward + spread + eng::Vec3(0, 0.15f, 0));
    // Rotated into world space; speeds run from 1.32 to 2.2 by default.
    drops_.push_back({child, transform().rotation() * dir * (speed * random().range(0.6f, 1.f))});
  }
  entity().destroy(lifetime);
}

void BloodSpray::onUpdate() {
  const float dt = time().deltaTime();
  for (Drop& d : drops_) {
    if (!d.entity) continue;
    d.velocity.y -= kGravity * dt;
    eng::Transform& t = d.entity->transform();
    t.setPosition(t.position() + d.velocity * dt);
  }
}

}  // namespace gw
