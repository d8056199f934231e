// Particles: emitters configured from templates (bursts and continuous emission, in world or local
// space), simulated on the CPU in scaled time and drawn as camera-facing quads. Stock templates:
// "Explosion", "BloodSpray", "Sparks", "Fire", "Splash" (registerParticleTemplates).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fwd.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

enum class ParticleSpace { World, Local };

struct ParticleSettings {
  float duration = 1;                         // seconds of one emission cycle
  bool loop = false;                          // start a new cycle when one ends
  int burst = 0;                              // particles at the start of each cycle
  float rate = 0;                             // particles per second during a cycle
  float lifetimeMin = 0.5f, lifetimeMax = 1;  // seconds
  float speedMin = 1, speedMax = 3;           // metres per second
  float spread = 180;                         // degrees around the emitter's up axis (180: every way)
  float shapeRadius = 0;                      // metres: start points fill this sphere
  float sizeStart = 0.2f, sizeEnd = 0.05f;    // metres across, over a particle's life
  Color colorStart{1, 1, 1, 1}, colorEnd{1, 1, 1, 0};
  Vec3 gravity{0, -9.81f, 0};  // metres per second squared, world axes
  float drag = 0;              // fraction of speed lost per second
  ParticleSpace space = ParticleSpace::World;
  int maxParticles = 400;
  bool destroyWhenDone = true;  // the entity goes once a non-looping emitter is spent
};

struct Particle {
  Vec3 position{0};             // metres, in world or emitter space per the settings
  Vec3 velocity{0};             // metres per second, same space
  float age = 0, lifetime = 1;  // seconds
};

class ParticleEmitter : public Component {
 public:
  ParticleSettings settings;
  bool playOnStart = true;

  void play();
  // Stops emitting; live particles finish their lives.
  void stop() { emitting_ = false; }
  bool emitting() const { return emitting_; }
  // Emitting or with live particles.
  bool alive() const { return emitting_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  Vec3 worldPosition(const Particle& p) const;
  // Emits n particles at once.
  void emit(int n);
  // Advances the simulation by dt seconds (the per-frame update calls it with the scaled frame time).
  void simulate(float dt);
  // The camera-facing quads of the last draw, in the emitter's space.
  const MeshPtr& mesh() const { return mesh_; }

  void onStart() override;
  void onUpdate() override;
  void onLateUpdate() override;

 private:
  void spawnOne();
  void buildMesh();

  std::vector<Particle> particles_;
  bool emitting_ = false;
  float cycleTime_ = 0;  // seconds into the current cycle
  float emitCarry_ = 0;  // fractional particles owed by the rate
  MeshPtr mesh_ = std::make_shared<Mesh>();
  MaterialPtr material_;
  Ref<Entity> drawer_;  // child entity carrying the renderer
};

namespace particles {
ParticleSettings explosion();  // a fireball burst
ParticleSettings smoke();      // slow grey puffs
ParticleSettings bloodSpray();
ParticleSettings sparks();
ParticleSettings fire();  // continuous flames
ParticleSettings splash();
}  // namespace particles

// Registers the stock particle templates on the runtime.
void registerParticleTemplates(Runtime& runtime);

}  // namespace eng
