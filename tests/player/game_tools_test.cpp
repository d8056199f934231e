// The tools in the real "Game" scene, as a player uses them: the day's introduction is closed and the
// gate opened with E, the input script takes the goggles and holds the left button on the visitor at
// the inspection point.
#include "../scenes/game_fixture.h"
#include "checkpoint/manager.h"
#include "engine/anim/animator.h"
#include "fixture.h"
#include "player/weapon_night_vision.h"
#include "player/weapon_xray.h"
#include "visitors/human.h"
#include "visitors/vehicle.h"
#include "visitors/vehicle_riders.h"
#include "world/animal.h"
#include "world/prop_templates.h"

namespace playertest {
namespace {

class GameToolsTest : public WithTestDir, public RuntimeFixture {
 protected:
  GameToolsTest() : WithTestDir("gw_tools_") {}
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

// Day 12 opens with the truck that carries a sick goat. The guard steps up to the truck bed, takes
// the medical tool (the fifth of the day) and uses it once on the goat: it collapses and, 2 s later,
// one worm lies on the bed and rides away with the truck.
TEST_F(GameToolsTest, OnDayTwelveTheMedicalToolDropsTheGoatAndDrawsOutOneWorm) {
  start(12, "");
  ASSERT_TRUE(scenetest::closeIntroductionsAndOpenGate(rt));
  ASSERT_TRUE(runUntil([&] { return manager().CanOpenTab; }, 30));
  auto* truck = dynamic_cast<gw::Vehicle*>(manager().car.get());
  ASSERT_NE(truck, nullptr);
  gw::Animal* goat = nullptr;
  for (gw::Animal* a : rt.findComponents<gw::Animal>())
    if (a->entity().isChildOf(&truck->entity())) goat = a;
  ASSERT_NE(goat, nullptr);
  // Beside the bed, 1.6 m from the goat on the guard's side (+z), at eye height with it.
  const eng::Vec3 at = goat->transform().position();
  eng::Entity* player = rt.findWithTag("Player");
  player->transform().setPosition({at.x, 12.01f, at.z + 1.6f});
  player->transform().setEulerAngles({0, 180, 0});
  run(0.2f);
  rt.input().pressKey(eng::Key::Num5);
  run(kFrame);
  rt.input().releaseKey(eng::Key::Num5);
  run(1);
  rt.input().pressMouse(eng::MouseButton::Left);
  run(kFrame);
  rt.input().releaseMouse(eng::MouseButton::Left);
  run(0.5f);
  EXPECT_TRUE(goat->shoted);
  EXPECT_TRUE(goat->entity().getComponent<eng::Animator>()->getBool("isDead"));
  const auto worms = [&] {
    int n = 0;
    for (const auto& e : truck->CreatedObjects) n += e && e->name() == gw::kWormTemplate;
    return n;
  };
  EXPECT_EQ(worms(), 0);
  run(2);
  EXPECT_EQ(worms(), 1);
}

}  // namespace
}  // namespace playertest
