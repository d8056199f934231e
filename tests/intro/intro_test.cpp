// The first day's start in the real "Game" scene, and the switches the guided shifts use.
#include "intro/intro.h"

#include <gtest/gtest.h>

#include "checkpoint/manager.h"
#include "engine/core/core.h"
#include "scenes/game/game_scene.h"
#include "tests/scenes/game_fixture.h"
#include "tests/test_dir.h"

namespace {

using scenetest::kFrame;
constexpr uint64_t kSeed = 1;

class FirstDay : public ::testing::Test {
 protected:
  TestDir dir{"gw_intro_"};  // before the runtime: it outlives the runtime's last write
  eng::Runtime rt;
  gw::Manager* m = nullptr;
  gw::Intro* intro = nullptr;

  void SetUp() override {
    eng::log().startCapture();
    scenetest::prepareGame(rt, dir, 1, kSeed);
    rt.loadSceneNow(scenes::kGameScene);
    m = rt.findWithTag("Manager")->getComponent<gw::Manager>();
    intro = rt.findComponent<gw::Intro>();
    ASSERT_NE(intro, nullptr);
  }
  void TearDown() override { eng::log().stopCapture(); }
  void run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) rt.frame(kFrame);
  }
};

TEST_F(FirstDay, StartsAtTheTentWithTheGateShutAndTheMovementHintAfterAMoment) {
  run(1.5f);
  ASSERT_TRUE(intro->GoFromTent);
  EXPECT_TRUE(intro->GoFromTent->activeSelf());
  EXPECT_FALSE(intro->GoToWork_Vehicle->activeSelf());
  EXPECT_FALSE(intro->KeyInput->activeSelf());
  EXPECT_FALSE(m->CanOpenGate);
  EXPECT_FALSE(m->DayCanEnd);
  run(1);
  EXPECT_TRUE(intro->KeyInput->activeSelf());
  // No script has opened the gate: it stays shut whatever time passes.
  run(10);
  EXPECT_FALSE(m->CanOpenGate);
}

TEST_F(FirstDay, TouchPlayNeverShowsTheMovementHint) {
  intro->mobile = true;
  run(3);
  EXPECT_FALSE(intro->KeyInput->activeSelf());
}

TEST_F(FirstDay, SwitchesSetTheShiftFlags) {
  run(0.2f);
  intro->EnableGate();
  EXPECT_TRUE(m->CanOpenGate);
  EXPECT_FALSE(m->blockedgate);
  intro->DisableGate();
  EXPECT_FALSE(m->CanOpenGate);
  EXPECT_TRUE(m->blockedgate);
  intro->EnableTab();
  EXPECT_TRUE(m->CanOpenTab);
  intro->DisableTab();
  EXPECT_FALSE(m->CanOpenTab);
  EXPECT_TRUE(m->blockedtab);
  // Opening the gate raises the gate flag; only ResetWait lowers the three together.
  intro->EnableGate();
  m->Next();
  intro->PressedLickv();
  intro->PressedSave();
  EXPECT_TRUE(intro->pressed_gate);
  intro->ResetWait();
  EXPECT_FALSE(intro->pressed_gate || intro->pressed_lickid || intro->pressed_safe);
}

}  // namespace
