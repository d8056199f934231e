// The ambient props in the real "Game" scene: the toy, the ghost, the no-entry signs and the rooms
// stand in the yard and the booth, and the visitors' templates carry theirs (the dynamite in a
// survivor's hand, the animals' calls, the truck's sick goat and its blade trap).
#include <gtest/gtest.h>

#include "engine/anim/clip.h"
#include "engine/physics/rigid_body.h"
#include "game_fixture.h"
#include "mesh_checks.h"
#include "visitors/armor.h"
#include "visitors/survivor_template.h"
#include "visitors/vehicle.h"
#include "visitors/vehicle_template.h"
#include "world/ambient_props.h"
#include "world/animal.h"
#include "world/trigger_zone.h"

namespace world_props_test {

using scenetest::kFrame;
using T = gw::ManagerVehicleType;

class AmbientProps : public scenetest::GameSceneTest {
 protected:
  AmbientProps() : GameSceneTest(3, 7) {}
  void run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) rt.frame(kFrame);
  }
  eng::Entity* built(T type) {
    eng::Entity* e = rt.instantiate(gw::vehicleTemplateName(type), eng::Vec3(0), eng::Quat(1, 0, 0, 0));
    EXPECT_NE(e, nullptr) << gw::vehicleTemplateName(type);
    return e;
  }
};

TEST_F(AmbientProps, StandInTheYardAndTheBoothAndRideOnTheVisitors) {
  start(gw::AutoGuard::Mode::Right);
  ASSERT_NE(rt.find("World/MonkeyToy"), nullptr);
  EXPECT_NE(rt.find("World/MonkeyToy")->getComponent<gw::MonkeyToy>(), nullptr);
  eng::Entity* ghost = rt.find("World/Ghost");
  ASSERT_NE(ghost, nullptr);
  auto* ghostProp = ghost->getComponent<gw::Break_Ghost>();
  ASSERT_NE(ghostProp, nullptr);
  EXPECT_TRUE(ghostProp->ghost_normal->activeSelf());
  EXPECT_FALSE(ghostProp->ghost_Parts->activeSelf());
  int signs = 0;
  for (gw::TriggerZone* z : rt.findComponents<gw::TriggerZone>())
    if (z->NoEnter) {
      ASSERT_TRUE(z->NoEnterObj);
      EXPECT_NE(z->NoEnterObj->getComponent<gw::LookAtCamera>(), nullptr);
      EXPECT_FALSE(z->NoEnterObj->activeSelf());
      ++signs;
    }
  EXPECT_GT(signs, 0);
  // No story mission has been played: the radio room of mission 3 does not stand yet.
  eng::Entity* room = rt.find("World")->findDeep("Radio Room");
  ASSERT_NE(room, nullptr);
  EXPECT_NE(room->getComponent<gw::RoomOptimizer>(), nullptr);
  EXPECT_FALSE(room->activeSelf());
  // Its walls, floor and roof are closed boxes: drawn from one side, like the booth's.
  const auto parts = room->getComponentsInChildren<eng::MeshRenderer>(true);
  EXPECT_GE(parts.size(), 8u);
  for (const eng::MeshRenderer* r : parts) EXPECT_FALSE(scenetest::shadesHiddenBackFaces(*r)) << r->entity().name();

  eng::Entity* survivor = rt.instantiate(gw::kSurvivorTemplate, eng::Vec3(0), eng::Quat(1, 0, 0, 0));
  ASSERT_NE(survivor, nullptr);
  eng::Entity* stick = survivor->findDeep("Dynamite");
  ASSERT_NE(stick, nullptr);
  auto* dynamite = stick->getComponent<gw::Dynamite>();
  ASSERT_NE(dynamite, nullptr);
  EXPECT_TRUE(dynamite->ExpPoint);
  EXPECT_TRUE(rt.hasTemplate(dynamite->ExpParticle));
  for (T type : {T::Cow, T::Horse, T::Elephant}) {
    auto* calls = built(type)->getComponent<gw::AnimalAudio>();
    ASSERT_NE(calls, nullptr) << static_cast<int>(type);
    EXPECT_TRUE(calls->FirstSounds);
    EXPECT_FALSE(calls->Steps.empty());
  }
  eng::Entity* goat = built(T::Truck)->findDeep("SickGoat");
  ASSERT_NE(goat, nullptr);
  auto* animal = goat->getComponent<gw::Animal>();
  ASSERT_NE(animal, nullptr);
  EXPECT_TRUE(animal->SpawnPoint);
  EXPECT_TRUE(rt.hasTemplate(animal->Worm));
}

// The truck's third cargo: the blade stays pinned until the bed plate is knocked off, then swings,
// drops its rope and cuts the tarp away from the zombie 1.5 s later.
TEST_F(AmbientProps, TheTrucksBladeSwingsOnceItsPlateIsKnockedOff) {
  start(gw::AutoGuard::Mode::Right);
  eng::Entity* truck = built(T::Truck);
  auto* v = truck->getComponent<gw::Vehicle>();
  v->Scenario(2);
  v->ArmorEnable(true);
  run(0.5f);
  eng::Entity* trap = truck->findDeep("BladeTrap");
  ASSERT_NE(trap, nullptr);
  ASSERT_TRUE(trap->activeInHierarchy());
  auto* swing = trap->getComponent<gw::SwingHead>();
  ASSERT_NE(swing, nullptr);
  ASSERT_TRUE(swing->waitrigid && swing->anim && swing->deathtable && swing->blocker);
  EXPECT_FALSE(swing->anim->isPlaying());
  EXPECT_TRUE(swing->blocker->activeSelf());
  truck->findDeep("BedArmor")->getComponent<gw::Armor>()->Apart();
  run(0.1f);
  EXPECT_TRUE(swing->anim->isPlaying());
  EXPECT_FALSE(swing->deathtable->activeSelf());
  EXPECT_TRUE(swing->blocker->activeSelf());
  run(1.5f);
  EXPECT_FALSE(swing->blocker->activeSelf());
}

}  // namespace world_props_test
