/*
 * Spawns, moves and draws particles on the CPU. Each update advances the simulation, which emits
 * what the cycle owes, moves the particles and drops the expired ones; the late update then turns
 * the survivors into quads in one mesh. That mesh is shared with a child entity's renderer, so
 * refilling it is enough to change the picture. Particles are stored in world or emitter space
 * according to the settings, and each step that reads them has to respect that choice.
 */
#include "engine/render/effects/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/entity.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace eng {

namespace {

Color mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A soft round dot: opaque in the middle, fading to the rim.
TexturePtr softDot() {
  constexpr int kSize = 32;
  auto t = std::make_shared<Texture>(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Distance of the pixel's centre from the middle, scaled so that 1 is the rim; the corners
      // lie beyond it and clamp to clear.
      const float d = glm::length(Vec2(x + 0.5f, y + 0.5f) - Vec2(kSize / 2.f)) / (kSize / 2.f);
      const float a = std::clamp(1 - d, 0.f, 1.f);
      // A smoothstep of the falloff, which leaves no visible ring at the rim: a = 0.5 gives 0.5, a
      // = 0.25 gives about 0.16.
      t->setPixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
    }
  t->setWrap(TextureWrap::Clamp);
  t->markChanged();
  return t;
}

}  // namespace

// Restarts the cycle but keeps particles still in flight; they count toward the cap the new burst
// meets.
void ParticleEmitter::play() {
  emitting_ = true;
  cycleTime_ = 0;
  emitCarry_ = 0;
  emit(settings.burst);
}

void ParticleEmitter::emit(int n) {
  for (int i = 0; i < n; ++i) spawnOne();
}

Vec3 ParticleEmitter::worldPosition(const Particle& p) const {
  return settings.space == ParticleSpace::World ? p.position : transform().transformPoint(p.position);
}

void ParticleEmitter::spawnOne() {
  // At the cap a spawn is dropped, not postponed.
  if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
  Random& rnd = random();
  // Directions fill a cone of the spread's half-angle around the emitter's up axis.
  const float cosMax = std::cos(glm::radians(std::clamp(settings.spread, 0.f, 180.f)));
  // Choosing the cosine evenly, not the angle, spreads directions evenly over the cone instead of
  // crowding them around the axis. A spread of 60 draws from 0.5 to 1, and 180 from -1 to 1, the
  // whole sphere.
  const float cosT = rnd.range(cosMax, 1.f);
  const float sinT = std::sqrt(std::max(0.f, 1 - cosT * cosT));
  const float phi = glm::radians(rnd.range(0.f, 360.f));
  const Vec3 dir{sinT * std::cos(phi), cosT, sinT * std::sin(phi)};
  Particle p;
  p.position = rnd.insideUnitSphere() * settings.shapeRadius;
  p.velocity = dir * rnd.range(settings.speedMin, settings.speedMax);
  // The floor keeps the age / lifetime division in buildMesh away from zero.
  p.lifetime = std::max(1e-3f, rnd.range(settings.lifetimeMin, settings.lifetimeMax));
  // World particles are converted once, at birth, and then ignore the emitter's movement; local
  // ones stay in emitter space and move with it.
  if (settings.space == ParticleSpace::World) {
    p.position = transform().transformPoint(p.position);
    p.velocity = transform().transformDirection(p.velocity);
  }
  particles_.push_back(p);
}

void ParticleEmitter::simulate(float dt) {
  if (dt <= 0) return;
  if (emitting_) {
    cycleTime_ += dt;
    emitCarry_ += settings.rate * dt;
    // Whole particles are emitted and the fraction is carried over, so the rate holds at any frame
    // time. At 30 per second and 0.02 s steps, the carry goes 0.6, then 1.2: one particle, 0.2
    // kept.
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    emit(n);
    if (cycleTime_ >= settings.duration) {
      if (settings.loop) {
        // Subtracting instead of zeroing keeps the overshoot, so looping cycles don't drift.
        cycleTime_ -= settings.duration;
        emit(settings.burst);
      } else {
        emitting_ = false;
      }
    }
  }
  // Gravity is given in world axes, so local particles need it turned into the emitter's.
  const Vec3 gravity = settings.space == ParticleSpace::World ? settings.gravity
                                                              : transform().inverseTransformDirection(settings.gravity);
  // Clamped because a large drag * dt would otherwise reverse the velocity. Drag 2.5 over 0.02 s
  // keeps 0.95 of it.
  const float keep = std::max(0.f, 1 - settings.drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
  }
  // Removing after ageing leaves only particles with age below lifetime, so the blend factor in
  // buildMesh stays under 1.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleEmitter::onStart() {
  material_ = std::make_shared<Material>();
  material_->unlit = true;
  material_->doubleSided = true;
  material_->texture = softDot();
  material_->setTransparent(1);
  Entity& drawer = runtime().createEntity("Particles", &entity());
  drawer.setLayer(entity().layer());
  drawer.addComponent<MeshRenderer>(mesh_, material_);
  drawer_ = &drawer;
  if (playOnStart) play();
}

void ParticleEmitter::onUpdate() {
  simulate(time().deltaTime());
  // A looping emitter is not removed here, even after stop().
  if (alive() || settings.loop || !settings.destroyWhenDone) return;
  // An effect built of several emitters goes when the last of them is spent.
  for (const ParticleEmitter* e : entity().getComponentsInChildren<ParticleEmitter>())
    if (e->alive()) return;
  entity().destroy();
}

void ParticleEmitter::onLateUpdate() {
  if (!runtime().headless()) buildMesh();
}

// Quads facing the main camera, in the emitter's space (the drawer child shares its transform).
void ParticleEmitter::buildMesh() {
  Mesh& m = *mesh_;
  m.vertices.clear();
  m.indices.clear();
  const Camera* cam = Camera::main(runtime());
  const Mat4 toLocal = transform().worldToLocal();
  // This matrix also carries the inverse of the emitter's scale. The drawer applies the scale
  // again, so quads keep their size in metres.
  const Mat3 dirToLocal(toLocal);
  const Vec3 right = dirToLocal * (cam ? cam->transform().right() : kRight);
  const Vec3 up = dirToLocal * (cam ? cam->transform().up() : kUp);
  const Vec3 facing = glm::normalize(glm::cross(right, up));
  for (const Particle& p : particles_) {
    const float t = p.age / p.lifetime;
    const float half = lerp(settings.sizeStart, settings.sizeEnd, t) * 0.5f;
    const Vec4 c = mix(settings.colorStart, settings.colorEnd, t).vec4();
    // World positions are taken back into emitter space because the drawer's transform will be
    // applied to them.
    const Vec3 centre = settings.space == ParticleSpace::World ? Vec3(toLocal * Vec4(p.position, 1)) : p.position;
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({centre + (-right - up) * half, facing, c, {0, 0}});
    m.vertices.push_back({centre + (right - up) * half, facing, c, {1, 0}});
    m.vertices.push_back({centre + (right + up) * half, facing, c, {1, 1}});
    m.vertices.push_back({centre + (-right + up) * half, facing, c, {0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  m.changed();
}

}  // namespace eng
