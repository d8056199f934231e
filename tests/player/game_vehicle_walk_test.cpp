// A vehicle day in the real "Game" scene, played with an input script in the --input format: the
// guard closes the day's introduction, opens the gate, leaves the booth by its side door, walks down
// the vehicle lane to the vehicle standing at the inspection point and breaks a crate with the hammer.
#include "../scenes/game_fixture.h"
#include "checkpoint/manager.h"
#include "engine/render/camera.h"
#include "fixture.h"
#include "player/inventory.h"
#include "visitors/crash_crate.h"
#include "visitors/vehicle.h"

namespace playertest {
namespace {

class GameVehicleWalk : public WithTestDir, public RuntimeFixture {
 protected:
  GameVehicleWalk() : WithTestDir("gw_vwalk_") {}
  eng::InputScript script;

  void start() {
    scenetest::prepareGame(rt, dir, 4, 4);
    rt.loadSceneNow(scenes::kGameScene);
  }
  // Plays text from now on, its times counted from this moment.
  void follow(const char* text) {
    std::string error;
    ASSERT_TRUE(script.parse(text, error)) << error;
    const double from = rt.time().unscaledTime();
    rt.addFrameHook([this, from] { script.feed(rt.input(), rt.time().unscaledTime() - from); });
  }
  gw::Manager& manager() { return *rt.findComponent<gw::Manager>(); }
  eng::Entity& player() { return *rt.findWithTag("Player"); }
};

// The route a player takes on a vehicle day once the gate is open: right out of the booth's side door
// onto the verge of the vehicle lane, then down the lane to the vehicle standing at the inspection
// point; the hammer (key 2 on day 4) in hand on arrival.
constexpr const char* kWalkToTheVehicle = R"(
    0.0  mouse move 450 0
    0.1  key down W
    1.55 key up W
    1.7  mouse move -450 0
    1.8  key down W
    7.5  key up W
    7.6  key tap Num2
  )";

TEST_F(GameVehicleWalk, TheGuardWalksToTheVehicleAndBreaksACrateWithTheHammer) {
  start();
  ASSERT_TRUE(scenetest::closeIntroductionsAndOpenGate(rt));
  follow(kWalkToTheVehicle);
  run(8.4f);
  auto* car = dynamic_cast<gw::Vehicle*>(manager().car.get());
  ASSERT_NE(car, nullptr);
  ASSERT_TRUE(car->arrived);
  EXPECT_NEAR(car->entity().transform().position().x, manager().AllPoints[0]->transform().position().x,
              gw::Vehicle::kArriveDistance);
  gw::CrashCrate* crate = nullptr;
  for (const auto& c : car->Crates_Activated)
    if (c && c->activeInHierarchy()) crate = c->getComponentInChildren<gw::CrashCrate>();
  ASSERT_NE(crate, nullptr);
  auto* inv = player().getComponent<gw::Inventory>();
  ASSERT_NE(inv->heldWeapon(), nullptr);
  EXPECT_EQ(inv->heldWeapon()->name(), "Hammer");

  // Standing on the verge beside the vehicle: the crate is within the hammer's reach of the eyes.
  const eng::Camera* eyes = eng::Camera::main(rt);
  ASSERT_NE(eyes, nullptr);
  const eng::Vec3 eye = eyes->transform().position();
  const eng::Vec3 target = crate->entity().transform().position();
  ASSERT_LT(glm::distance(eye, target), 1.8f);
  // Turn and look down at it with the mouse (0.2 degrees a pixel), then swing.
  const eng::Vec3 to = glm::normalize(target - eye);
  const eng::Vec3 ahead = eyes->transform().forward();
  const float yaw = glm::degrees(std::atan2(to.x, to.z) - std::atan2(ahead.x, ahead.z));
  const float pitch = glm::degrees(std::asin(to.y) - std::asin(ahead.y));
  rt.input().moveMouse({yaw / 0.2f, pitch / 0.2f});
  run(0.2f);
  rt.input().pressMouse(eng::MouseButton::Left);
  rt.frame(kFrame);
  rt.input().releaseMouse(eng::MouseButton::Left);
  run(0.6f);
  EXPECT_TRUE(crate->fracturedCrate->activeSelf());
  EXPECT_FALSE(crate->wholeCrate->enabled());
  ASSERT_FALSE(car->CreatedObjects.empty());
  // The contents come out at the crate's centre and fall to the road (an arrived vehicle has its body
  // collider off).
  run(1.0f);
  for (const auto& item : car->CreatedObjects) {
    ASSERT_TRUE(item);
    EXPECT_LT(item->transform().position().y, target.y - 0.5f) << item->name();
  }
}

}  // namespace
}  // namespace playertest
