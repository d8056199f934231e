// The first-person controller on a small floor: speeds, the running view, crouch, jump, look, ladders,
// the wall check, footsteps and the facade's freeze.
#include <cmath>

#include "fixture.h"

namespace playertest {
namespace {

using eng::Key;

class ControllerTest : public PlayerFixture {};

struct SpeedCase {
  const char* name;
  std::vector<Key> keys;
  float speed;  // metres per second once settled
  float fov;    // degrees once settled
};

class ControllerSpeedTest : public PlayerFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(ControllerSpeedTest, SettlesAtTheSpeedAndViewOfTheKeysHeld) {
  const SpeedCase& c = GetParam();
  for (Key k : c.keys) rt.input().pressKey(k);
  run(4);  // the axes ramp, the run and the crouch blend
  EXPECT_NEAR(groundSpeed(1), c.speed, 0.08f);
  EXPECT_NEAR(cam->fieldOfView, c.fov, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ControllerSpeedTest,
    ::testing::Values(SpeedCase{"Walk", {Key::W}, 3, 60}, SpeedCase{"Run", {Key::W, Key::LeftShift}, 4, 65},
                      SpeedCase{"RunBackwards", {Key::S, Key::LeftShift}, 4, 65},
                      SpeedCase{"RunSideways", {Key::D, Key::LeftShift}, 4, 65},
                      SpeedCase{"Crouch", {Key::W, Key::LeftCtrl}, 1, 60},
                      SpeedCase{"ShiftWhileCrouched", {Key::W, Key::LeftCtrl, Key::LeftShift}, 1, 60},
                      SpeedCase{"ShiftStandingStill", {Key::LeftShift}, 0, 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, RunningBlendsFromWalkingToRunningSpeed) {
  rt.input().pressKey(Key::W);
  run(2);
  rt.input().pressKey(Key::LeftShift);
  run(0.1f);
  // RunningValue starts from the walking speed and closes in at rate 2 per second.
  EXPECT_GT(pc->RunningValue, 3.f);
  EXPECT_LT(pc->RunningValue, 3.5f);
  run(3);
  EXPECT_NEAR(pc->RunningValue, 4, 0.02f);
  rt.input().releaseKey(Key::LeftShift);
  run(kFrame);
  EXPECT_FLOAT_EQ(pc->RunningValue, pc->WalkingValue);
}

TEST_F(ControllerTest, CrouchStaysDownUnderALowCeilingAndStandsUpInTheOpen) {
  rt.input().pressKey(Key::LeftCtrl);
  run(2);
  ASSERT_NEAR(cc->height(), 1, 0.01f);
  // A slab 0.5 m above the crouched eyes: within the 0.8 m the player needs to stand.
  const float eyes = cam->transform().position().y;
  eng::Entity& ceiling = box("Ceiling", {0, eyes + 0.5f + 0.1f, 0}, {4, 0.2f, 4});
  rt.input().releaseKey(Key::LeftCtrl);
  run(2);
  EXPECT_TRUE(pc->isCrough);
  EXPECT_NEAR(cc->height(), 1, 0.01f);
  EXPECT_NEAR(pc->WalkingValue, 1, 0.01f);
  ceiling.destroy();
  run(3);
  EXPECT_FALSE(pc->isCrough);
  EXPECT_NEAR(cc->height(), 1.8f, 0.01f);
  EXPECT_NEAR(pc->WalkingValue, 3, 0.01f);
  EXPECT_NEAR(pc->Camera->transform().localPosition().y, kEye, 0.01f);
}

TEST_F(ControllerTest, JumpsOnlyFromTheGroundAndAgainAtEveryLanding) {
  run(0.5f);
  ASSERT_TRUE(cc->isGrounded());
  rt.input().pressKey(Key::Space);
  int takeoffs = 0;
  bool wasGrounded = true;
  float top = 0, lastY = 0;
  for (int i = 0; i < 150; ++i) {
    rt.frame(kFrame);
    top = std::max(top, position().y);
    // In the air the upward speed only ever falls: holding the button adds nothing.
    if (!wasGrounded && !cc->isGrounded()) {
      EXPECT_LT(pc->moveDirection.y, lastY);
    }
    if (wasGrounded && !cc->isGrounded()) ++takeoffs;
    wasGrounded = cc->isGrounded();
    lastY = pc->moveDirection.y;
  }
  // 6 m/s against 20 m/s^2: 0.9 m high, 0.6 s in the air.
  EXPECT_NEAR(top, 0.9f, 0.08f);
  EXPECT_GE(takeoffs, 3);
}

TEST_F(ControllerTest, PitchStaysWithinTheLimit) {
  rt.input().moveMouse({0, 5000});  // the mouse pushed far up: looking up as far as allowed
  rt.frame(kFrame);
  EXPECT_FLOAT_EQ(pc->rotationX, -80);
  rt.input().moveMouse({0, -20000});
  rt.frame(kFrame);
  EXPECT_FLOAT_EQ(pc->rotationX, 80);
  rt.input().moveMouse({0, 30});
  rt.frame(kFrame);
  EXPECT_FLOAT_EQ(pc->rotationX, 74);
}

TEST_F(ControllerTest, MouseTurnsThePlayerAndPitchesThePivot) {
  rt.input().moveMouse({50, 0});  // 5 units of "Mouse X" at 2 degrees each
  rt.frame(kFrame);
  EXPECT_NEAR(player->transform().eulerAngles().y, 10, 0.01f);
  rt.input().moveMouse({0, 50});
  rt.frame(kFrame);
  EXPECT_NEAR(pc->rotationX, -10, 0.01f);
  EXPECT_LT(eng::angleBetween(pc->Camera->transform().localRotation(), eng::eulerToQuat({-10, 0, 0})), 0.01f);
}

TEST_F(ControllerTest, LadderHalvesAndDoublesWalkingSpeedAndClimbsWhenLookingUp) {
  // A ladder volume two metres ahead, taller than the player can reach.
  box("Ladder", {0, 3, 2.5f}, {2, 6, 1.5f}, true).setTag("Ladder");
  rt.input().pressKey(Key::W);
  ASSERT_TRUE(runUntil([&] { return pc->isClimbing; }, 3));
  EXPECT_NEAR(pc->WalkingValue, 1.5f, 0.001f);
  EXPECT_FALSE(pc->CanRunning);
  EXPECT_TRUE(hidden());
  rt.input().moveMouse({0, 200});  // look up 40 degrees
  const float before = position().y;
  run(1);
  EXPECT_GT(position().y, before + 0.3f);  // climbing, with no gravity pulling down
  rt.input().pressKey(Key::Space);
  run(0.3f);
  EXPECT_LT(pc->moveDirection.y, 6.f);  // no jumping off a ladder
  rt.input().releaseKey(Key::Space);
  rt.input().moveMouse({0, -200});
  ASSERT_TRUE(runUntil([&] { return !pc->isClimbing; }, 6));
  EXPECT_NEAR(pc->WalkingValue, 3, 0.001f);
  EXPECT_TRUE(pc->CanRunning);
  EXPECT_FALSE(hidden());
}

TEST_F(ControllerTest, LadderIgnoredWhenClimbingIsOff) {
  pc->CanClimbing = false;
  box("Ladder", {0, 3, 1.5f}, {2, 6, 1.5f}, true).setTag("Ladder");
  rt.input().pressKey(Key::W);
  run(1.5f);
  EXPECT_FALSE(pc->isClimbing);
  EXPECT_FLOAT_EQ(pc->WalkingValue, 3);
}

TEST_F(ControllerTest, HandsDropFacingAWallAndRiseTurningAway) {
  box("Wall", {0, 1.5f, 1.2f}, {4, 3, 0.2f});
  rt.frame(kFrame);
  EXPECT_TRUE(pc->WallDistance);
  EXPECT_TRUE(hidden());
  rt.input().moveMouse({900, 0});  // 180 degrees
  rt.frame(kFrame);
  EXPECT_FALSE(pc->WallDistance);
  EXPECT_FALSE(hidden());
}

TEST_F(ControllerTest, WallCheckLeavesTheHandsAloneWhenSwitchedOff) {
  pc->CanHideDistanceWall = false;
  box("Wall", {0, 1.5f, 1.2f}, {4, 3, 0.2f});
  run(0.2f);
  EXPECT_FALSE(hidden());
}

TEST_F(ControllerTest, FootstepsEveryHalfSecondWalkingAndSilentCrouched) {
  rt.input().pressKey(Key::W);
  int steps_ = 0;
  for (int i = 0; i < 80; ++i) {  // 1.33 s
    steps->stop();
    rt.frame(kFrame);
    steps_ += steps->isPlaying();
  }
  EXPECT_EQ(steps_, 2);  // the first step lands 0.5 s after the axis leaves zero
  EXPECT_FLOAT_EQ(steps->volume, 1);
  rt.input().pressKey(Key::LeftCtrl);
  int crouched = 0;
  for (int i = 0; i < 120; ++i) {
    steps->stop();
    rt.frame(kFrame);
    crouched += steps->isPlaying();
  }
  EXPECT_EQ(crouched, 0);
  EXPECT_FLOAT_EQ(steps->volume, 0);
}

TEST_F(ControllerTest, CannotMoveKeepsGravityAndFreezesTheLook) {
  pc->canMove = false;
  player->transform().setPosition({0, 2, 0});
  rt.input().pressKey(Key::W);
  rt.input().moveMouse({100, 100});
  run(1);
  EXPECT_NEAR(position().y, 0, 0.05f);
  EXPECT_NEAR(position().z, 0, 0.001f);
  EXPECT_FLOAT_EQ(pc->rotationX, 0);
}

TEST_F(ControllerTest, FrozenByTheFacadeAndReleasedWithItsMovementKept) {
  rt.input().pressKey(Key::W);
  run(1);
  const eng::Vec3 kept = pc->moveDirection;
  character->DisableController();
  const eng::Vec3 at = position();
  run(1);
  EXPECT_EQ(position(), at);
  EXPECT_EQ(pc->moveDirection, kept);
  character->EnableController();
  run(0.5f);
  EXPECT_GT(position().z, at.z + 1);
}

TEST_F(ControllerTest, ZoomNarrowsBothCameras) {
  auto& xray = rt.createEntity("Xray").addComponent<eng::Camera>();
  pc->XrayCamera = &xray;
  pc->EnableZoom = true;
  pc->ZoomFOV = 30;
  rt.input().pressMouse(eng::MouseButton::Right);
  run(2);
  EXPECT_TRUE(pc->zooming);
  // The look step still pulls the main camera back toward its own view each frame, so it settles
  // half way; the X-ray camera has no other pull.
  EXPECT_NEAR(cam->fieldOfView, 45, 1);
  EXPECT_NEAR(xray.fieldOfView, 30, 0.1f);
  rt.input().releaseMouse(eng::MouseButton::Right);
  run(2);
  EXPECT_NEAR(cam->fieldOfView, 60, 0.1f);
}

}  // namespace
}  // namespace playertest
