/*
 * Runs small scenes frame by frame and checks which trigger and collision callbacks reach an
 * entity, in what order and how often. A Recorder on the volume, floor or body turns callbacks
 * into strings while frames() advances the simulation at 60 frames per second. Most checks compare
 * the whole list, so a repeated or unexpected event fails as surely as a missing one. The scenes
 * cover falling bodies, character controllers, a kinematic body and static colliders moved through
 * their transform.
 */
#include <gtest/gtest.h>

#include "fixture.h"

using namespace phystest;
using eng::Vec3;

namespace {

// A trigger volume 4 m wide, centred at height 2, with recorders on it.
Recorder& zone(eng::Runtime& rt, const Vec3& at = {0, 2, 0}) {
  eng::Entity& z = box(rt, "zone", at, Vec3(4), true);
  return z.addComponent<Recorder>();
}

}  // namespace

TEST(Triggers, BodyFallingThroughFiresEnterAndExitOnceOnBothSides) {
  eng::Runtime rt;
  Recorder& inZone = zone(rt);
  // The stone starts above the volume, whose top is at y = 4, so the enter has to come from the
  // fall. It needs about 1.1 s to drop out below y = 0, well within the 150 frames (2.5 s).
  eng::RigidBody& b = body(rt, "stone", {0, 6, 0}, Vec3(0.5f));
  Recorder& onStone = b.entity().addComponent<Recorder>();
  frames(rt, 150);
  ASSERT_LT(b.transform().position().y, -2.f) << "no floor: the stone falls through the volume";
  EXPECT_EQ(inZone.events, (std::vector<std::string>{"enter:stone", "exit:stone"}));
  EXPECT_EQ(onStone.events, (std::vector<std::string>{"enter:zone", "exit:zone"}));
  EXPECT_GT(inZone.stays, 2) << "stay fires while inside";
  EXPECT_EQ(inZone.stays, onStone.stays);
}

TEST(Triggers, DestroyingOrDeactivatingTheBodyInsideFiresExit) {
  for (bool destroy : {true, false}) {
    SCOPED_TRACE(destroy ? "destroy" : "deactivate");
    eng::Runtime rt;
    Recorder& inZone = zone(rt);
    eng::RigidBody& b = body(rt, "stone", {0, 2, 0}, Vec3(0.5f));
    // Without gravity the stone stays in the middle of the volume, so an exit can come only from
    // destroying or deactivating it.
    b.setUseGravity(false);
    frames(rt, 3);
    ASSERT_EQ(inZone.events, (std::vector<std::string>{"enter:stone"}));
    if (destroy)
      b.entity().destroy();
    else
      b.entity().setActive(false);
    frames(rt, 3);
    // The exit still carries the stone's name, so the entity passed to the callback must be
    // readable even when it was destroyed.
    EXPECT_EQ(inZone.events, (std::vector<std::string>{"enter:stone", "exit:stone"}));
  }
}

TEST(Triggers, ControllerWalkingThroughFiresEnterAndExitOnce) {
  eng::Runtime rt;
  floor(rt);
  // Centred at height 1 the volume reaches from y = -1 to 3, through the whole thickness of the
  // floor.
  Recorder& inZone = zone(rt, {0, 1, 0});
  eng::Entity& player = rt.createEntity("player");
  player.setTag("Player");
  player.transform().setPosition({-5, 1.01f, 0});
  auto& cc = player.addComponent<eng::CharacterController>();
  struct Walker : eng::Component {
    eng::CharacterController* cc;
    // The sideways part is scaled by the frame time, 4 m/s; the downward part is a fixed 0.1 m per
    // call that keeps the controller on the floor.
    void onUpdate() override { cc->move({4 * time().deltaTime(), -0.1f, 0}); }
  };
  // The pointer has no initial value, so it is set before the first frame runs onUpdate.
  player.addComponent<Walker>().cc = &cc;
  // Three seconds at 4 m/s carry the player about 12 m, from x = -5 to about 7, past the volume's
  // far side at x = 2.
  frames(rt, 180);
  ASSERT_GT(player.transform().position().x, 5.f);
  EXPECT_EQ(inZone.events, (std::vector<std::string>{"enter:floor", "enter:player", "exit:player"}))
      << "the volume dips into the floor, which it meets once at the start";
}

