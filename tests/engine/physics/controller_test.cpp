/*
 * Moves a capsule character controller by explicit displacements and checks where floors, walls,
 * ramps and steps let it end up. Gravity is not applied for it: the tests add a downward part to
 * each move, which also keeps the capsule in touch with the ground. `walk` alternates one move
 * with one frame, while some tests call move repeatedly without frames, as a move takes effect at
 * once. Slope and step cases build a new runtime each time, so no geometry carries over from one
 * case to the next.
 */
#include <gtest/gtest.h>

#include "fixture.h"

using namespace phystest;
using eng::Vec3;

namespace {

// A capsule 2 m tall, radius 0.5, whose entity origin is at its centre, standing on the floor at x, z.
eng::CharacterController& capsule(eng::Runtime& rt, float x = 0, float z = 0) {
  eng::Entity& e = rt.createEntity("player");
  // The capsule's half height is 1, so this starts it 2 cm above the floor and the first downward
  // move makes the contact.
  e.transform().setPosition({x, 1.02f, z});
  return e.addComponent<eng::CharacterController>();
}

// Walks the controller for n frames at speed along dir, with a steady downward push.
void walk(eng::Runtime& rt, eng::CharacterController& cc, const Vec3& dir, int n, float speed = 3) {
  for (int i = 0; i < n; ++i) {
    // Speeds are in metres per second and move takes a displacement, hence the division by 60.
    cc.move(dir * (speed / 60.f) + Vec3(0, -5 / 60.f, 0));
    frames(rt, 1);
  }
}

// A ramp rising toward +x at the given angle, its foot at x = 1.
void ramp(eng::Runtime& rt, float degrees) {
  eng::Entity& r = box(rt, "ramp", {0, 0, 0}, {8, 0.2f, 4});
  const float a = glm::radians(degrees);
  r.transform().setRotation(eng::angleAxis(degrees, {0, 0, 1}));
  // Puts the low end of the top face at (1, 0). From there the centre is 4 m up the slope, along
  // (cos a, sin a), and then 0.1 m, half the thickness, down against the surface normal (-sin a,
  // cos a).
  r.transform().setPosition({1 + 4 * std::cos(a) + 0.1f * std::sin(a), 4 * std::sin(a) - 0.1f * std::cos(a), 0});
}

}  // namespace

TEST(Controller, GroundedOnTheFloorButNotInMidJump) {
  eng::Runtime rt;
  floor(rt);
  eng::CharacterController& cc = capsule(rt);
  cc.move({0, -0.1f, 0});
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NEAR(cc.transform().position().y, 1.f, 0.02f) << "stands on the floor, not in it";
  EXPECT_TRUE(cc.collisionFlags() & eng::kCollidedBelow);
  // A jump at 6 m/s under 20 m/s² peaks about 0.85 m up after 18 frames and is still some 0.4 m up
  // after 30, so landing is left to the second loop.
  float vy = 6;
  bool airborne = false;
  for (int i = 0; i < 30; ++i) {
    vy -= 20 / 60.f;
    cc.move({0, vy / 60.f, 0});
    airborne = airborne || cc.transform().position().y > 1.3f;
    if (cc.transform().position().y > 1.3f) {
      EXPECT_FALSE(cc.isGrounded()) << "frame " << i;
    }
  }
  // Without this, a capsule that never left the floor would skip the check in the loop and pass.
  EXPECT_TRUE(airborne);
  for (int i = 0; i < 60; ++i) cc.move({0, -5 / 60.f, 0});
  EXPECT_TRUE(cc.isGrounded()) << "landed again";
}

TEST(Controller, SlidesAlongAWallAndReportsItsNormal) {
  eng::Runtime rt;
  floor(rt);
  box(rt, "wall", {0, 1, 3}, {20, 2, 1});
  eng::CharacterController& cc = capsule(rt);
  Recorder& rec = cc.entity().addComponent<Recorder>();
  // Two seconds at 3 m/s are about 4.2 m along each axis. The wall's face at z = 2.5 stops the z
  // part at 2, while x should carry on past 3.
  walk(rt, cc, glm::normalize(Vec3(1, 0, 1)), 120);
  const Vec3 p = cc.transform().position();
  EXPECT_NEAR(p.z, 2.5f - 0.5f, 0.05f) << "held off the wall face by its radius";
  EXPECT_GT(p.x, 3.f) << "kept sliding along the wall";
  bool wallHit = false;
  // The wall is on the +z side, so a normal that points back at the capsule is close to -z.
  for (const auto& h : rec.hits) wallHit = wallHit || (h.other->name() == "wall" && h.normal.z < -0.9f);
  EXPECT_TRUE(wallHit) << "onControllerHit reported the wall with its normal";
}

