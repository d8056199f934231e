/*
 * Describes the stock effects as particle settings and registers templates that build entities
 * from them by name. Each template creates an entity, adds an emitter and copies a preset into it,
 * so changing one instance leaves the others alone. Fields a preset doesn't set keep the
 * ParticleSettings defaults, among them full downward gravity and removal of the entity once
 * spent.
 */
#include <string>

#include "engine/core/entity.h"
#include "engine/core/runtime.h"
#include "engine/render/effects/particles.h"

namespace eng {

namespace particles {

// With no rate set, all 90 particles come from the burst, and the default spread of 180 sends them
// every way. The strong drag makes the ball swell fast and then hang.
ParticleSettings explosion() {
  ParticleSettings s;
  s.duration = 0.2f;
  s.burst = 90;
  s.lifetimeMin = 0.35f, s.lifetimeMax = 0.9f;
  s.speedMin = 3, s.speedMax = 9;
  s.shapeRadius = 0.4f;
  s.sizeStart = 1.4f, s.sizeEnd = 0.3f;
  s.colorStart = {1, 0.85f, 0.4f, 1}, s.colorEnd = {0.8f, 0.15f, 0.02f, 0};
  s.gravity = {0, 1.5f, 0};  // hot gas rises
  s.drag = 2.5f;
  return s;
}

// The burst of 20 plus 30 per second over 0.6 s makes about 38 puffs. The last can outlive the
// emission by 3 s.
ParticleSettings smoke() {
  ParticleSettings s;
  s.duration = 0.6f;
  s.burst = 20;
  s.rate = 30;
  s.lifetimeMin = 1.5f, s.lifetimeMax = 3;
  s.speedMin = 0.5f, s.speedMax = 2;
  s.spread = 60;
  s.shapeRadius = 0.6f;
  s.sizeStart = 1, s.sizeEnd = 3;
  s.colorStart = {0.25f, 0.24f, 0.22f, 0.7f}, s.colorEnd = {0.15f, 0.15f, 0.15f, 0};
  s.gravity = {0, 0.6f, 0};
  s.drag = 0.8f;
  return s;
}

// Drops fall under the default gravity. They end at 0.6 alpha, so they vanish rather than fade
// out.
ParticleSettings bloodSpray() {
  ParticleSettings s;
  s.duration = 0.25f;
  s.burst = 25;
  s.rate = 60;
  s.lifetimeMin = 0.4f, s.lifetimeMax = 0.9f;
  s.speedMin = 1.5f, s.speedMax = 4;
  s.spread = 25;
  s.sizeStart = 0.09f, s.sizeEnd = 0.04f;
  s.colorStart = {0.55f, 0.02f, 0.02f, 1}, s.colorEnd = {0.3f, 0, 0, 0.6f};
  return s;
}

ParticleSettings sparks() {
  ParticleSettings s;
  s.duration = 0.1f;
  s.burst = 40;
  s.lifetimeMin = 0.2f, s.lifetimeMax = 0.6f;
  s.speedMin = 3, s.speedMax = 8;
  s.spread = 70;
  s.sizeStart = 0.06f, s.sizeEnd = 0.02f;
  s.colorStart = {1, 0.95f, 0.6f, 1}, s.colorEnd = {1, 0.45f, 0.1f, 0};
  return s;
}

// At 45 per second and a mean life of 0.8 s about 36 flames are alive at once, far below the
// particle cap.
ParticleSettings fire() {
  ParticleSettings s;
  s.duration = 1;
  s.loop = true;
  s.rate = 45;
  s.lifetimeMin = 0.5f, s.lifetimeMax = 1.1f;
  s.speedMin = 0.6f, s.speedMax = 1.6f;
  s.spread = 15;
  s.shapeRadius = 0.25f;
  s.sizeStart = 0.55f, s.sizeEnd = 0.1f;
  s.colorStart = {1, 0.7f, 0.2f, 0.9f}, s.colorEnd = {0.9f, 0.1f, 0.02f, 0};
  s.gravity = {0, 1.2f, 0};
  // Flames already emitted stay where they are when the emitter moves, leaving a trail.
  s.space = ParticleSpace::World;
  s.destroyWhenDone = false;
  return s;
}

// Without drag the fastest drop rises about 4.5² / (2 · 9.81) ≈ 1 m, then falls back within its
// lifetime.
ParticleSettings splash() {
  ParticleSettings s;
  s.duration = 0.15f;
  s.burst = 50;
  s.lifetimeMin = 0.5f, s.lifetimeMax = 1;
  s.speedMin = 2, s.speedMax = 4.5f;
  s.spread = 35;
  s.shapeRadius = 0.3f;
  s.sizeStart = 0.12f, s.sizeEnd = 0.06f;
  s.colorStart = {0.7f, 0.8f, 0.9f, 0.85f}, s.colorEnd = {0.6f, 0.7f, 0.85f, 0};
  return s;
}

}  // namespace particles

namespace {

// The settings are assigned before the entity is handed back, so a caller can still adjust its own
// copy.
Entity* emitterEntity(Runtime& rt, const std::string& name, const ParticleSettings& s, Entity* parent = nullptr) {
  Entity& e = rt.createEntity(name, parent);
  e.addComponent<ParticleEmitter>().settings = s;
  return &e;
}

}  // namespace

void registerParticleTemplates(Runtime& runtime) {
  runtime.registerTemplate("Explosion", [](Runtime& rt) {
    Entity* root = emitterEntity(rt, "Explosion", particles::explosion());
    // Smoke and sparks hang under the fireball's entity, whose emitter waits for its children's
    // emitters before destroying it. Otherwise the fireball, gone after 0.9 s at most, would take
    // the longer-lived smoke with it.
    emitterEntity(rt, "Smoke", particles::smoke(), root);
    emitterEntity(rt, "Sparks", particles::sparks(), root);
    return root;
  });
  runtime.registerTemplate("BloodSpray",
                           [](Runtime& rt) { return emitterEntity(rt, "BloodSpray", particles::bloodSpray()); });
  runtime.registerTemplate("Sparks", [](Runtime& rt) { return emitterEntity(rt, "Sparks", particles::sparks()); });
  runtime.registerTemplate("Fire", [](Runtime& rt) { return emitterEntity(rt, "Fire", particles::fire()); });
  runtime.registerTemplate("Splash", [](Runtime& rt) { return emitterEntity(rt, "Splash", particles::splash()); });
}

}  // namespace eng
