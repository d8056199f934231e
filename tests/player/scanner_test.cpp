// The scanner: the beam, the hum and the see-through volume live exactly as long as the scan, and
// disabling the tool (the tablet opening) stops a scan under way.
#include "checkpoint/manager.h"
#include "engine/audio/source.h"
#include "engine/render/effects/see_through.h"
#include "engine/render/mesh_renderer.h"
#include "player/weapon_scanner.h"
#include "tool_fixture.h"
#include "visitors/armor.h"
#include "visitors/human.h"
#include "visitors/survivor_parts.h"
#include "visitors/survivor_template.h"

namespace playertest {
namespace {

class Scanner : public ToolFixture {
 protected:
  gw::WeaponScanner* scanner = nullptr;
  eng::SeeThroughVolume* volume = nullptr;

  Scanner() {
    scanner = &gw::attachScanner(rt, toolEntity("Scanner"), rig);
    scanner->entity().setActive(true);
    volume = scanner->ScanCube->getComponent<eng::SeeThroughVolume>();
    frame();
  }
  bool scanning() const {
    return scanner->Shooting && inv->Shooting && volume->isActiveAndEnabled() && scanner->LightBeam->activeSelf() &&
           scanner->aus->isPlaying();
  }
  bool idle() const {
    return !scanner->Shooting && !inv->Shooting && !volume->isActiveAndEnabled() && !scanner->LightBeam->activeSelf() &&
           !scanner->aus->isPlaying();
  }
};

TEST_F(Scanner, ScansWhileTheButtonIsHeld) {
  EXPECT_TRUE(idle());
  press();
  EXPECT_TRUE(scanning());
  run(0.5f);
  EXPECT_TRUE(scanning());
  // The beam points at the centre of the view 3 m ahead.
  const eng::Vec3 aim = scanner->LightBeam->transform().position() + scanner->LightBeam->transform().forward();
  EXPECT_NEAR(glm::length(glm::cross(glm::normalize(aim - scanner->LightBeam->transform().position()),
                                     glm::normalize(eng::Vec3(0, 0, 3) - scanner->LightBeam->transform().position()))),
              0, 1e-3f);
  release();
  EXPECT_TRUE(idle());
}

// The tablet freezes the tools through the inventory, which reaches the held scanner through its
// SetIndexWeapon.
TEST_F(Scanner, OpeningTheTabletWhileScanningStopsTheScan) {
  scanner->entity().addComponent<gw::SetIndexWeapon>().Scaner = true;
  inv->weapons = {&scanner->entity()};
  inv->currentWeaponIndex = 0;
  press();
  ASSERT_TRUE(scanning());
  inv->DisableWeapons();
  EXPECT_TRUE(idle());
  EXPECT_FALSE(scanner->canshoot);
  release();
  press();
  EXPECT_TRUE(idle());
  release();
  inv->EnableWeapons();  // the tablet closes
  press();
  EXPECT_TRUE(scanning());
}

TEST_F(Scanner, ThePhoneButtonTogglesTheScan) {
  scanner->mobile = true;
  scanner->Swith();
  EXPECT_TRUE(scanning());
  press();
  release();  // the mouse means nothing in phone mode
  EXPECT_TRUE(scanning());
  scanner->Swith();
  EXPECT_TRUE(idle());
}

TEST_F(Scanner, ScanSetsTheCameraDistanceAndCheckHitKnocksOffAPlateWithinReach) {
  scanner->ScanDistance = 9;
  scanner->Scan();
  EXPECT_EQ(volume->cameraDistance, 9);
  eng::Entity& near = bodyAhead("Plate", 1.5f);
  near.addComponent<gw::Armor>();
  frame();
  scanner->CheckHit();
  EXPECT_EQ(near.layer(), gw::Armor::kJudgedLayer);
}

// As the Game scene sets it up: the scanner's circle opens survivors' clothes, and only while it scans.
TEST_F(Scanner, TheScanOpensTheClothesOfASurvivorAtTheInspectionPoint) {
  camera->transform().setPosition({0, 1.3f, 0});
  scanner->ScanCube->transform().setPosition({0, 1.3f, 4.2f});
  eng::Entity& e = gw::buildSurvivor(rt);
  e.transform().setPosition({0, 0, 3.7f});
  e.transform().setEulerAngles({0, 180, 0});
  gw::Manager manager;
  manager.Scaners = {rt.system<gw::SurvivorStock>().cloth()};
  manager.ChooseScaner(0);
  frame();
  const auto& cloth = rt.system<gw::SurvivorStock>().cloth();
  auto lowest = [&] {
    std::vector<eng::SeeThroughVolume*> live;
    if (volume->isActiveAndEnabled()) live.push_back(volume);
    float low = 1;
    for (eng::MeshRenderer* r : e.getComponentsInChildren<eng::MeshRenderer>())
      if (r->material() == cloth)
        low = std::min(low, eng::seeThroughOpacity(*r, 0, camera->transform().position(), live));
    return low;
  };
  EXPECT_EQ(lowest(), 1);
  press();
  EXPECT_LT(lowest(), 0.5f);
  release();
  EXPECT_EQ(lowest(), 1);
}

}  // namespace
}  // namespace playertest