TEST(Controller, ClimbsSlopesUpToTheLimitOnly) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (const Case& c : {Case{25, true}, Case{60, false}}) {
    SCOPED_TRACE(c.degrees);
    eng::Runtime rt;
    floor(rt);
    ramp(rt, c.degrees);
    eng::CharacterController& cc = capsule(rt, -2);
    // From x = -2 the foot of the ramp is 3 m away and the walk is worth 7.5 m, so the capsule has
    // time to climb or to be held.
    walk(rt, cc, {1, 0, 0}, 150);
    if (c.climbs) {
      EXPECT_GT(cc.transform().position().y, 2.f);
    } else {
      EXPECT_LT(cc.transform().position().y, 1.2f) << "stopped at the foot";
    }
  }
}

TEST(Controller, ClimbsAStepWithinTheStepOffsetOnly) {
  struct Case {
    float height;
    bool climbs;
  };
  // 0.28 is just inside the 0.3 offset asserted below and 0.4 is beyond it.
  for (const Case& c : {Case{0.2f, true}, Case{0.28f, true}, Case{0.4f, false}}) {
    SCOPED_TRACE(c.height);
    eng::Runtime rt;
    floor(rt);
    // The step covers x from 2 to 4 with its top at the given height. A 3 m walk ends on top of
    // it, or at 2 - 0.5 = 1.5 when the face blocks the capsule.
    box(rt, "step", {3, c.height / 2, 0}, {2, c.height, 4});
    eng::CharacterController& cc = capsule(rt);
    ASSERT_FLOAT_EQ(cc.stepOffset(), 0.3f);
    walk(rt, cc, {1, 0, 0}, 60);
    if (c.climbs) {
      EXPECT_NEAR(cc.transform().position().y, 1 + c.height, 0.03f);
      EXPECT_GT(cc.transform().position().x, 2.5f);
    } else {
      EXPECT_NEAR(cc.transform().position().y, 1.f, 0.03f);
      EXPECT_NEAR(cc.transform().position().x, 1.5f, 0.05f) << "blocked at the step's face";
    }
  }
}

TEST(Controller, HeightChangesAndPushOut) {
  eng::Runtime rt;
  floor(rt);
  eng::CharacterController& cc = capsule(rt);
  cc.setHeight(1);
  for (int i = 0; i < 30; ++i) cc.move({0, -5 / 60.f, 0});
  EXPECT_NEAR(cc.transform().position().y, 0.5f, 0.02f) << "a shorter capsule settles lower";
  // The capsule grows about its centre: at y = 0.5 with a half height of 1 it reaches 0.5 m into
  // the floor, and the zero-length move resolves that.
  cc.setHeight(2);
  cc.move({0, 0, 0});
  EXPECT_NEAR(cc.transform().position().y, 1.f, 0.03f) << "growing into the floor pushes it out";
}

TEST(Controller, MovingFromInsideAHitCallbackDoesNotRecurse) {
  eng::Runtime rt;
  floor(rt);
  eng::CharacterController& cc = capsule(rt);
  struct SlopeHandler : eng::Component {
    eng::CharacterController* cc = nullptr;
    int calls = 0;
    void onControllerHit(const eng::ControllerHit&) override {
      ++calls;
      // If this inner move reported its contact too, the callback would call itself again without
      // end.
      cc->move(Vec3(0));  // a zero-length move touches the floor again
    }
  };
  auto& handler = cc.entity().addComponent<SlopeHandler>();
  handler.cc = &cc;
  cc.move({0, -0.1f, 0});
  EXPECT_EQ(handler.calls, 1) << "the inner move reports nothing";
  EXPECT_TRUE(cc.isGrounded());
}
