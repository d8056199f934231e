// The tools in the real "Game" scene, as a player uses them: the day's introduction is closed and the
// gate opened with E, the input script takes the goggles and holds the left button on the visitor at
// the inspection point.
#include "../scenes/game_fixture.h"
#include "checkpoint/manager.h"
#include "fixture.h"
#include "player/weapon_night_vision.h"
#include "player/weapon_xray.h"
#include "visitors/human.h"
#include "visitors/vehicle.h"
#include "visitors/vehicle_riders.h"

namespace playertest {
namespace {

class GameToolsTest : public scenetest::GameDir, public RuntimeFixture {
 protected:
  GameToolsTest() : GameDir("gw_tools_") {}
  eng::InputScript script;

  void start(int day, const char* text) {
    scenetest::prepareGame(rt, dir, day, 3);
    std::string error;
    ASSERT_TRUE(script.parse(text, error)) << error;
    rt.addFrameHook([this] { script.feed(rt.input(), rt.time().unscaledTime()); });
    rt.loadSceneNow(scenes::kGameScene);
  }
  gw::Manager& manager() { return *rt.findComponent<gw::Manager>(); }
};

TEST_F(GameToolsTest, OnDayThreeTheXrayShowsTheNurseInsidesWhileHeld) {
  start(3, "");
  ASSERT_TRUE(scenetest::closeIntroductionsAndOpenGate(rt));
  ASSERT_TRUE(runUntil([&] { return manager().CanOpenTab; }, 20));
  rt.input().pressKey(eng::Key::Num2);
  run(kFrame);
  rt.input().releaseKey(eng::Key::Num2);
  run(1);
  rt.input().pressMouse(eng::MouseButton::Left);
  run(0.5f);
  auto* xray = dynamic_cast<gw::WeaponXray*>(manager().xrayweapon.get());
  ASSERT_NE(xray, nullptr);
  EXPECT_TRUE(xray->visionactive);
  auto* nurse = dynamic_cast<gw::Human*>(manager().human.get());
  ASSERT_NE(nurse, nullptr);
  EXPECT_EQ(nurse->infected_type, gw::HumanInfected::OrganInfected);
  EXPECT_TRUE(nurse->Skelet->activeSelf());
  EXPECT_TRUE(nurse->Organs->activeSelf());
  rt.input().releaseMouse(eng::MouseButton::Left);
  run(0.1f);
  EXPECT_FALSE(xray->visionactive);
  EXPECT_FALSE(nurse->Skelet->activeSelf());
}

TEST_F(GameToolsTest, OnDayFourNightVisionShowsTheCrabInTheFirstVehicle) {
  start(4, "");
  ASSERT_TRUE(scenetest::closeIntroductionsAndOpenGate(rt));
  ASSERT_TRUE(runUntil([&] { return manager().CanOpenTab; }, 20));
  rt.input().pressKey(eng::Key::Num3);
  run(kFrame);
  rt.input().releaseKey(eng::Key::Num3);
  run(1);
  auto* car = dynamic_cast<gw::Vehicle*>(manager().car.get());
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->infected_type, gw::VehicleInfected::HeadCrab);
  gw::HeadCrab* crab = nullptr;
  for (gw::HeadCrab* c : rt.findComponents<gw::HeadCrab>())
    if (c->entity().isChildOf(&car->entity())) crab = c;
  ASSERT_NE(crab, nullptr);
  rt.input().pressMouse(eng::MouseButton::Left);
  run(1.2f);
  EXPECT_EQ(crab->effect->seeThrough(), 1);
  rt.input().releaseMouse(eng::MouseButton::Left);
  run(0.1f);
  EXPECT_EQ(crab->effect->seeThrough(), 0);
}

}  // namespace
}  // namespace playertest
