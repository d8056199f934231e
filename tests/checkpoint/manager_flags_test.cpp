/*
 * Drives the fixture's manager frame by frame and checks what its update makes of public flags,
 * timers and the day number. Most tests configure the manager in the build callback, run a frame
 * so that the shift starts, then change flags and run another frame to see the result. Tests that
 * need several days tear the scene down and build it again for each row. The scanner test alone
 * runs no frame, as it calls the manager directly.
 */
#include <gtest/gtest.h>

#include "checkpoint/manager.h"
#include "engine/render/material.h"
#include "shift_fixture.h"

namespace gw::test {
namespace {

using ManagerFlags = ShiftTest;

TEST_F(ManagerFlags, PromptsFollowTheirFlags) {
  struct Case {
    bool allowed, blocked, shownBefore, shownAfter;
  };
  // A blocked prompt keeps whatever it showed; an allowed one shows; a forbidden one hides.
  const Case cases[] = {
      {false, false, true, false}, {false, true, true, false}, {true, false, false, true},
      {true, true, false, false},  {true, true, true, true},
  };
  build(5, [](Manager& m) { m.DayCanStart = false; });
  rt.prefs().setInt("DayNum", 5);
  rt.frame(kFrame);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.allowed << c.blocked << c.shownBefore);
    // The starting state is forced in each row so that keeping it can be told from setting it:
    // allowed and blocked with the prompt hidden must stay hidden.
    m->OpenGateObj->setActive(c.shownBefore);
    m->CanOpenGate = c.allowed;
    m->blockedgate = c.blocked;
    m->OpenTabObj->setActive(c.shownBefore);
    m->CanOpenTab = c.allowed;
    m->blockedtab = false;
    rt.frame(kFrame);
    EXPECT_EQ(m->OpenGateObj->activeSelf(), c.shownAfter);
    EXPECT_EQ(m->OpenTabObj->activeSelf(), c.allowed);
  }
  // A blocked tablet cannot be opened at all.
  m->CanOpenTab = true;
  // The rows above look at the prompt; here the flag itself is read, because one frame with
  // blockedtab set clears CanOpenTab.
  m->blockedtab = true;
  rt.frame(kFrame);
  EXPECT_FALSE(m->CanOpenTab);
}

TEST_F(ManagerFlags, MissionPromptOnlyWhileTheGateMayOpenFromDayThree) {
  struct Case {
    int day;
    bool gate, accepted, mission;
  };
  const Case cases[] = {{1, true, false, false},
                        {2, true, false, false},
                        {3, true, false, true},
                        {3, false, false, false},
                        {3, true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    // The previous row's scene is destroyed and a frame is run before the next build, so two
    // managers never run together.
    for (eng::Entity* e : rt.roots()) e->destroy();
    rt.frame(kFrame);
    build(c.day);
    rt.frame(kFrame);
    // The flags are set after the first frame, which starts the shift; the second frame derives
    // CanOpenMission from them and the day.
    m->CanOpenGate = c.gate;
    m->missioncompelte = c.accepted;
    rt.frame(kFrame);
    EXPECT_EQ(m->CanOpenMission, c.mission);
    EXPECT_EQ(m->OpenMissionObj->activeSelf(), c.mission);
  }
}

TEST_F(ManagerFlags, PlayerIsPlacedAfterATenthOfASecond) {
  struct Case {
    int day;
    eng::Vec3 position;
    float yaw;
  };
  for (const Case c : {Case{1, {813.26f, 12.01f, -1502.004f}, 180}, Case{5, {820.23f, 12.01f, -1514.32f}, 90}}) {
    SCOPED_TRACE(c.day);
    for (eng::Entity* e : rt.roots()) e->destroy();
    rt.frame(kFrame);
    build(c.day, [&](Manager& m) { m.Player = &rt.createEntity("Player"); });
    run(0.05f);
    EXPECT_EQ(m->Player->transform().position(), eng::Vec3(0));
    run(0.1f);
    const eng::Vec3 p = m->Player->transform().position();
    EXPECT_NEAR(glm::distance(p, c.position), 0, 1e-3);
    // Facing is compared as a direction, since one rotation can be written with different angles,
    // such as 180 and -180. A dot product of 1 means both point the same way.
    EXPECT_NEAR(glm::dot(m->Player->transform().forward(), eng::eulerToQuat({0, c.yaw, 0}) * eng::kForward), 1, 1e-4);
  }
}

TEST_F(ManagerFlags, DistantShotsAndHelicopters) {
  build(5, [&](Manager& m) {
    m.aus = m.entity().getComponent<eng::AudioSource>();
    m.Steps = {eng::makeClip("shot", 100, std::vector<float>(10, 0.f))};
    m.HeliPref = kHelicopterTemplate;
    m.HeliPoints = {&point("HeliA", {100, 50, 0}), &point("HeliB", {-100, 50, 0})};
  });
  rt.frame(kFrame);
  const float firstDelay = m->shootsdelay;
  EXPECT_GE(firstDelay, 20);
  EXPECT_LT(firstDelay, 40);
  // The timer falls below half a frame only when a shot resets it. The first second is left out
  // because the timer also starts low.
  const float shot = runUntil([&] { return m->timeaftershoots < kFrame / 2 && rt.time().time() > 1; }, 45);
  EXPECT_NEAR(shot, firstDelay, 3 * kFrame);
  EXPECT_GE(m->shootsdelay, 20);
  EXPECT_LT(m->shootsdelay, 40);
  // A helicopter passes every 60 to 79 s, starting at one of the helicopter points.
  const float heli = runUntil([&] { return rt.findComponent<Helicopter>() != nullptr; }, 80);
  ASSERT_GT(heli, 0);
  EXPECT_GE(heli + shot, 59);
  const eng::Vec3 start = rt.findComponent<Helicopter>()->transform().position();
  // Either point is accepted, 100 or -100, with half a unit for movement already made.
  EXPECT_NEAR(std::abs(start.x), 100, 0.5f);
  EXPECT_FLOAT_EQ(start.y, 50);
}

TEST_F(ManagerFlags, ScannerMaterials) {
  struct Case {
    int num;
    std::vector<float> lit;
  };
  const Case cases[] = {{0, {1, 0, 0}}, {1, {1, 1, 0}}, {2, {0, 0, 1}}, {7, {0, 0, 0}}};
  build(5);
  for (int i = 0; i < 3; ++i) m->Scaners.push_back(std::make_shared<eng::Material>());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.num);
    m->ChooseScaner(c.num);
    // The fallback of -1 makes a value that was never written fail, so unlit scanners must be set
    // to 0. The materials are shared by the rows: number 2 has to switch off the two that number 1
    // lit.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m->Scaners[i]->getFloat("_CircleStrength", -1), c.lit[i]);
  }
}

}  // namespace
}  // namespace gw::test
