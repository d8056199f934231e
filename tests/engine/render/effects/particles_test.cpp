/*
 * Steps headless frames over particle emitters and reads back their live particles to check
 * emission, motion, simulation space, seeding and the stock templates. Settings are written right
 * after the component is added, before the first frame emits from them. A spent emitter may
 * destroy its own entity, so tests that outlast one hold a Ref, which turns false, and leave the
 * component reference alone.
 */
#include <gtest/gtest.h>

#include "tests/engine/render/effects/effects_fixture.h"

namespace eng::test {
namespace {

class Particles : public EffectsFixture {
 protected:
  ParticleEmitter& emitter(const ParticleSettings& s, Vec3 at = Vec3(0)) {
    Entity& e = rt.createEntity("Emitter");
    e.transform().setPosition(at);
    ParticleEmitter& p = e.addComponent<ParticleEmitter>();
    p.settings = s;
    return p;
  }
};

TEST_F(Particles, BurstAndRateEmitThenLifetimesEndAndTheEmitterGoes) {
  ParticleSettings s;
  s.burst = 10;
  s.rate = 30;
  s.duration = 0.5f;
  s.lifetimeMin = s.lifetimeMax = 1;
  ParticleEmitter& p = emitter(s);
  Ref<Entity> entity = &p.entity();
  frame();  // first frame: the burst, and one frame of the rate
  EXPECT_EQ(p.particles().size(), 10u);
  frame(30);
  EXPECT_FALSE(p.emitting());
  // A rate of 30 over 0.5 s adds 15 to the burst of 10; one either way allows for how the frame
  // steps fall against the end of the duration.
  EXPECT_NEAR(static_cast<int>(p.particles().size()), 10 + 15, 1);
  frame(60);  // the last, born at 0.5 s, has lived its second
  EXPECT_FALSE(entity);
}

TEST_F(Particles, GravityDragAndSpreadShapeTheMotion) {
  ParticleSettings s;
  s.burst = 50;
  s.spread = 20;
  s.speedMin = s.speedMax = 5;
  s.lifetimeMin = s.lifetimeMax = 10;
  s.gravity = {0, -10, 0};
  ParticleEmitter& p = emitter(s);
  frame();
  for (const Particle& q : p.particles()) {
    // One frame of gravity can take 10 / 60 = 0.17 off the upward speed, hence the slack of 0.3.
    // The same step tips a particle from the 20 degree edge to about 20.7, still inside the 21
    // tested next.
    EXPECT_NEAR(glm::length(q.velocity), 5, 0.3f);
    EXPECT_GT(glm::normalize(q.velocity).y, std::cos(glm::radians(21.f)));  // inside the cone
  }
  frame(59);  // about a second: 5 up, gravity pulls back down
  for (const Particle& q : p.particles()) EXPECT_LT(q.velocity.y, -4);
}

TEST_F(Particles, LocalSpaceFollowsTheEmitterWorldSpaceStaysBehind) {
  ParticleSettings s;
  s.burst = 5;
  s.speedMin = s.speedMax = 0;
  s.gravity = Vec3(0);
  s.lifetimeMin = s.lifetimeMax = 5;
  ParticleEmitter& world = emitter(s, {0, 0, 0});
  s.space = ParticleSpace::Local;
  ParticleEmitter& local = emitter(s, {0, 0, 0});
  // Particles must be born before the emitters move. With no speed and no gravity, only the
  // emitter's own move can then change where they appear.
  frame();
  world.transform().setPosition({10, 0, 0});
  local.transform().setPosition({10, 0, 0});
  frame();
  EXPECT_NEAR(world.worldPosition(world.particles()[0]).x, 0, 1e-4f);
  EXPECT_NEAR(local.worldPosition(local.particles()[0]).x, 10, 1e-4f);
}

TEST_F(Particles, SameSeedSameParticles) {
  // Each run has its own runtime, seeded before the emitter exists, so no earlier draws disturb
  // the sequence. The position is returned by value because the runtime dies with the call.
  auto run = [](uint64_t seed) {
    Runtime other;
    other.random().seed(seed);
    ParticleEmitter& p = other.createEntity("E").addComponent<ParticleEmitter>();
    p.settings = particles::sparks();
    other.frame(kHeadlessFrame);
    other.frame(kHeadlessFrame);
    return p.particles()[3].position;
  };
  EXPECT_EQ(run(42), run(42));
  EXPECT_NE(run(42), run(43));
}

TEST_F(Particles, StockTemplatesBuildAndAnExplosionGoesWhenItsSmokeIsSpent) {
  registerParticleTemplates(rt);
  for (const char* name : {"Explosion", "BloodSpray", "Sparks", "Fire", "Splash"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(rt.hasTemplate(name));
  }
  Ref<Entity> boom = rt.instantiate("Explosion", {1, 2, 3}, Quat(1, 0, 0, 0));
  ASSERT_TRUE(boom);
  EXPECT_EQ(boom->getComponentsInChildren<ParticleEmitter>().size(), 3u);
  frame(60);  // the fireball is gone, the smoke still drifts
  ASSERT_TRUE(boom);
  // The root's own emitter is empty while the entity is still there: it may go only after the
  // emitters below it are spent too.
  EXPECT_TRUE(boom->getComponent<ParticleEmitter>()->particles().empty());
  frame(300);
  EXPECT_FALSE(boom);

  Ref<Entity> fire = rt.instantiate("Fire", Vec3(0), Quat(1, 0, 0, 0));
  frame(600);
  ASSERT_TRUE(fire);  // fire loops until it is put out
  // Stopping ends emission only; particles already born live out their time, and the entity stays
  // to be asked afterwards.
  fire->getComponent<ParticleEmitter>()->stop();
  frame(120);
  EXPECT_TRUE(fire->getComponent<ParticleEmitter>()->particles().empty());
}

}  // namespace
}  // namespace eng::test
