// The tools on a real vehicle at the inspection point: the hammer smashes the crate it is aimed at
// and its contents spill out; night vision shows the crab hidden in the vehicle only while it is on.
#include "engine/render/camera.h"
#include "engine/render/effects/screen_effects.h"
#include "player/contact_tools.h"
#include "player/inventory.h"
#include "player/tool_builders.h"
#include "player/weapon_hud.h"
#include "player/weapon_night_vision.h"
#include "tests/visitors/vehicle_fixture.h"
#include "visitors/crash_crate.h"
#include "visitors/vehicle_riders.h"

namespace playertest {
namespace {

using gw::ManagerVehicleType;

// Tries the hammer and the night vision on an arrived vehicle that carries a head crab. The
// fixture builds the camera, the player's inventory and HUD, and the vehicle. Each test then makes
// a tool under the camera, attaches its behaviour with the shared rig, switches it on and drives
// it through mouse input, reading the result from the vehicle's crates or crab.
class VehicleTools : public vehiclestest::Lane {
 protected:
  eng::Entity* eyes = nullptr;
  gw::Inventory* inv = nullptr;
  gw::ToolRig rig;
  gw::Vehicle* moto = nullptr;

  VehicleTools() {
    eyes = &rt.createEntity("Main Camera");
    eyes->setTag(eng::Camera::kMainTag);
    eyes->addComponent<eng::Camera>();
    eng::Entity& player = rt.createEntity("Player");
    inv = &player.addComponent<gw::Inventory>();
    rig.inv = inv;
    rig.hud = &player.addComponent<gw::WeaponHud>();
    moto = &arrivedVehicle(ManagerVehicleType::Moto,
                           [](gw::Vehicle& v) { v.infected_type = gw::VehicleInfected::HeadCrab; });
  }
  // Made inactive, so that the attach function can set up the behaviour before the test switches
  // the tool on. As a child of the camera it follows the aim.
  eng::Entity& tool(const char* id, const char* model = "Model") {
    eng::Entity& t = rt.createEntity(id, eyes);
    rt.createEntity(model, &t);
    t.setActive(false);
    return t;
  }
  void click() {
    rt.input().pressMouse(eng::MouseButton::Left);
    // Press and release each get a frame of their own; without this one the button would be up
    // again before any frame saw it down.
    rt.frame(vehiclestest::kFrame);
    rt.input().releaseMouse(eng::MouseButton::Left);
    rt.frame(vehiclestest::kFrame);
  }
};

TEST_F(VehicleTools, TheHammerSmashesTheCrateItIsAimedAtAndItsContentsSpill) {
  gw::CrashCrate* crate = nullptr;
  // With several active crates the last one is taken; empty slots and crates switched off are
  // passed over.
  for (const auto& c : moto->Crates_Activated)
    if (c && c->activeInHierarchy()) crate = c->getComponentInChildren<gw::CrashCrate>();
  ASSERT_NE(crate, nullptr);
  // Stand over the crate and look down at it, within arm's reach.
  const eng::Vec3 top = crate->entity().transform().position();
  eyes->transform().setPosition(top + eng::Vec3(0, 1.2f, 0));
  eyes->transform().lookAt(top);
  auto& hammer = gw::attachHammer(rt, tool("Hammer"), rig);
  hammer.entity().setActive(true);
  rt.frame(vehiclestest::kFrame);
  click();
  run(0.8f);
  EXPECT_TRUE(crate->fracturedCrate->activeSelf());
  EXPECT_FALSE(moto->CreatedObjects.empty());
}

TEST_F(VehicleTools, NightVisionShowsTheHiddenCrabOnlyWhileItIsOn) {
  rig.vision = &eyes->addComponent<eng::NightVision>();
  auto& nv = gw::attachNightVision(rt, tool("NightVision", "Binocular"), rig);
  nv.entity().setActive(true);
  auto* crab = moto->HeadCrabs.front()->getComponent<gw::HeadCrab>();
  ASSERT_TRUE(crab->effect);
  rt.input().pressMouse(eng::MouseButton::Left);
  // The button stays down for the whole run, unlike in click(), because the effect lasts only
  // while it is held: one frame after the release seeThrough() is back from 1 to 0.
  run(1.3f);
  EXPECT_TRUE(nv.visionactive);
  EXPECT_EQ(crab->effect->seeThrough(), 1);
  rt.input().releaseMouse(eng::MouseButton::Left);
  rt.frame(vehiclestest::kFrame);
  EXPECT_EQ(crab->effect->seeThrough(), 0);
}

}  // namespace
}  // namespace playertest
