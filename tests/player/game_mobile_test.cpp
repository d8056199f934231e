// Phone mode in the real "Game" scene on a desktop (as --mobile asks for it): two fingers walk and
// turn at once, the X-ray's toggle button, and a whole inspection given by taps alone.
#include <optional>

#include "../scenes/game_fixture.h"
#include "checkpoint/manager.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "fixture.h"
#include "player/mobile.h"
#include "player/weapon_hud.h"
#include "player/weapon_xray.h"
#include "scenes/game/game_scene.h"
#include "ui/ui_manager.h"

namespace playertest {
namespace {

class GameMobileTest : public WithTestDir, public RuntimeFixture {
 protected:
  GameMobileTest() : WithTestDir("gw_mobile_game_") {}
  int nextFinger = 10;

  void SetUp() override {
    scenetest::prepareGame(rt, dir, 11, 7);  // a day that brings no introduction to pause for
    rt.system<gw::MobileRequest>().requested = true;
    rt.loadSceneNow(scenes::kGameScene);
    run(2);  // past the day title
  }

  eng::Entity& player() { return *rt.findWithTag("Player"); }
  // Screen pixels of the centre of a UI entity.
  eng::Vec2 centreOf(const eng::Entity& e) {
    return e.getComponentInParent<eng::Canvas>()->canvasToScreen(
        e.getComponent<eng::RectTransform>()->canvasRect().center());
  }
  void tap(const eng::Entity& e) {
    const eng::Vec2 at = centreOf(e);
    const int id = nextFinger++;
    rt.input().touchDown(id, at);
    rt.frame(kFrame);
    rt.input().touchUp(id, at);
    rt.frame(kFrame);
  }
  eng::Entity& named(const char* path) {
    eng::Entity* e = rt.find(path);
    EXPECT_NE(e, nullptr) << path;
    return *e;
  }
};

TEST_F(GameMobileTest, TwoFingersWalkWithTheJoystickAndTurnWithTheTouchpadAtOnce) {
  auto* mobile = rt.findComponent<gw::Mobile>();
  ASSERT_NE(mobile, nullptr);
  ASSERT_TRUE(mobile->itsMobile);
  eng::Entity& stick = named("Canvas/MobileController/Movement");
  eng::Entity& pad = named("Canvas/MobileController/Touchpad");
  const eng::Vec2 s = centreOf(stick), p = centreOf(pad);
  const float radius = stick.getComponent<eng::RectTransform>()->canvasRect().size().x * 0.5f *
                       stick.getComponentInParent<eng::Canvas>()->scaleFactor();
  const eng::Vec3 start = player().transform().position();
  const float yaw0 = player().transform().eulerAngles().y;
  // Finger 0 full back on the joystick (into the booth), finger 1 sliding left on the touchpad.
  rt.input().touchDown(0, s);
  rt.input().touchDown(1, p);
  rt.frame(kFrame);
  rt.input().touchMove(0, s - eng::Vec2(0, radius));
  rt.frame(kFrame);
  for (int i = 1; i <= 30; ++i) {
    const eng::Vec3 before = player().transform().position();
    const float yawBefore = player().transform().eulerAngles().y;
    rt.input().touchMove(1, p - eng::Vec2(2.f * i, 0));
    rt.frame(kFrame);
    if (i > 2) {  // the same frames walk and turn
      EXPECT_GT(glm::length(player().transform().position() - before), 0.01f) << "frame " << i;
      EXPECT_NE(player().transform().eulerAngles().y, yawBefore) << "frame " << i;
    }
  }
  rt.input().touchUp(0, s - eng::Vec2(0, radius));
  rt.input().touchUp(1, p - eng::Vec2(60, 0));
  run(0.5f);
  const eng::Vec3 moved = player().transform().position() - start;
  EXPECT_GT(glm::length(eng::Vec2(moved.x, moved.z)), 0.3f);
  // The touchpad went left, so the guard turned left (yaw down), by travel x lookSpeed degrees.
  const float turned = std::remainder(player().transform().eulerAngles().y - yaw0, 360.f);
  EXPECT_LT(turned, -1);
  // Fingers lifted: both axes are back to rest and the guard stands.
  const eng::Vec3 rest = player().transform().position();
  run(0.5f);
  EXPECT_NEAR(glm::length(player().transform().position() - rest), 0, 1e-3f);
}

TEST_F(GameMobileTest, TheXrayButtonTogglesTheViewAndBrightensWhileOn) {
  auto* inv = player().getComponent<gw::Inventory>();
  tap(*inv->hud->AllWeapons[1]);  // day 11: scanner, X-ray, medical tool
  ASSERT_EQ(inv->heldWeapon()->name(), "Xray");
  auto* xray = inv->heldWeapon()->getComponent<gw::WeaponXray>();
  ASSERT_NE(xray, nullptr);
  ASSERT_TRUE(xray->MobileButton);
  eng::Entity& button = *xray->MobileButton;
  run(0.5f);
  ASSERT_TRUE(button.activeInHierarchy());
  EXPECT_EQ(button.name(), "XrayButton");
  EXPECT_FALSE(button.parent()->find("ScannerButton")->activeSelf());  // the scanner is put away
  auto* ring = button.find("Ring")->getComponent<eng::Image>();
  EXPECT_FLOAT_EQ(ring->color().a, 50 / 255.f);

  tap(button);
  run(1);  // the goggles travel to the eyes
  EXPECT_TRUE(xray->visionactive);
  EXPECT_FLOAT_EQ(ring->color().a, 1);
  EXPECT_TRUE(button.getComponent<gw::ButtonMobile>()->rotation);
  // The ring is drawn turned, and further on in each frame (its gap shows the turn on screen).
  const auto ringCorners = [&] {
    for (const eng::UiDrawCmd& cmd : rt.system<eng::UiSystem>().buildDrawList().cmds)
      if (cmd.sprite == ring->sprite()) return std::optional(cmd);
    return std::optional<eng::UiDrawCmd>();
  };
  const auto before = ringCorners();
  run(0.25f);
  const auto after = ringCorners();
  ASSERT_TRUE(before && after);
  EXPECT_TRUE(before->turned && after->turned);
  EXPECT_GT(glm::length(after->corners[0] - before->corners[0]), 1);

  tap(button);
  run(1);
  EXPECT_FALSE(xray->visionactive);
  EXPECT_FLOAT_EQ(ring->color().a, 50 / 255.f);
  EXPECT_FALSE(button.getComponent<gw::ButtonMobile>()->rotation);
}

TEST_F(GameMobileTest, AVisitorIsJudgedByTapsAlone) {
  auto& m = *rt.findComponent<gw::Manager>();
  auto& ui = *rt.findComponent<gw::UIManager>();
  EXPECT_TRUE(ui.mobile);
  eng::log().startCapture();
  ASSERT_TRUE(runUntil([&] { return m.OpenGateObj && m.OpenGateObj->activeInHierarchy(); }, 5));
  EXPECT_EQ(m.OpenGateObj->getComponentInChildren<eng::Label>()->text(), "Open the gate");  // no key to press
  tap(*m.OpenGateObj);
  ASSERT_TRUE(runUntil([&] { return m.OpenTabObj && m.OpenTabObj->activeInHierarchy(); }, 30));
  tap(*m.OpenTabObj);
  run(0.5f);
  ASSERT_TRUE(ui.TabMenu && ui.TabMenu->activeInHierarchy());
  EXPECT_FALSE(rt.input().cursorLocked());
  eng::Entity* liquidate = ui.TabMenu->findDeep("Licvid");
  ASSERT_NE(liquidate, nullptr);
  tap(*liquidate);
  ASSERT_TRUE(runUntil([&] { return eng::log().countLine("CORRECT") + eng::log().countLine("WRONG") == 1; }, 40));
  EXPECT_FALSE(ui.TabMenu->activeInHierarchy());
  eng::log().stopCapture();
}

}  // namespace
}  // namespace playertest
