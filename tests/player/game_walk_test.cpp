// The player in the real "Game" scene, driven by an input script in the --input format: from the
// start of a shift in the booth to the inspection window, looking around, crouching and changing tools.
#include "../scenes/game_fixture.h"
#include "checkpoint/manager.h"
#include "engine/ui/ui.h"
#include "fixture.h"
#include "player/weapon_hud.h"
#include "scenes/game/game_scene.h"

namespace playertest {
namespace {

class GameWalkTest : public WithTestDir, public RuntimeFixture {
 protected:
  GameWalkTest() : WithTestDir("gw_player_") {}
  eng::InputScript script;

  void SetUp() override {
    scenetest::prepareGame(rt, dir, 11, 7);  // a day that brings no introduction to pause for
  }

  void play(const char* text, float seconds) {
    std::string error;
    ASSERT_TRUE(script.parse(text, error)) << error;
    rt.addFrameHook([this] { script.feed(rt.input(), rt.time().unscaledTime()); });
    rt.loadSceneNow(scenes::kGameScene);
    run(seconds);
  }
  eng::Entity& player() { return *rt.findWithTag("Player"); }
};

TEST_F(GameWalkTest, WalksFromTheShiftStartToTheInspectionWindow) {
  // The day title freezes the player for its first 1.5 s; then forward to the window, a look to the
  // left and back, a crouch under the counter and the next tool on the wheel.
  play(R"(
    3.0  key down W
    4.5  mouse move -80 0
    5.0  mouse move 80 0
    5.5  key down LeftCtrl
    6.5  key up LeftCtrl
    7.0  scroll 1
    8.0  key up W
  )",
       9);
  auto* pc = player().getComponent<gw::PlayerController>();
  auto* inv = player().getComponent<gw::Inventory>();
  const eng::Vec3 p = player().transform().position();
  // The booth's counter under the window (its inner edge at x = 821.25) stops the capsule.
  EXPECT_NEAR(p.x, 821.25f - 0.35f, 0.08f);
  EXPECT_NEAR(p.z, -1514.32f, 0.6f);
  EXPECT_NEAR(p.y, 12.1f, 0.02f);  // on the booth's floor
  EXPECT_NEAR(player().transform().eulerAngles().y, 90, 0.01f);
  EXPECT_FALSE(pc->isCrough);
  EXPECT_FALSE(pc->WallDistance);  // the window is open at eye height: the hands stay up
  ASSERT_NE(inv->heldWeapon(), nullptr);
  EXPECT_EQ(inv->heldWeapon()->name(), "Xray");
}

TEST_F(GameWalkTest, DayTitleHoldsThePlayerStill) {
  // The title types in 0.5 s and holds 1 s: the player is frozen from 0.01 s until then.
  play("0.2 key down W", 1.45f);
  EXPECT_NEAR(player().transform().position().x, 820.23f, 0.01f);
  EXPECT_FALSE(player().getComponent<gw::PlayerController>()->enabled());
  run(0.5f);
  EXPECT_GT(player().transform().position().x, 820.4f);
}

TEST_F(GameWalkTest, TappingAnIconSwitchesToItsToolAtOnce) {
  play("", 2);  // past the day title; day 11 offers the scanner, the X-ray and the medical tool
  auto* inv = player().getComponent<gw::Inventory>();
  ASSERT_EQ(inv->weapons.size(), 3u);
  eng::Entity* icon = inv->hud->AllWeapons[1].get();
  const eng::Vec2 at = icon->getComponentInParent<eng::Canvas>()->canvasToScreen(
      icon->getComponent<eng::RectTransform>()->canvasRect().center());
  rt.input().touchDown(3, at);
  rt.frame(kFrame);
  rt.input().touchUp(3, at);
  rt.frame(kFrame);
  EXPECT_EQ(inv->heldWeapon()->name(), "Xray");
  EXPECT_TRUE(inv->weapondisable);  // as the Part has it: until the next EnableWeapons
}

TEST_F(GameWalkTest, ClimbsTheWatchtowerLadderOntoItsPlatform) {
  play("", 2);  // past the day title
  eng::Entity* tower = rt.find("Checkpoint/Watchtower");
  ASSERT_NE(tower, nullptr);
  // Two metres out from the ladder, facing it, looking well up.
  const eng::Vec3 out = tower->transform().transformPoint({0, 0, 3.2f});
  player().transform().setPosition(out + eng::Vec3(0, 0.05f, 0));
  player().transform().setRotation(tower->transform().rotation() * eng::eulerToQuat({0, 180, 0}));
  auto* pc = player().getComponent<gw::PlayerController>();
  rt.input().moveMouse({0, 300});  // 60 degrees up
  rt.input().pressKey(eng::Key::W);
  ASSERT_TRUE(runUntil([&] { return pc->isClimbing; }, 3));
  EXPECT_TRUE(player().getComponent<gw::ItemChange>()->ani->getBool("Hide"));
  ASSERT_TRUE(runUntil([&] { return !pc->isClimbing; }, 15));
  run(1);
  const eng::Vec3 local = tower->transform().inverseTransformPoint(player().transform().position());
  EXPECT_NEAR(local.y, 4.2f, 0.05f);  // standing on the platform
  EXPECT_LT(std::abs(local.z), 1.4f);
  EXPECT_FLOAT_EQ(pc->WalkingValue, 3);
}

}  // namespace
}  // namespace playertest