TEST(Triggers, MovingAStaticColliderIntoAVolumeIsSeen) {
  eng::Runtime rt;
  Recorder& inZone = zone(rt);
  // The truck has no RigidBody: nothing but the transform moves it.
  eng::Entity& truck = box(rt, "truck", {10, 2, 0}, Vec3(1));
  frames(rt, 3);
  truck.transform().setPosition({0, 2, 0});
  frames(rt, 3);
  truck.transform().setPosition({10, 2, 0});
  frames(rt, 3);
  EXPECT_EQ(inZone.events, (std::vector<std::string>{"enter:truck", "exit:truck"}));
}

TEST(Triggers, CollisionEnterAndExitReachBothEntities) {
  eng::Runtime rt;
  Recorder& onFloor = floor(rt).addComponent<Recorder>();
  eng::RigidBody& b = body(rt, "crate", {0, 2, 0});
  Recorder& onCrate = b.entity().addComponent<Recorder>();
  // The crate lands after about 0.55 s and rests for the remainder of the second; resting must not
  // add further hits.
  frames(rt, 60);
  EXPECT_EQ(onFloor.events, (std::vector<std::string>{"hit:crate"}));
  EXPECT_EQ(onCrate.events, (std::vector<std::string>{"hit:floor"}));
  // VelocityChange ignores mass: 8 m/s upwards lifts the crate more than a metre within the 10
  // frames.
  b.addForce({0, 8, 0}, eng::ForceMode::VelocityChange);
  frames(rt, 10);
  EXPECT_EQ(onCrate.count("unhit:floor"), 1) << "leaving the floor ends the contact";
}

TEST(Triggers, ControllerTouchingAKinematicBodyBeginsAndEndsAContact) {
  eng::Runtime rt;
  floor(rt);
  eng::RigidBody& gate = body(rt, "gate", {2, 1, 0}, {1, 2, 4});
  gate.setKinematic(true);
  Recorder& onGate = gate.entity().addComponent<Recorder>();
  eng::Entity& player = rt.createEntity("player");
  player.transform().setPosition({0, 1.02f, 0});
  auto& cc = player.addComponent<eng::CharacterController>();
  // 40 steps of 2/60 m make 1.33 m, while the gate's near face is at x = 1.5, so the controller's
  // own width closes the gap and the last steps press against the gate.
  for (int i = 0; i < 40; ++i) {
    cc.move({2 / 60.f, -0.1f, 0});
    frames(rt, 1);
  }
  EXPECT_EQ(onGate.events, (std::vector<std::string>{"hit:player"})) << "pressed against the gate";
  for (int i = 0; i < 40; ++i) {
    cc.move({-2 / 60.f, -0.1f, 0});
    frames(rt, 1);
  }
  EXPECT_EQ(onGate.events, (std::vector<std::string>{"hit:player", "unhit:player"}));
}

TEST(Triggers, StaticCollidersAreSeenAlikeWhetherInsideFromTheStartOrMovedIn) {
  eng::Runtime rt;
  floor(rt);
  // Spans -2 to 2 on each axis, so the floor and the crate overlap it before the first frame.
  Recorder& inZone = zone(rt, {0, 0, 0});  // sunk halfway into the floor
  box(rt, "crate", {1, 0.5f, 0}, Vec3(1));
  eng::Entity& truck = box(rt, "truck", {10, 2, 0}, Vec3(1));
  frames(rt, 3);
  EXPECT_EQ(inZone.count("enter:floor"), 1) << "the floor it stands in from the first frame";
  EXPECT_EQ(inZone.count("enter:crate"), 1) << "a static collider inside from the first frame";
  truck.transform().setPosition({0, 1, 0});
  frames(rt, 3);
  EXPECT_EQ(inZone.count("enter:truck"), 1);
  // The volume now covers z 3 to 7: clear of the crate and the truck, which end at z = 0.5, but
  // still over the floor, which runs to z = 20.
  inZone.transform().setPosition({0, 0, 5});  // the volume moves away from the crate and the truck
  frames(rt, 3);
  inZone.transform().setPosition({0, 0, 6});
  frames(rt, 3);
  EXPECT_EQ(inZone.events,
            (std::vector<std::string>{"enter:floor", "enter:crate", "enter:truck", "exit:crate", "exit:truck"}))
      << "moving over the floor it always overlapped is no new enter";
}
