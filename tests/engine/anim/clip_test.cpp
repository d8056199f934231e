/*
 * Plays clips through eng::ClipAnimation and reads the result back from the handle's rotation or
 * from a bound property. The fixture registers one clip, "Pull", which the tests play, stop or
 * freeze by setting the speed to 0; the last test adds a looping clip of its own.
 */
#include <gtest/gtest.h>

#include "fixture.h"

using namespace animtest;

namespace {

// A lever whose handle turns 60 degrees over half a second.
struct Lever : ::testing::Test {
  eng::Runtime rt;
  eng::Entity& lever = rt.createEntity("lever");
  eng::Entity& handle = rt.createEntity("handle", &lever);
  eng::ClipAnimation& anim = lever.addComponent<eng::ClipAnimation>();

  void SetUp() override {
    eng::Clip pull;
    pull.length = 0.5f;
    // The track finds its target by name, so it must match the child entity created above.
    pull.track("handle", eng::ClipChannel::Euler, {{0, eng::Vec3(0)}, {0.5f, eng::Vec3(60, 0, 0)}}, false);
    anim.addClip("Pull", std::move(pull));
  }
  float angle() const { return handle.transform().localEulerAngles().x; }
};

}  // namespace

TEST_F(Lever, PlaysEndsAndReportsPlaying) {
  EXPECT_FALSE(anim.isPlaying());
  // Without a name, play starts "Pull", the one clip registered.
  EXPECT_TRUE(anim.play());
  EXPECT_TRUE(anim.isPlaying("Pull"));
  // 15 frames are 0.25 s, half the clip, so half of the 60 degrees.
  frames(rt, 15);
  EXPECT_NEAR(angle(), 30, 0.5f);
  EXPECT_TRUE(anim.isPlaying());
  frames(rt, 16);
  EXPECT_FALSE(anim.isPlaying()) << "a clip that is not looping ends";
  EXPECT_NEAR(angle(), 60, 1e-3f) << "and holds its last key";
  frames(rt, 10);
  EXPECT_NEAR(angle(), 60, 1e-3f);
}

TEST_F(Lever, StopHoldsThePoseAndSpeedZeroFreezes) {
  anim.play("Pull");
  frames(rt, 6);
  anim.stop();
  const float held = angle();
  frames(rt, 20);
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_FLOAT_EQ(angle(), held);
  // Playing after a stop starts from the beginning: at speed 0 the handle stays at 0, not at the
  // held angle.
  anim.play("Pull");
  anim.speed = 0;
  frames(rt, 20);
  EXPECT_TRUE(anim.isPlaying());
  EXPECT_NEAR(angle(), 0, 1e-3f);
  EXPECT_FALSE(anim.play("Missing"));
}

TEST_F(Lever, LoopingClipWrapsAndDrivesProperties) {
  eng::Clip pulse;
  pulse.length = 1;
  pulse.loop = true;
  pulse.property("glow", {{0, 0}, {1, 1}}, false);
  anim.addClip("Pulse", std::move(pulse));
  float glow = -1;
  anim.bindProperty("glow", [&](float v) { glow = v; });
  anim.play("Pulse");
  // 90 frames are 1.5 s; wrapped at the one-second length that leaves 0.5, and glow equals the
  // time.
  frames(rt, 90);
  EXPECT_TRUE(anim.isPlaying());
  EXPECT_NEAR(glow, 0.5f, 0.02f);
}
